/*
 * Makes a series of bars from the two lines above the edited one and puts it in the place of all
 * three. varyLengths hands the two lines to makeSeries, which turns away a pair that does not
 * match, has askOptions ask for the count, grouping and stepping, and lets varyGroupExpand work
 * out the bars. An empty series stands for a refusal, a mark conflict or giving up. The list is
 * changed only once there is a series to put in, so none of these leaves a half-made group.
 */
#include "barlist/edit/length_reader.h"
#include "barlist/edit/line_commands.h"
#include "barlist/functions/vary_group.h"
#include "barlist/marks/mark_conflicts.h"
#include "bends/catalogue/bend_types.h"
#include "bends/letters/letters.h"
#include "core/lines/line_kinds.h"
#include "core/lines/vary_groups.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/pieces.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr const char* commandTitle = "Varied Lengths Function";
constexpr const char* questionTitle = "Varying Bars";

/// The generator counts on from the first bar's mark, so a straight bar without one borrows this.
constexpr std::string_view borrowedMark = "!@1";

// Marks and dimensions are not compared, as they may differ between the two lines. A req or times
// of 0 counts as 1, so 0 and 1 match, while qty must be equal and not 0. A line with a code other
// than none or blank cannot take part.
bool areSameKindOfBar(const BarlineRecord& a, const BarlineRecord& b) {
    return a.fColumnRelease == b.fColumnRelease && sameText(a.fab, b.fab) && sameText(a.lab, b.lab) &&
           sameText(a.ep, b.ep) && std::max(a.req, 1) == std::max(b.req, 1) &&
           std::max(a.times, 1) == std::max(b.times, 1) && a.qty == b.qty && a.qty != 0 && sameText(a.szGr, b.szGr) &&
           sameText(a.typ, b.typ) && isNoneOrBlank(a.code) && isNoneOrBlank(b.code);
}

const char* countPrompt(Units units) {
    if (units.metric())
        return "Including the 2 previous lines in total,\nEnter total lines you expect from varying function\n"
               "Ex: with 2 previous lines, 3 more will be created, type: 5\n"
               "Also enter comma, optional variance for grouping lines\n"
               "example for 5 lines, 75 mm grouping variance, type:  5,75";
    return "Including the 2 previous lines in total,\nEnter TOTAL LINES you expect from varying function\n\n"
           "Example: along with the 2 previous lines, if you want 3 additional lines to be created, type: 5\n\n"
           "Optionally, you can enter comma, variance for grouping lines\n\n"
           "A grouping variance of 0-2, for example, gives you 3 inch 'gaps' in the taglength from one barline to the "
           "next\n\nExample: for 5 total lines, 3 inch grouping variance, type:  5,0-3";
}

/// 0 for an empty answer: the dimensions then step evenly, whatever that comes to.
Length askIncrement(EditContext& context) {
    const std::string examples =
        context.units().imperial()
            ? "Enter Imperial increments,  examples follow:\n\n0-2 for 2 inches\n0-6 for 6 inches"
            : "Enter Metric increments,  examples follow:\n\n25 for 25 mm\n100 for 100 mm";
    const std::string answer = context.prompter.inputOrEmpty(
        {"Varying Bars Even Increments Feature",
         examples + "\n\nEach varying dimension then differs from the first bar's by whole increments.\n"
                    "Leave this empty for equal steps.",
         "", Asked::ByCommand});
    // Text that gives no length counts as 0, as an empty answer does, so it means equal steps and
    // not a second question.
    return lengthCalculator(answer, context).length.value_or(0);
}

VaryOptions askStepping(const BarlineRecord& bar, EditContext& context) {
    Prompter& prompter = context.prompter;
    const bool bent = lineIsBent(bar);
    VaryOptions options;
    // The choice between H and K arises only for a bend type that uses both; for others the option
    // keeps its default and nothing is asked.
    if (bent && bendTypeUsesDim(bar.typ, Dim::H, context.shop) && bendTypeUsesDim(bar.typ, Dim::K, context.shop))
        options.evenlySpaceH = prompter.askYes(
            {questionTitle, "Evenly space H (not K)", Icon::Question, Buttons::YesNo, {}, Asked::Always});
    // The question is put the other way round from the option: Yes to shortest first leaves
    // longestFirst false.
    options.longestFirst =
        !prompter.askYes({questionTitle, "Shortest bars first", Icon::Question, Buttons::YesNo, {}, Asked::Always});
    if (bent && context.units().imperial())
        options.wholeInch = prompter.askYes({questionTitle, "Round dimensions to whole inch", Icon::Question,
                                             Buttons::YesNo, Answer::No, Asked::Always});
    if (bent && context.shop.settings.askDimIncrements) options.increment = askIncrement(context);
    return options;
}

