/*
 * Moves or copies a range of lines to the place in front of the edited line. The typed answer
 * becomes an order, which is checked against the list and confirmed before anything in the list
 * changes. A move rotates the records in place; a copy builds new records, renumbers their calls
 * and function groups, and inserts them together. A multiple copy makes one group of copies for
 * each Times value given, and can lower the Times of the originals. At the end the edit is loaded
 * again from the list, as its line number may now hold another record.
 */
#include "barlist/edit/line_commands.h"
#include "barlist/list/call_numbers.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/pieces.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

namespace torvik {
namespace {

// Commas of the whole answer count, the one in the range included: 39 are still read, while 40
// leave the group list empty and the answer is refused.
constexpr int tooManyCommas = 40;

/// What the detailer has asked to be moved or copied.
struct TransferOrder {
    bool move = false;
    bool reversed = false;
    LineRange lines{};
    LineNo destination = 0;
    std::vector<int> groupTimes{}; ///< Of a multiple copy: the Times of each new group.
    int timesDecrease = 0;         ///< What a multiple copy takes off the Times of the original lines.
};

std::string rangePrompt(std::string_view verb) {
    return fmt::format(
        "Enter start line, end line to {} (separate with comma)\nOR enter just a line number, if only 1 line", verb);
}

/// Fills in the multipliers, and returns the part of the answer that names the lines.
std::optional<std::string> askMultipleCopy(TransferOrder& order, Prompter& prompter) {
    const std::string answer = upperCase(prompter.inputOrEmpty(
        {"MULTIPLE COPY Lines Function",
         rangePrompt("Copy") +
             "\n\nFollow this with MC then the X field (Times multiplier) DECREASE for the existing lines, followed by\n"
             "the Times multiplier for each new group of lines\n\n"
             "This example makes 3 new copies of lines 122 thru 134, and DECREASES the Times multiplier\n"
             "of the Original lines by 10, and sets the Times multiplier value on the 3 new groups to 2 and 5 and 3\n"
             "122,134 MC -10,2,5,3\n\n"
             "The following makes 2 new copies of lines 122 thru 134,\n"
             "and sets the Times of the 2 new groups to 5 and 3\n122,134 MC 5,3",
         "", Asked::ByCommand}));
    const std::size_t at = answer.find("MC");
    if (at != std::string::npos && !contains(answer, "REV") && countOccurrences(answer, ",") < tooManyCommas) {
        for (const std::string& value : splitList(',', trimmedView(std::string_view(answer).substr(at + 2))))
            order.groupTimes.push_back(integerFromValue(leadingNumber(value)));
    }
    // Only the first value may be negative, and it is then the decrease: -10,2,5,3 gives a
    // decrease of 10 and groups of 2, 5 and 3. It has to be taken out before the test for
    // negatives below.
    if (!order.groupTimes.empty() && order.groupTimes.front() < 0) {
        order.timesDecrease = -order.groupTimes.front();
        order.groupTimes.erase(order.groupTimes.begin());
    }
    // The empty test comes first because min needs at least one value. A missing MC, a REV or a
    // lone decrease all end here, while a Times of 0 passes.
    if (order.groupTimes.empty() || std::ranges::min(order.groupTimes) < 0) {
        prompter.playErrorSound();
        return std::nullopt;
    }
    // MC can be typed into the box of a move too, and turns it into a copy.
    order.move = false;
    return trimNulls(answer.substr(0, at));
}

std::optional<TransferOrder> askOrder(LineTransfer transfer, LineNo destination, EditContext& context) {
    TransferOrder order{.move = transfer == LineTransfer::Move, .destination = destination};
    const std::string verb = order.move ? "Move" : "Copy";
    const std::string copyHints = "\n\nFor MULTIPLE COPIES, in the box enter only: MC\n\n"
                                  "Add REV to reverse the order of the lines as they are copied";
    std::optional<std::string> answer = upperCase(context.prompter.inputOrEmpty(
        {verb + " Lines Function", rangePrompt(verb) + (order.move ? "" : copyHints), "", Asked::ByCommand}));
    if (answer->starts_with("MC")) answer = askMultipleCopy(order, context.prompter);
    if (!answer) return std::nullopt;

    order.reversed = !order.move && contains(*answer, "REV");
    std::string range = trimNulls(replaceAll(*answer, "REV", ""));
    if (!contains(range, ',')) range += "," + range;
    const std::size_t comma = innerComma(range);
    if (comma == 0) return std::nullopt;
    // The first line is only held to 1 or more, so 500,600 in a list of 100 lines becomes 500 to
    // 100, which transferLines drops.
    order.lines = {std::max(longFromText(range.substr(0, comma)), 1),
                   std::clamp(longFromText(range.substr(comma + 1)), 1, context.list.size())};
    return order;
}

/// The first call of the range that has lines outside it too; 0 when there is none.
int calloutCutBy(LineRange range, const BarList& list) {
    std::set<int> outside;
    for (const BarlineRecord& line : list.lines())
        if (line.line < range.first || line.line > range.last) outside.insert(line.callNo);
    for (const BarlineRecord& line : list.range(range.first, range.last))
        if (line.callNo > 0 && outside.contains(line.callNo)) return line.callNo;
    return 0;
}

bool canMove(const TransferOrder& order, EditContext& context) {
    // The line just after the range is allowed; moving there leaves the order as it is.
    if (order.destination >= order.lines.first && order.destination <= order.lines.last) {
        context.prompter.tell(
            {"Move Lines", fmt::format("Not able to move these lines to line {}", order.destination)});
        return false;
    }
    const int callNo = calloutCutBy(order.lines, context.list);
    if (callNo == 0) return true;
    context.prompter.playErrorSound();
    context.prompter.tell({"Move Lines", fmt::format("Not able to move just part of existing callout # {}", callNo)});
    return false;
}

bool canDecreaseTimes(const TransferOrder& order, EditContext& context) {
    for (const BarlineRecord& line : context.list.range(order.lines.first, order.lines.last)) {
        // At least 1 must remain: with a decrease of 10, a line of 11 Times passes and one of 10
        // does not. All lines are tested before the first is lowered, so a refusal leaves none
        // changed.
        if (order.timesDecrease == 0 || line.times > order.timesDecrease) continue;
        context.prompter.playErrorSound();
        context.prompter.tell(
            {"Multiple Copy Lines Failed",
             fmt::format("Multiple Copy process cancelled!\n\nThe Times value on line {} is {} Times\n\n"
                         "This Times value can not be decreased by {}",
                         line.line, line.times, order.timesDecrease),
             Icon::Warning});
        return false;
    }
    return true;
}

bool confirm(const TransferOrder& order, Prompter& prompter) {
    const std::string range = fmt::format("{} thru {}", order.lines.first, order.lines.last);
    if (order.groupTimes.empty()) {
        const char* verb = order.move ? "Move" : order.reversed ? "Copy (reverse order)" : "Copy";
        return prompter.askYes({fmt::format("{} Lines {} to Line {}", verb, range, order.destination),
                                "Are you SURE",
                                Icon::Question,
                                Buttons::YesNo,
                                {},
                                Asked::Always});
    }
    const std::string title = fmt::format("Make {} Copies of pre-existing lines {} To line {}", order.groupTimes.size(),
                                          range, order.destination);
    const std::string note =
        order.timesDecrease == 0
            ? ""
            : fmt::format("{}\n\nNote: This will decrease the Times value in the original lines by {}", title,
                          order.timesDecrease);
    return prompter.askYes({title, note + "\n\nAre you SURE", Icon::Question, Buttons::YesNo, {}, Asked::Always});
}

/// The highest numbers in use, which copies count on from.
struct HighestNumbers {
    int call = 0;
    int functionGroup = 0;
};

/// Lines that shared a callout or a function group share a new one. Generated lines without their function line
/// become plain bars.
void appendCopies(std::vector<BarlineRecord>& copies, std::span<const BarlineRecord> originals,
                  std::optional<int> times, HighestNumbers& highest) {
    // The maps last for one group of copies, while highest runs on from group to group. Originals
    // with calls 4, 4 and 7 thus take two new numbers in each group, the first shared by both
    // copies of 4.
    std::map<int, std::int16_t> calls;
    std::map<int, std::int16_t> groups;
    for (const BarlineRecord& original : originals) {
        BarlineRecord copy = original;
        lineDrawingLinksClear(copy, true);
        copy.times = times.value_or(copy.times);
        if (original.callNo != 0) {
            if (!calls.contains(original.callNo)) highest.call = calls[original.callNo] = callNoAfter(highest.call);
            copy.callNo = calls[original.callNo];
        }
        // A new group number is made only at the function line itself, so that line has to come
        // before the lines it generated; those met without it find no entry in the map below.
        if (original.functionGroup != 0 && lineIsPlainFunction(copy) && !groups.contains(original.functionGroup))
            groups[original.functionGroup] = narrowToInt16(++highest.functionGroup);
        if (const auto group = groups.find(original.functionGroup); group != groups.end())
            copy.functionGroup = group->second;
        copies.push_back(copy);
    }
}

void copyLines(const TransferOrder& order, EditContext& context) {
    BarList& list = context.list;
    const auto originals = list.range(order.lines.first, order.lines.last);
    const int highestCallBefore = callNoHigh(list);
    HighestNumbers highest{highestCallBefore, highestFunctionGroup(list.lines())};
    std::vector<BarlineRecord> copies;
    if (order.groupTimes.empty()) appendCopies(copies, originals, std::nullopt, highest);
    for (const int times : order.groupTimes) appendCopies(copies, originals, times, highest);

    // Taken before the loop counts on for lines that had no call, so companions is told only of
    // numbers that replace a copied call.
    const int highestCopiedCall = highest.call;
    for (BarlineRecord& copy : copies) {
        if (copy.callNo == 0 && !lineIsEmpty(copy, context.units()))
            highest.call = copy.callNo = callNoAfter(highest.call);
        // Copies take the F column of the line they go in front of, read before the insert pushes
        // it down.
        copy.fab = list[order.destination].fab;
        copy.fColumnRelease = list[order.destination].fColumnRelease;
    }
    if (order.reversed) groupFunctionLines(copies);

    // Counted now, because the insert below moves the copies out of the vector.
    const int count = countOf(copies);
    list.insertLines(order.destination, std::move(copies));
    if (highestCopiedCall > highestCallBefore) context.contents.companions.call(highestCopiedCall);
    for (LineNo line = order.lines.first; line <= order.lines.last; ++line)
        list[line < order.destination ? line : line + count].times -= order.timesDecrease;
}

void moveLines(const TransferOrder& order, BarList& list) {
    const std::span<BarlineRecord> lines = list.linesToChange();
    const auto at = [lines](LineNo line) { return lines.begin() + (line - 1); };
    if (order.destination < order.lines.first)
        std::rotate(at(order.destination), at(order.lines.first), at(order.lines.last + 1));
    else
        std::rotate(at(order.lines.first), at(order.lines.last + 1), at(order.destination));
    // The records took their old numbers along. Lines in front of this first one have not moved
    // and keep theirs.
    list.renumberLines(std::min(order.destination, order.lines.first));
}

} // namespace

EntryEnd transferLines(CellEdit& edit, LineTransfer transfer, EditContext& context) {
    const auto order = askOrder(transfer, edit.number, context);
    if (!order || !(order->move ? canMove(*order, context) : canDecreaseTimes(*order, context))) return EntryEnd::Drop;
    if (!confirm(*order, context.prompter) || order->lines.last < order->lines.first) return EntryEnd::Drop;

    if (order->move)
        moveLines(*order, context.list);
    else
        copyLines(*order, context);
    edit.outcome.cursor = Cell{edit.number, Field::LineNumber};
    edit.line = context.list[edit.number];
    return EntryEnd::Recompute;
}

} // namespace torvik
