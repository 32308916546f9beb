/*
 * Numbers callouts and finds the lines that belong to them. No counter is kept here: a new number
 * is one above the highest that a walk over the lines finds. Lookups by number go through the
 * list's own index, and writes go through linesToChange() or rangeToChange(), so that the list
 * stamps the lines handed out.
 */
#include "barlist/list/call_numbers.h"

#include "barlist/list/release_contents.h"
#include "core/error.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/text/digits.h"

#include <algorithm>

namespace torvik {

int callNoHigh(const BarList& list) {
    // The result of max_element can be read at once because a BarList is never without a line.
    // Negative numbers count as 0.
    return std::max<int>(std::ranges::max_element(list.lines(), {}, &BarlineRecord::callNo)->callNo, 0);
}

std::int16_t callNoAfter(int highest) {
    // Checked before the addition: 32,766 still gives 32,767, and 32,767 throws.
    if (highest >= INT16_MAX) throw Error("The bar list", "its call numbers have reached 32,767");
    return narrowToInt16(highest + 1);
}

int labelNoHigh(const BarList& list) {
    int highest = 0;
    for (const BarlineRecord& line : list.lines())
        if (!line.detLabel.blank() && !lineIsNote(line) && !lineHasFcnCode(line))
            highest = std::max(highest, integerFromText(stripNonDigits(line.detLabel)));
    return highest;
}

std::optional<LineRange> linesOfCallout(const BarList& list, int callNo) {
    const std::vector<LineNo> lines = list.linesWithCall(callNo);
    if (lines.empty()) return std::nullopt;
    return LineRange{lines.front(), lines.back()};
}

namespace {

std::set<int> calloutsOfMark(const ReleaseContents& contents, LineNo number, int redoneCallNo, bool detailing) {
    constexpr int detailingCalloutFormat = 6;
    const BarList& list = contents.list;
    std::set<int> callNos;
    for (const BarlineRecord& line : list.lines()) {
        if (!line.calloutOnDrawing || line.line == number || line.callNo == redoneCallNo ||
            !sameText(line.mark, list[number].mark))
            continue;
        const CallRecord* call = contents.companions.findCall(line.callNo);
        // A call without a record counts as not detailing, so each call goes to just one of the
        // two functions below. The set holds a call once, however many of its lines carry the
        // mark.
        if ((call && call->calloutFormat == detailingCalloutFormat) == detailing) callNos.insert(line.callNo);
    }
    return callNos;
}

} // namespace

std::set<int> otherCalloutsOfMark(const ReleaseContents& contents, LineNo number, int redoneCallNo) {
    return calloutsOfMark(contents, number, redoneCallNo, false);
}

std::set<int> detailingCalloutsOfMark(const ReleaseContents& contents, LineNo number, int redoneCallNo) {
    return calloutsOfMark(contents, number, redoneCallNo, true);
}

bool isCalloutOnDrawing(const BarList& list, int callNo) {
    const auto lines = linesOfCallout(list, callNo);
    return lines && std::ranges::any_of(list.range(lines->first, lines->last),
                                        [](const BarlineRecord& line) -> bool { return line.calloutOnDrawing; });
}

void showThisCallToBeOnDrawing(BarList& list, int callNo) {
    if (const auto lines = linesOfCallout(list, callNo))
        for (BarlineRecord& line : list.rangeToChange(lines->first, lines->last)) line.calloutOnDrawing = true;
}

void assignMissingCallNumbers(BarList& list) {
    // Read once before the loop and then carried along: call numbers 0, 5, 0 become 6, 5, 7.
    int highest = callNoHigh(list);
    for (BarlineRecord& line : list.linesToChange())
        if (line.callNo < 1) highest = line.callNo = callNoAfter(highest);
}

bool calloutReverseOrderOfLines(std::string_view code, const Shop& shop) {
    // Also keeps a blank code from matching the empty entries that the next step can make, as when
    // "AB, CD" becomes "AB,,CD".
    if (trimmedView(code).size() < 2) return false;
    const std::string listed = replaceAll(join(shop.cad.reverseCalloutCodes, ","), " ", ",");
    return std::ranges::any_of(split(listed, ','), [code](const std::string& entry) { return sameText(entry, code); });
}

int scheduleBreakNumber(int row, int scheduleBreakRows) {
    // With 10 rows to a part, rows 2 to 11 fall in part 0 and rows 12 to 21 in part 1. The first
    // test also keeps a setting of 0 from being a divisor.
    return scheduleBreakRows <= 4 || row < 2 ? 0 : (row - 2) / scheduleBreakRows;
}

} // namespace torvik
