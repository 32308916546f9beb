/*
 * Loads the two pin tables from text files in the shop's BENDING folder and looks values up by pin
 * class and bar size. itemsOf() flattens a file into one run of items, which readTable() deals out
 * class by class, so line ends do not decide where a row begins. Lookups go through entryOf(),
 * which answers 0 outside the table.
 */
#include "core/tables/pin_tables.h"

#include "core/files/data_paths.h"
#include "core/files/text_file.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

template <class Value>
Value entryOf(const PinTables::Table<Value>& table, int pinClass, int size) {
    if (pinClass < 1 || pinClass > PinTables::classCount || size < 1 || size > PinTables::sizeCount) return 0;
    return table[pinClass - 1][size - 1];
}

/// Items are parted by commas, blanks or line ends; nothing between two commas is an empty item.
std::vector<std::string> itemsOf(std::string_view path, const Disk& disk) {
    std::vector<std::string> items;
    for (std::string line : readLines(path, disk).value_or(std::vector<std::string>{})) {
        std::ranges::replace(line, '\t', ' ');
        std::vector<std::string> fields = split(line, ',');
        // A comma that ends a line adds no empty item: "3,4," gives two. A blank line gives none.
        if (!fields.empty() && isBlank(fields.back())) fields.pop_back();
        for (const std::string& field : fields) {
            // An empty item keeps its place, so that the values after it still meet their own
            // sizes.
            if (isBlank(field)) items.emplace_back();
            for (std::string& word : split(field, ' ')) {
                if (!word.empty()) items.push_back(std::move(word));
            }
        }
    }
    return items;
}

bool isStandardBarNumber(int size) {
    return (size >= 2 && size <= 11) || size == 14 || size == 18;
}

template <class Value>
PinTables::Table<Value> readTable(std::string_view name, Value (*convert)(double), const Shop& shop, const Disk& disk) {
    const std::vector<std::string> items = itemsOf(dataFolder(shop.settings, "BENDING").append(name), disk);
    PinTables::Table<Value> table{};
    auto item = items.begin();
    for (auto& row : table) {
        for (int size = 1; size <= PinTables::sizeCount && item != items.end(); ++size) {
            // A size that is passed over takes no item and stays 0. Without the cutting option a
            // class uses 12 items, for sizes 2 to 11, 14 and 18, so the 13th item belongs to class
            // 2.
            if (shop.cutOptions.cutOptionMode || isStandardBarNumber(size))
                row[size - 1] = convert(leadingNumber(*item++));
        }
    }
    return table;
}

} // namespace

int PinTables::pinSize(int pinClass, int size) const {
    return entryOf(pinSizes, pinClass, size);
}

float PinTables::deduction90(int pinClass, int size) const {
    return entryOf(pinSizes90, pinClass, size);
}

PinTables loadPinTables(const Shop& shop, const Disk& disk) {
    return {readTable("PINSIZES.TXT", integerFromValue, shop, disk), readTable("PINSIZ90.TXT", toSingle, shop, disk)};
}

} // namespace torvik
