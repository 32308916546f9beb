/*
 * Carries out the whole-line actions of the grid: filling an empty line from the one above,
 * joining a new line to a varying group, and deleting a line or a function group after a question.
 */
#include "barlist/grid/line_keys.h"

#include "barlist/edit/drawing_link.h"
#include "barlist/functions/function_group.h"
#include "core/doors/prompter.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"

#include <fmt/core.h>

namespace torvik {

bool repeatLineAbove(BarList& list, LineNo line) {
    BarlineRecord& target = list[line];
    if (line == 1 || !target.code.blank() || target.qty != 0 || target.tagLen != 0) return false;
    // The copy brings the line number and drawing links of the line above, so the number is put
    // back and the links are cleared.
    target = list[line - 1];
    target.line = line;
    lineDrawingLinksClear(target, false);
    return true;
}

void offerAdjacentVaryGroup(BarList& list, LineNo line, Prompter& prompter) {
    const auto groupOf = [&list](LineNo neighbour) { return list.has(neighbour) ? list[neighbour].varyGroup : 0; };
    // The group above wins: with group 2 above and 3 below, 2 is offered. A missing neighbour
    // counts as 0, no group.
    const int group = groupOf(line - 1) != 0 ? groupOf(line - 1) : groupOf(line + 1);
    if (group != 0 && prompter.askYes({"Line Insertion", "Add this line to the adjacent varying group"}))
        list[line].varyGroup = group;
}

std::optional<LineRange> deleteLineOrGroup(BarList& list, LineNo line, DrawingLink& drawing, Prompter& prompter) {
    // A function line for which no group is identified is deleted alone, like an ordinary line.
    const auto group = lineIsPlainFunction(list[line]) ? functionGroupPtrsIdentify(list.lines(), line) : std::nullopt;
    const LineRange lines = group ? LineRange{group->first, group->last} : LineRange{line, line};
    const std::string question = group
                                     ? fmt::format("Delete Function Group, Lines  {} thru  {}", lines.first, lines.last)
                                     : fmt::format("Delete Line  {}", line);
    if (!prompter.askYes(
            {.title = "Are you SURE", .text = question, .defaultAnswer = Answer::No, .asked = Asked::Always}))
        return std::nullopt;
    drawing.deleteLinesAndCallouts(lines);
    return lines;
}

} // namespace torvik