std::optional<VaryOptions> askOptions(const BarlineRecord& bar, EditContext& context) {
    Prompter& prompter = context.prompter;
    const InputRequest request{commandTitle, countPrompt(context.units()), "", Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        const std::string typed = prompter.inputOrEmpty(asked);
        // A count alone gets a variance of 0: 5 becomes 5,0, while 5,75 stays as typed and is read
        // as count 5, variance 75. A blank answer gets no comma, and that is how the detailer
        // gives up.
        const std::string answer = isBlank(typed) || contains(typed, ',') ? typed : typed + ",0";
        const std::size_t comma = innerComma(answer);
        if (comma == 0) return std::nullopt;

        VaryOptions options = askStepping(bar, context);
        options.count = integerFromText(answer.substr(0, comma));
        options.variance = lengthCalculator(answer.substr(comma + 1), context).length.value_or(0);
        // With a variance of 0 there is no grouping to lean either way, so the question is left
        // out.
        if (options.variance >= 1)
            options.towardsShorter = prompter.askYes({questionTitle,
                                                      "When grouping bars, group towards SHORTER bar",
                                                      Icon::Question,
                                                      Buttons::YesNo,
                                                      {},
                                                      Asked::Always});
        if (options.count >= 2) return options;
        prompter.playErrorSound();
        // The total counts the 2 lines that the series is made from.
        asked = askedAgain(request, "At least 2 lines in total, please, the 2 previous lines among them: " +
                                        std::to_string(options.count) + " is fewer.");
        // The box opens again with the refused text in it, to be corrected. The notice is added to
        // the first request each time, so repeated refusals do not pile up.
        asked.proposal = typed;
    }
}

/// Empty when the lines make no series, or the detailer gives up.
std::vector<BarlineRecord> makeSeries(BarlineRecord first, const BarlineRecord& second, LineNo editedLine,
                                      EditContext& context) {
    if (!areSameKindOfBar(first, second)) {
        context.prompter.tell({commandTitle, "These 2 lines are incompatible for Varied Lengths Function"});
        return {};
    }
    const bool unmarked = first.mark.blank();
    if (unmarked && lineIsBent(first)) {
        context.prompter.tell({commandTitle, "Mark On First Line Can Not Be Empty"});
        return {};
    }
    const auto options = askOptions(second, context);
    if (!options) return {};

    // This is a copy of the line, so the borrowed mark does not reach the list. The series has its
    // marks blanked again before it is returned, and so needs no check for conflicts.
    if (unmarked) first.mark = borrowedMark;
    const auto lines = context.list.lines();
    auto series = varyGroupExpand(first, second, *options, newVaryGroup(lines), context.units(), context.shop);
    if (unmarked) {
        for (BarlineRecord& bar : series) bar.mark = "";
    } else if (const auto conflict = varyMarkConflict(series, lines, editedLine)) {
        context.prompter.tell({"Varying Bars Failed",
                               "Mark =  " + trimNulls(*conflict) + "\n\nConflicting Mark found elsewhere in bar list",
                               Icon::Error});
        return {};
    }
    return series;
}

} // namespace

EntryEnd varyLengths(CellEdit& edit, EditContext& context) {
    BarList& list = context.list;
    const LineNo first = edit.number - 2;
    if (first < 1) return EntryEnd::Drop;
    std::vector<BarlineRecord> series = makeSeries(list[first], list[first + 1], edit.number, context);
    if (series.empty()) return EntryEnd::Drop;

    // Counted before the series is moved away into the list. With first at 5 and a series of 5
    // bars, the new lines are 5 to 9 and this is 10, where the cursor goes.
    const LineNo after = first + countOf(series);
    list.replaceRange(first, edit.number, std::move(series));
    if (context.shop.settings.markCheckVaryGroups) {
        for (LineNo line = first; line < after; ++line)
            nextMarkAssign(list, line, context.markHabits, context.release, context.units(), context.shop,
                           context.prompter);
    }
    edit.outcome.cursor = Cell{after, Field::Code};
    return EntryEnd::Drop;
}

} // namespace torvik
