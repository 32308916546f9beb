/*
 * Writes the font text for the printer dialog and turns a typed page range into page numbers.
 */
#include "print/page/printer.h"

#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {

std::string printFontText(std::string_view fontName, double points) {
    return std::string(fontName) + "  " + signedNumberText(points) + " Point";
}

std::optional<PageRange> parsePageRange(std::string_view reply, int pageCount) {
    std::string answer = trimNulls(reply);
    if (answer.empty() || answer == ",") return std::nullopt;
    // "4," loses its comma first and then counts as a lone number, which is doubled to "4,4" for
    // the split below.
    if (answer.find(',') == answer.size() - 1) answer.pop_back();
    if (!contains(answer, ',') && leadingNumber(answer) != 0) answer += "," + answer;

    const std::size_t comma = answer.find(',');
    if (comma == 0 || comma == std::string::npos) return PageRange{1, pageCount};
    const int first = integerFromText(answer.substr(0, comma));
    const int last = std::min(integerFromText(answer.substr(comma + 1)), pageCount);
    // Of 10 pages, "2,50" gives 2 to 10, and "5,2" gives 1 to 2.
    return PageRange{first < 1 || first > last ? 1 : first, last};
}

} // namespace torvik
