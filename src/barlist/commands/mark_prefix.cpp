/*
 * Adds a prefix to the marks of a range of lines or removes it, either at the very start of the
 * mark or just after its bar size. The new mark of each line is worked out first and written only
 * if it differs, and calls that are already drawn are collected for redrawing. Once all lines are
 * done, the marks are scanned for conflicts. A separate helper puts "MK" before a mark for
 * callouts.
 */
#include "barlist/commands/mark_prefix.h"

#include "barlist/marks/mark_conflicts.h"
#include "core/doors/prompter.h"
#include "core/settings/cad_settings.h"
#include "core/sizes/size_text.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr std::size_t markWidth = decltype(BarlineRecord::mark)::width;

struct Prefix {
    std::string text;
    bool afterSize;
    Units units;
};

/// Nothing when the detailer leaves the line alone.
std::optional<std::string> markWith(const Prefix& prefix, const BarlineRecord& line, Prompter& prompter) {
    const std::string mark = line.mark.trimmed();
    // The part that the prefix goes in front of. After a size it is what gradeFromSizeGrade
    // leaves, and its length shows where the size ends.
    const std::string rest = prefix.afterSize ? gradeFromSizeGrade(mark, prefix.units) : mark;
    // If nothing was cut off, the mark has no size to put the prefix behind, and it comes back
    // unchanged.
    if (mark.empty() || (prefix.afterSize && rest.size() == mark.size())) return mark;

    if (upperCase(rest).starts_with(prefix.text) &&
        !prompter.askYes({.title = fmt::format("Line {} Mark Prefix already on line", line.line),
                          .text = mark + " This mark already has the prefix " + prefix.text +
                                  "\nDo you still want to add the prefix to this line?",
                          .defaultAnswer = Answer::No}))
        return std::nullopt;
    // With mark "5A12", rest "A12" and prefix "B", the first 4 - 3 = 1 characters are kept, which
    // gives "5BA12".
    return mark.substr(0, mark.size() - rest.size()) + prefix.text + rest;
}

/// Nothing when the mark does not have it.
std::optional<std::string> markWithout(const Prefix& prefix, const BarlineRecord& line) {
    std::string mark = line.mark.trimmed();
    if (!prefix.afterSize)
        return mark.starts_with(prefix.text) ? std::optional(mark.substr(prefix.text.size())) : std::nullopt;

    // Compares just the one character that follows the size.
    if (upperCase(safeLeft(gradeFromSizeGrade(mark, prefix.units), 1)) != prefix.text) return std::nullopt;
    const std::size_t at = upperCase(mark).find(prefix.text);
    // A letter that ends the mark is not removed, so "5A" stays, while "5A12" becomes "512". The
    // test also covers a letter that was not found.
    if (at >= mark.size() - 1) return std::nullopt;
    return mark.erase(at, 1);
}

// Looks at the whole range before any mark is changed, so that one mark without room stops the
// command with no line altered. Six characters leave room for a prefix of two, but not of three.
bool allMarksHaveRoom(std::span<const BarlineRecord> lines, const Prefix& prefix, Prompter& prompter) {
    const auto full = std::ranges::find_if(lines, [&prefix](const BarlineRecord& line) {
        return line.mark.trimmed().size() + prefix.text.size() > markWidth;
    });
    if (full == lines.end()) return true;
    prompter.tell(
        {"", fmt::format("Line {} Mark with prefix would be longer than 8 characters. Must cancel.", full->line)});
    return false;
}

} // namespace

ListCommandResult markPrefixAsk(BarList& list, const MarkPrefixRequest& request, Units units, Prompter& prompter) {
    // Raised to capitals here, because the tests for an existing prefix compare it with text in
    // capitals.
    const Prefix prefix{trimUpper(replaceAll(request.prefix, " ", "")), request.letterToRightOfSize, units};
    if (prefix.text.empty() || prefix.text.size() > markWidth) {
        prompter.tell({"", prefix.text + " is an Invalid Prefix. Must cancel."});
        return {};
    }
    const LineRange range = limitedTo(list, request.lines);
    const std::string action = (request.add ? "Add prefix " : "Remove prefix ") + prefix.text;
    if (!confirmListCommand(lineRangeTitle(range, action), prompter)) return {};

    ListCommandResult result{.showLine = range.first};
    const std::span<BarlineRecord> lines = list.rangeToChange(range.first, range.last);
    if (lines.empty() || (request.add && !allMarksHaveRoom(lines, prefix, prompter))) return result;
    for (BarlineRecord& line : lines) {
        const auto mark = request.add ? markWith(prefix, line, prompter) : markWithout(prefix, line);
        // Without a value the line is left as it is: the detailer declined, or there was no prefix
        // to remove.
        if (!mark) continue;
        if (*mark != line.mark.trimmed()) line.mark = *mark;
        if (line.calloutOnDrawing && line.callNo > 0) result.callsToRedraw.insert(line.callNo);
    }
    // Comes after the loop, since a scan in between would compare marks already changed with
    // others still waiting. It is given the whole list along with the range.
    markConflictScan(list.linesToChange(), range.first, range.last, false, units, prompter);
    return result;
}

// A blank mark stays blank, so no callout shows a bare "MK".
std::string mkMarkPrefixMaybe(std::string_view mark, const CadSettings& cad) {
    return (cad.calloutMarkPrefixAll && !isBlank(mark) ? "MK" : "") + std::string(mark);
}

} // namespace torvik
