/*
 * Picks the lines of a bar list that go to the printout and tells the detailer what is left out or
 * still unsettled. The choice runs in a fixed order: ask for an F value, copy the matching lines
 * of known size, check their marks, then offer the sort. Marks with two bars end it before the
 * sort question; other findings are only a warning. The list itself is read and never changed, as
 * sorting works on the copies.
 */
#include "barlist/commands/print_selection.h"

#include "barlist/commands/f_column_codes.h"
#include "barlist/marks/mark_conflicts.h"
#include "core/doors/prompter.h"
#include "core/lines/f_column.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace torvik {
namespace {

/// Empty for all lines.
std::string askFValue(const BarList& list, const Shop& shop, Prompter& prompter) {
    // With no F value on any line there is nothing to choose by, so the question is skipped.
    if (std::ranges::all_of(list.lines(), [&shop](const BarlineRecord& line) { return lineRelOrFIsEmpty(line, shop); }))
        return {};
    const std::string text = relFieldPrompt(
        "You can print a Barlist for All lines or\n\njust for those lines matching an F field value.\n\n\n"
        "If you want to print only particular lines, then\n\nenter the F field value below:\n\n",
        shop);
    const InputRequest request{"Barlist Printout", text, "", Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        std::string value = trimUpper(prompter.inputOrEmpty(asked));
        // An empty answer passes this test too, and stands for all lines.
        if (value.size() <= fColumnWidth(shop)) return value;
        prompter.playErrorSound();
        asked = askedAgain(request, atMostCharacters(fColumnWidth(shop), value));
    }
}

} // namespace

std::string marksStopText(const MarksStop& stop) {
    return fmt::format("{} while a mark names more than one bar. Make the lines of each mark named above one bar "
                       "(edit one of them and answer Yes to \"Change ALL Matching Mark Lines\"), or give some of them "
                       "another mark, then {}.",
                       stop.nothing, stop.again);
}

std::vector<std::string> UnsettledMarks::texts() const {
    std::vector<std::string> all = twoBars;
    if (!toGive.empty()) all.push_back(toGive);
    return all;
}

// Groups the conflicting lines by mark, in the order in which the marks first turn up. The map
// holds only each mark's place in `byMark`. Conflicting lines marked a1, B2 and A1 give two
// groups: a1 with A1, then B2. The text shows the spelling of the group's first line.
UnsettledMarks unsettledMarks(std::span<const BarlineRecord> lines, Units units) {
    std::vector<std::vector<BarlineRecord>> byMark;
    std::map<std::string, std::size_t> groupOfMark;
    for (const LineNo number : linesOfMarksWithTwoBars(lines, true, units)) {
        // The numbers count from 1 within the span handed in, so they index these lines and not
        // those of the full list.
        const BarlineRecord& line = lines[number - 1];
        const auto [group, added] = groupOfMark.try_emplace(trimUpper(line.mark), byMark.size());
        if (added) byMark.emplace_back();
        byMark[group->second].push_back(line);
    }
    UnsettledMarks unsettled;
    unsettled.twoBars.reserve(byMark.size());
    for (const std::vector<BarlineRecord>& group : byMark)
        unsettled.twoBars.push_back(
            namedLinesText(fmt::format("Mark {} names more than one bar", group.front().mark.trimmed()), group,
                           [](const BarlineRecord&) { return true; }));
    unsettled.toGive = namedLinesText(fmt::format("{}, a Mark still to be given", renamedMark), lines,
                                      [](const BarlineRecord& line) { return sameText(line.mark, renamedMark); });
    return unsettled;
}

bool stoppedByMarks(const UnsettledMarks& marks, const MarksStop& stop, Prompter& prompter,
                    std::vector<std::string> before) {
    // Lines still to be marked do not stop an output by themselves; they are named here only along
    // with marks of two bars.
    if (!marks.stopPrinting()) return false;
    std::vector<std::string> named = std::move(before);
    std::ranges::move(marks.texts(), std::back_inserter(named));
    named.push_back(marksStopText(stop));
    prompter.tell({std::string(stop.title), join(named, "\n\n"), Icon::Error});
    return true;
}

bool stoppedByMarks(std::span<const BarlineRecord> lines, Units units, const MarksStop& stop, Prompter& prompter) {
    return stoppedByMarks(unsettledMarks(lines, units), stop, prompter);
}

LinesToPrint chooseLinesToPrint(const BarList& list, Units units, const Shop& shop, Prompter& prompter,
                                const SortWithOptions& sort) {
    const std::string value = askFValue(list, shop, prompter);
    const auto chosen = [&](const BarlineRecord& line) {
        return value.empty() || sameText(lineRelOrFText(line, shop), value);
    };
    // The marks are checked on these copies alone, so a conflict among lines of another F value
    // does not hold up this printout.
    std::vector<BarlineRecord> lines;
    for (const BarlineRecord& line : list.lines())
        if (chosen(line) && isSizeGradeKnown(line.szGr, units, shop)) lines.push_back(withTotalPieces(line));
    // A size/grade that is neither a material nor a listed accessory does not print, and a line still marked
    // "Changeme" prints as it stands: the detailer is told which lines, and may still call the printout off. A mark
    // of two bars would print one mark for two bars, so nothing prints until it is settled.
    const UnsettledMarks unsettled = unsettledMarks(lines, units);
    std::vector<std::string> named;
    std::string leftOut =
        namedLinesText("Not Printed, Size/Grade Not In Material File", list.lines(), [&](const BarlineRecord& line) {
            // Lines with a blank size/grade are not reported as left out.
            return chosen(line) && !line.szGr.blank() && !isSizeGradeKnown(line.szGr, units, shop);
        });
    if (!leftOut.empty()) named.push_back(std::move(leftOut));
    // `named` is passed as a copy, since the warning below still needs it when nothing stops the
    // printout.
    if (stoppedByMarks(unsettled, barListNotPrinted, prompter, named)) return {.stoppedByMarks = true};
    // No mark of two bars is left at this point, so this adds at most the text of the marks still
    // to be given.
    std::ranges::move(unsettled.texts(), std::back_inserter(named));
    if (!named.empty()) prompter.tell({"Barlist Printout", join(named, "\n\n"), Icon::Warning});

    const Answer answer =
        prompter.ask({"Sort & Accumulate",
                      "Sorting is strongly recommended before Bar List Printing\nDo you want to Sort this Barlist?",
                      Icon::Question,
                      Buttons::YesNoCancel,
                      {},
                      Asked::Always});
    // The sort options are asked for only after Yes. No keeps the order of the list, and a cancel
    // in either place returns no lines.
    if (answer == Answer::Cancel || (answer == Answer::Yes && !sort(lines))) return {};
    return {.lines = std::move(lines)};
}

} // namespace torvik
