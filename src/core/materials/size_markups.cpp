/*
 * Reads a shop's markup file into an array by bar size, where size n is element n - 1.
 */
#include "core/materials/size_markups.h"

#include "core/files/file_access.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"

namespace torvik {

SizeMarkups::SizeMarkups(std::string_view fileText) {
    for (const std::string& line : textLines(fileText)) {
        const std::vector<std::string> fields = split(line, ',');
        const int size = leadingWholeNumber(line);
        // This check must come before the indexing below, which relies on a size within the array.
        if (fields.size() < 2 || size < 1 || size > countOf(bySize_)) continue;
        bySize_[size - 1].plain = leadingNumber(fields[1]);
        // A later line for the same size overwrites the earlier one, but with two fields it leaves
        // the epoxy value alone.
        if (fields.size() > 2) bySize_[size - 1].epoxy = leadingNumber(fields[2]);
    }
}

SizeMarkup SizeMarkups::of(int size) const {
    return size >= 1 && size <= countOf(bySize_) ? bySize_[size - 1] : SizeMarkup{};
}

std::optional<SizeMarkups> loadMarkupPerSize(Disk& disk, std::string_view miscFolder) {
    // The name is appended as it is, so the folder must end with its separator.
    const std::optional<std::string> text = readFileBytes(std::string(miscFolder) + "markuppersize.txt", disk);
    if (!text) return std::nullopt;
    return SizeMarkups(*text);
}

} // namespace torvik
