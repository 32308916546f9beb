/*
 * Sums up what was picked in a drawing and puts the result into words. The picked handles lead to
 * calls, the calls to bar lines, and one pass over those lines gathers the weights, counts, range
 * and F texts in a SelectedCalls. The text functions only format such results and change nothing.
 */
#include "cad/calls/selection_summary.h"

#include <algorithm>

#include <fmt/core.h>

#include "barlist/totals/total_weight.h"
#include "core/lines/f_column.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
#include "core/records/release_record.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr std::size_t listWidth = 80;
constexpr std::string_view cutOff = " and others . . .";

/// A number as a positive number is shown after a word: with one blank before it.
std::string spaced(long long number) {
    // A minus sign takes the place of the blank: 5 gives " 5" and -5 gives "-5".
    return (number < 0 ? "" : " ") + std::to_string(number);
}

} // namespace

// The line's own code decides first; the release's is looked at only when the line has none, so a
// line with another code is not black even in a release of "B".
bool isBlackLine(const BarlineRecord& line, const ReleaseRecord& release) {
    const std::string_view own = line.ep.raw();
    if (sameText(own, "B")) return true;
    return isBlank(own) && (isBlank(release.matCode.raw()) || sameText(release.matCode.raw(), "B"));
}

SelectedCalls summarizeSelectedCalls(const BarList& list, const CallIndex& calls, std::span<const Handle> selected,
                                     const ReleaseRecord& release, Units units, const Shop& shop) {
    SelectedCalls found;
    std::vector<Handle> handles;
    for (const Handle& handle : selected) {
        // Handles are trimmed and put in upper case before the lookup, so the caller's spelling of
        // them does not matter.
        if (!isBlank(handle)) handles.push_back(trimUpper(handle));
    }
    found.calls = calls.callsOf(handles);
    found.lines = linesOfCalls(list, found.calls);
    for (const LineNo lineNo : found.lines) {
        const BarlineRecord& line = list[lineNo];
        // A line with a function code adds 0 to each weight below but still takes part in the
        // counts and the range.
        const double weight = lineHasFcnCode(line) ? 0 : lineWeight(line, units, shop);
        found.weight += weight;
        if (!lineRelOrFIsEmpty(line, shop)) {
            ++found.fSetCount;
            found.fSetWeight += weight;
            const std::string text = lineRelOrFText(line, shop);
            // The first spelling met is the one kept; a later one that differs only in case adds
            // to the count and weight, not to the list.
            if (std::ranges::none_of(found.fValues, [&](const std::string& each) { return sameText(each, text); }))
                found.fValues.push_back(text);
        }
        ++(isBlackLine(line, release) ? found.blackCount : found.nonBlackCount);
        if (isEpoxyCode(line.ep.raw()) || isEpoxyCode(release.matCode.raw())) found.epoxyWeight += weight;
        found.lowest = found.lowest == 0 ? lineNo : std::min(found.lowest, lineNo);
        found.highest = std::max(found.highest, lineNo);
    }
    return found;
}

std::string selectionWeightLine(double pounds, Units units) {
    return replaceAll(fullWeightText(pounds, units), "\n", " ");
}

// Only neighbours in the list are joined, so the order call by call stays: 7, 2, 3, 4 gives "7
// 2-4  ".
std::string lineNumbersText(std::span<const LineNo> lines) {
    std::string text;
    for (std::size_t at = 0; at < lines.size();) {
        std::size_t end = at;
        while (end + 1 < lines.size() && lines[end + 1] == lines[end] + 1) ++end;
        if (end > at) {
            text += fmt::format("{}-{}  ", lines[at], lines[end]);
        } else {
            text += fmt::format("{}  ", lines[at]);
            // Tested after the entry is added, so the text can pass the width by that entry; a run
            // is never cut here, and the next single line ends the list instead.
            if (text.size() > listWidth) return text + std::string(cutOff);
        }
        at = end + 1;
    }
    return text;
}

std::string listedTexts(std::span<const std::string> texts) {
    std::string text;
    for (const std::string& each : texts) {
        if (isBlank(each)) continue;
        text += trimNulls(each) + "  ";
        if (text.size() > listWidth) return text + std::string(cutOff);
    }
    return text;
}

std::string selectionTotalsText(const SelectedCalls& selection, std::string_view weightOf, Units units) {
    // The blanks before the two line numbers come from spaced(), as the format has none: 3 and 12
    // read "Line Numbers: 3 thru 12".
    return fmt::format("{} = Total Lines you selected\n\n"
                       "The selected Lines fall into this range of Line Numbers:{} thru{}\n\n"
                       "{} = {}\n",
                       selection.lines.size(), spaced(selection.lowest), spaced(selection.highest),
                       selectionWeightLine(selection.weight, units), weightOf);
}

} // namespace torvik
