/*
 * Finds out which bend types go into a chart and gives back their block names. The typed answer is
 * first reduced to a kind and, for lines, a range kept within the list; the kind then decides
 * whether the names come from the whole folder, from picked callouts or from a range of lines. All
 * three routes end in one test for an empty result, and the reading of the answer asks nothing
 * itself.
 */
#include "cad/pickers/bend_chart_command.h"

#include "barlist/list/bar_list.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

namespace torvik {

BendChartAnswer readBendChartAnswer(std::string_view answer, LineNo lineCount) {
    const std::string typed = trimUpper(answer);
    if (typed.empty()) return {};
    if (typed == "P") return {.kind = BendChartAnswer::Kind::Picked};
    if (typed == "ALL") return {.kind = BendChartAnswer::Kind::All};
    // A dash reads as a comma, so "3-7" is 3 to 7. A leading dash leaves the comma at position 0,
    // and "-5" therefore means the whole list.
    std::string range = replaceAll(typed, "-", ",");
    std::size_t comma = range.find(',');
    // A single number stands for a range of one line: "5" becomes "5,5". Text that reads as 0 gets
    // no comma and falls through to the whole list.
    if (comma == std::string::npos && integerFromText(range) != 0) {
        range += "," + range;
        comma = range.find(',');
    }
    const LineRange whole{1, lineCount};
    if (comma == std::string::npos || comma == 0 || comma + 1 == range.size())
        return {.kind = BendChartAnswer::Kind::Lines, .lines = whole};
    int first = integerFromText(range.substr(0, comma));
    int last = integerFromText(range.substr(comma + 1));
    // The end is settled before the start, because the start is checked against it. With 20 lines,
    // "15,40" gives 15 to 20, and "9,4" gives 1 to 4.
    if (last > lineCount || last < 1) last = lineCount;
    if (first > last || first < 1) first = 1;
    return {.kind = BendChartAnswer::Kind::Lines, .lines = {first, last}};
}

double bendChartScale(double textHeight, int multiplier) {
    return textHeight * (multiplier == 0 ? 4 : multiplier);
}

std::optional<BendChartChoice> chooseBendChartTypes(const BendChartSources& sources, Prompter& prompter) {
    // With no bend to chart, what was typed for the chart's question and point goes nowhere.
    Prompter::CommandTyping typing(prompter);
    const LineNo count = sources.list.size();
    const std::string prompt =
        "\nNote: A bent bar will be included\n\nonly if its quantity is non-zero\n\n\nEnter start line, end line for "
        "\n\nbend type insertion (separate with comma)\n\n\n-OR-\n\n\nto select on the cad drawing screen, enter: "
        "P\n\n\n\n-OR-\n\n\nto include all built-in Quenra bend types, enter: ALL\n";
    const BendChartAnswer answer = readBendChartAnswer(
        prompter.inputOrEmpty({"Insert Bend Pictures", prompt, "1," + signedNumberText(count), Asked::ByCommand}),
        count);

    BendChartChoice choice;
    switch (answer.kind) {
    case BendChartAnswer::Kind::Cancel: prompter.playErrorSound(); return std::nullopt;
    case BendChartAnswer::Kind::All:
        // The flag tells this choice apart from picked lines; insertBendTypeBlocks sorts without
        // asking when its own wholeFolder is set.
        choice.wholeFolder = true;
        choice.entries = sources.allBlocks();
        break;
    case BendChartAnswer::Kind::Picked: {
        std::vector<LineNo> lines;
        // The question is put only when a pick is held, which also makes it sound to read heldPick
        // below.
        const bool useHeld =
            sources.heldPick &&
            prompter.askYes({"Use the previous Bend Schedule bar selection set?",
                             "For this Insert Bends procedure, \n\nDo you want to use the previously picked Bend "
                             "Schedule selection set?"});
        lines = useHeld ? *sources.heldPick : sources.pickCallouts();
        std::vector<BarlineRecord> picked;
        for (const LineNo line : lines) {
            // Line numbers that the list does not have, as a held pick may contain, are passed
            // over instead of being looked up.
            if (sources.list.has(line)) picked.push_back(sources.list[line]);
        }
        choice.entries = sources.blockNames(picked);
        break;
    }
    case BendChartAnswer::Kind::Lines:
        choice.entries = sources.blockNames(sources.list.range(answer.lines.first, answer.lines.last));
        break;
    }
    // Reached by every kind but Cancel, which has already returned. Lines without a usable bend
    // end here too, not just an empty pick.
    if (choice.entries.empty()) {
        typing.giveUp();
        prompter.playErrorSound();
        prompter.tell({"Insert Bend Types", "No Bends were Selected"});
        return std::nullopt;
    }
    return choice;
}

} // namespace torvik
