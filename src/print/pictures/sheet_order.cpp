/*
 * Puts bend types into the order of the bend sheet by giving each a text key that sorts as plain
 * text. A key starts with a family letter, followed by the number or type in a field of three, so
 * that 9 comes before 10.
 */
#include "bends/letters/bend_class.h"
#include "core/numbers/number_format.h"
#include "core/text/digits.h"
#include "core/text/text.h"
#include "print/pictures/bend_sheet.h"
#include "print/pictures/picture_paths.h"

#include <algorithm>

namespace torvik {
namespace {

/// `plainOffset` is added to the number of a code without a closing letter.
std::string seriesKey(char family, const BendCode& code, int plainOffset = 0) {
    const std::string& type = code.text();
    const int number = code.numberInSeries(type.front());
    // With an offset of 10 a plain B5 gets "F 15   ", but a B type with a closing letter keeps its
    // own number.
    if (isDigit(type.back())) return family + rightField(std::to_string(number + plainOffset), 3) + "   ";
    return family + rightField(std::to_string(number), 3) + "  " + type.back();
}

} // namespace

std::string bendSheetSortKey(std::string_view name) {
    const std::string type = typeOfPictureName(name);
    const BendCode code = type;
    if (isSortSType(code) && type.starts_with('S')) return seriesKey('B', code);
    if (isTOrBType(code) && type.starts_with('T')) return seriesKey('C', code);
    // These two must be caught before the general B case. "F 151" falls right behind the "F 15   "
    // of B5, and "F 121" right behind B2.
    if (code.is("B5A")) return "F 151";
    if (code.is("B2A")) return "F 121";
    if (isTOrBType(code) && type.starts_with('B')) return seriesKey('F', code, 10);
    if (isSpecialTypeCode(code)) return 'I' + rightField(type, 3) + "   ";
    if (isAllDigits(type)) return 'A' + rightField(type, 3) + "   ";
    if (type.empty() || !isDigit(type.front())) return 'H' + rightField(type, 3) + "   ";
    return 'A' + rightField(std::to_string(code.number()), 3) + fitWidth(replaceAll(type, stripNonDigits(type), ""), 3);
}

std::vector<std::string> inBendSheetOrder(const std::vector<std::string>& types) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(types.size());
    // Types with equal keys fall back on their names, and duplicates are kept.
    for (const std::string& type : types) keyed.emplace_back(bendSheetSortKey(type), type);
    std::ranges::sort(keyed);
    std::vector<std::string> sorted;
    sorted.reserve(keyed.size());
    for (auto& [key, type] : keyed) sorted.push_back(std::move(type));
    return sorted;
}

} // namespace torvik
