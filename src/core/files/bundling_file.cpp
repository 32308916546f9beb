/*
 * Turns a bundling text file, one value to a line, into a table indexed by bar size, reading
 * strictly in sequence.
 */
#include "core/files/bundling_file.h"

#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/lengths/length_entry.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

// Four limits and five quantities of two values each: 4 × 2 + 5 × 2 = 18.
constexpr std::size_t valuesPerRow = 18;
// The order here is the order of the file: its twelfth group of 18 lines fills table[18], not
// table[12].
constexpr std::array sizeOfFileRow{2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 14, 18,
                                   19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};

} // namespace

BundlingTable loadBundlingTable(std::string_view name, const Shop& shop, const Disk& disk) {
    // Asks for 24 × 18 = 432 lines, as many as the loops take through `next`, which is not tested
    // against the end.
    const std::vector<std::string> lines = readLinesPadded(pathOfName(dataFolder(shop.settings, "BUNDLING"), name),
                                                           sizeOfFileRow.size() * valuesPerRow, disk);
    auto next = lines.begin();
    const auto number = [&] { return roundHalfEven(leadingNumber(*next++)); };

    BundlingTable table{};
    for (const int size : sizeOfFileRow) {
        for (BundleLimit& limit : table[size].limits) {
            limit.pieces = number();
            limit.weight = number();
        }
        for (BundleQuantity& quantity : table[size].quantities) {
            quantity.pieces = number();
            quantity.length = lengthOfText(*next++, imperialUnits, shop);
        }
    }
    return table;
}

} // namespace torvik
