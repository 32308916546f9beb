/*
 * Carries values from one bar line to another. One path gives a single column as text, another
 * fills a new line's fields from the nearest bar above, and a third turns the line being edited
 * into a copy of its neighbour. The second changes the list itself, and may first ask for a
 * preference when notes or empty lines stand between; the third changes only the edit's own
 * record.
 */
#include "barlist/edit/line_above.h"

#include "barlist/edit/edit_context.h"
#include "barlist/edit/line_commands.h"
#include "core/lines/f_column.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/settings/preferences.h"

#include <fmt/core.h>

namespace torvik {
namespace {

/// The grid's own form would lose the quarters of a bar of 100 feet.
std::string exactLengthText(Length length, Units units) {
    if (length <= 0) return "";
    if (units.metric()) return std::to_string(length);
    // The last digit is the quarters of an inch, written even when 0: 602 quarters are 12 feet, 6
    // inches and 2 quarters, so 12-062.
    return fmt::format("{}-{:02}{}", length / quartersPerFoot, length % quartersPerFoot / quartersPerInch,
                       length % quartersPerInch);
}

void askWhetherCommentsStopCopying(Workstation& workstation) {
    Prompter& prompter = workstation.prompter;
    prompter.play(Sound::Beep);
    const bool stop = prompter.askYes(
        {"Copy Fields from prior barline",
         "Torvik can copy fields such as EP, F or REL, RQ, X (Times) from the most recently entered barline to the new "
         "upcoming barline.\n\nHowever, there are comment and/or blank line(s) between the upcoming barline and the "
         "most recently entered barline.\n\n\nDo you want to set the Quenra Preference on line 581 so that an "
         "intervening comment line will TURN OFF the copying of fields from barlines above?",
         Icon::None, Buttons::YesNo, Answer::No});
    storePreference(workstation, &Settings::copyStopsAtComment, stop);
    prompter.tell({"Setup Preference 581 has just been set for you",
                   stop ? "Quenra Setup Preference on line 581 has just been set for you to: Y"
                        : "The Quenra Setup Preference on line 581 has just been set for you to: N"});
}

} // namespace

std::optional<std::string> lineColumnText(const BarlineRecord& line, Field field, Units units, const Shop& shop) {
    if (const auto dim = dimOf(field)) return exactLengthText(line.dim[*dim], units);
    switch (field) {
    case Field::Fab: return trimNulls(lineRelOrFText(line, shop));
    case Field::Labour: return line.lab.trimmed();
    case Field::Coating: return line.ep.trimmed();
    case Field::Times: return std::to_string(line.times);
    case Field::Req: return std::to_string(line.req);
    case Field::Code: return lineHasFcnCode(line) ? functionCodeText(functionCodeOf(line)) : line.detLabel.trimmed();
    case Field::Qty: return std::to_string(line.qty);
    case Field::Size: return line.szGr.trimmed();
    case Field::TagLen: return exactLengthText(line.tagLen, units);
    case Field::CutLen: return exactLengthText(line.cutLen, units);
    case Field::Mark: return line.mark.trimmed();
    case Field::Type: return line.typ.trimmed();
    case Field::Note: return line.comment.trimmed();
    // Nothing is not the same as an empty text, which comes from a field that can be repeated but
    // holds no value.
    default: return std::nullopt;
    }
}

void copyFieldsFromLineAbove(LineNo line, EditContext& context) {
    BarList& list = context.list;
    const Settings& settings = context.shop.settings;
    LineNo above = line - 1;
    while (above >= 1 && (lineIsNote(list[above]) || lineIsEmpty(list[above], context.units()))) --above;
    // This is 0 when the line is the first, or has only notes and empty lines above it.
    if (above < 1) return;

    if (above < line - 1) {
        if (isBlank(preferenceText(context.shop, &Settings::copyStopsAtComment)))
            askWhetherCommentsStopCopying(context.workstation);
        // Read after the question and through a reference, so an answer stored in these settings
        // counts at once. Stopping here leaves out the coating and F column too.
        if (settings.copyStopsAtComment) return;
    }
    const BarlineRecord& source = list[above];
    BarlineRecord& target = list[line];
    target.ep = source.ep;
    target.fab = source.fab;
    target.fColumnRelease = source.fColumnRelease;
    // A line with this code keeps its own multipliers, whatever the two settings below say.
    if (functionCodeOf(target) == FunctionCode::Rang) return;
    if (settings.copyReqFromAbove) target.req = source.req;
    if (settings.copyTimesFromAbove) target.times = source.times;
}

bool copyNeighbourLine(CellEdit& edit, std::string_view word, const BarList& list) {
    // 0 stands for any other word; lines count from 1, so none has it.
    const LineNo source = sameText(word, "LL") ? edit.number - 1 : sameText(word, "NL") ? edit.number + 1 : 0;
    if (!list.has(source)) return false;
    edit.line = list[source];
    // The copied record brings its source's number along, so the edited line's own is put back.
    edit.line.line = edit.number;
    lineDrawingLinksClear(edit.line, false);
    return true;
}

} // namespace torvik
