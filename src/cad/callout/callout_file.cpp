/*
 * Builds the callout file from a range of the bar list. The lines pass through a fixed sequence:
 * filters choose them, copies go into a work list, quantities are folded, lines are sorted or
 * reversed, and the column layout is settled before the rows are written. Questions to the
 * detailer come along the way, and a cancelled F question or an empty work list ends without a
 * file. The choices are changed as well as read, so some settings forced here remain afterwards.
 */
#include "cad/callout/callout_file.h"

#include <algorithm>

#include "barlist/list/call_numbers.h"
#include "barlist/list/shorthand.h"
#include "barlist/sort/sort.h"
#include "bends/catalogue/bend_code.h"
#include "cad/callout/callout_rows.h"
#include "core/doors/prompter.h"
#include "core/lines/f_column.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"

namespace torvik {
namespace {

bool isSchedule(int format) {
    return format == 2;
}

/// The sizes question of a bend schedule in the other units: I, M, B, or NUL to leave them.
char askSizes(Prompter& prompter, Units units) {
    const InputRequest request{"Bend Schedule Display Sizes Mode",
                               "Rebar Sizes, show as: I=Imperial, M=Metric, B=Both\nNow enter one of I/M/B : ",
                               units.imperial() ? "M" : "I", Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        const std::optional<std::string> answer = prompter.input(asked);
        if (!answer || isBlank(*answer)) return '\0';
        const char first = upperCase(trimNulls(*answer).front());
        if (first == 'I' || first == 'M' || first == 'B') return first;
        // Built from the first request each time, so the complaints about several wrong answers do
        // not pile up.
        asked = askedAgain(request, noneOfChoices("I, M or B", trimNulls(*answer)));
    }
}

/// Marks made by counting up sort by their number, when the detailer agrees: a varying group's "503-2" as 3.2.
void sortByMarkNumberMaybe(std::vector<CalloutWorkLine>& work, Units units, Prompter& prompter) {
    // One mark without a number rules the question out for the whole list. So do two or more marks
    // numbered 1, since the numbers then do not form a single count.
    int ones = 0;
    for (const CalloutWorkLine& item : work) {
        const std::string mark = item.line.mark.trimmed();
        const int number = mark.empty() ? 0 : gradeNumber(mark, units);
        if (number == 0) return;
        ones += number == 1;
    }
    if (ones > 1) return;
    const bool wanted = prompter.askYes(
        {"Ascending Sort by Mark Value",
         "The Marks in this list seem to have been created using the 'NN' next mark feature\n\nDo you want to "
         "sort the Marks numerically (ignoring size) Y/N: ",
         Icon::Question, Buttons::YesNo, Answer::No});
    if (!wanted) return;
    // The whole number is padded on its own, so that 3.1 sorts between 2 and 10.
    const auto key = [units](const CalloutWorkLine& item) {
        const std::string mark = item.line.mark.trimmed();
        const std::size_t dash = mark.find('-');
        // The dash splits the mark only in a varying group and with text on both sides. "503-2"
        // gives the number 3 padded to eight places, then ".2"; other marks are keyed by their
        // number alone.
        if (item.line.varyGroup != 0 && dash != std::string::npos && dash > 0 && dash + 1 < mark.size()) {
            return zeroPadded(std::to_string(gradeNumber(mark.substr(0, dash), units)), 8) + "." +
                   mark.substr(dash + 1);
        }
        return zeroPadded(std::to_string(gradeNumber(mark, units)), 8);
    };
    // Marks with equal numbers keep the order that the earlier sort gave them.
    std::ranges::stable_sort(work, {}, key);
}

} // namespace

std::string CalloutFile::text() const {
    // A line break within a note would split its row in two, and the rows would no longer meet their calls.
    const auto oneLine = [](std::string line) {
        // Each character is replaced on its own, so a CR LF pair inside a note becomes two spaces
        // and the row keeps its length.
        std::ranges::replace(line, '\r', ' ');
        std::ranges::replace(line, '\n', ' ');
        return line + "\r\n";
    };
    // The box flag comes first, then the title, the blank cells if there are some, and the rows.
    // The title line is written even when empty, so the lines after it keep their places.
    std::string out = std::string(boxes ? "1" : "0") + "\r\n" + oneLine(title);
    if (blankCells) out += oneLine(*blankCells);
    for (const Row& row : rows) out += oneLine(row.text);
    return out;
}

std::optional<CalloutFile> writeCalloutFile(CalloutChoices& choices, const CalloutSource& source) {
    const Shop& shop = source.shop;
    BarList& list = source.list;
    const int format = choices.format;
    CalloutFileLayout layout{.format = format};
    // Conversion is needed when the callout's units differ from the list's, or when the other
    // length mode is on.
    layout.convert = choices.lenImperial != source.units.imperial() || source.lengthModeOther;
    // Formats 6 and 9 fix notes, weight and boxes whatever the dialog had. This is written into
    // the caller's choices, and the layout and rows below depend on it.
    if (format == 6) {
        choices.includeNotes = true;
        choices.includeWeight = false;
        choices.drawBoxes = false;
    }
    if (format == 9) {
        choices.includeNotes = false;
        choices.includeWeight = false;
        choices.drawBoxes = false;
        if (isBlank(choices.heading)) choices.heading = "Vary Group:";
    }
    // The drawing pick is good for one callout. Each way out of this function goes through here,
    // so the flag is also cleared when no file results.
    const auto done = [&choices](auto result) {
        choices.selectBendSchedLinesOnDwg = false;
        return result;
    };
    if (isSchedule(format) && layout.convert) layout.sizesAnswer = askSizes(source.prompter, source.units);

    std::string fValue;
    // The question is asked only if the dialog set no F filter and the lines are not to be picked
    // in the drawing, since either has already narrowed the schedule.
    if (isSchedule(format) && isBlank(choices.fabValue) && !choices.selectBendSchedLinesOnDwg) {
        std::optional<std::string> first;
        bool differ = false;
        for (LineNo i = std::max(choices.startLine, 1); i <= std::min(choices.endLine, list.size()); ++i) {
            // As the detailer reads the column: an empty field of blanks is the same as one that was never written.
            const std::string f = trimUpper(lineRelOrFText(list[i], shop));
            if (!first)
                first = f;
            else if (*first != f)
                differ = true;
        }
        // Lines reading "a" and "A" count as one value, but "A" and a blank differ and bring up
        // the question. Unlike the sizes question, a blank answer here abandons the callout; "ALL"
        // leaves fValue empty, which means no filter.
        if (differ) {
            const std::optional<std::string> answer = source.prompter.input(
                {relFieldPrompt("Bend Schedule for a particular F field value?", shop),
                 relFieldPrompt("In this range of lines is more than one F field value", shop) + "\n\n" +
                     "If you want this Bend Schedule to include\n\n" +
                     relFieldPrompt("only those lines with a particular F field value,", shop) + "\n\n" +
                     relFieldPrompt("then enter that F field value below:", shop) + "\n\n",
                 "ALL"});
            if (!answer || isBlank(*answer)) {
                source.prompter.play(Sound::Beep);
                return done(std::optional<CalloutFile>{});
            }
            if (!sameText(*answer, "ALL")) fValue = trimNulls(*answer);
        }
    }
    std::optional<std::vector<LineNo>> picked;
    // No value means no restriction. A list without lines would let nothing through and end as an
    // empty callout.
    if (choices.selectBendSchedLinesOnDwg && source.pickLinesInDrawing) picked = source.pickLinesInDrawing();

    // The clamped end is stored back in the choices. The start is clamped only in the local copy.
    choices.endLine = std::min(choices.endLine, list.size());
    const LineNo first = std::max(choices.startLine, 1);
    const LineNo last = choices.endLine;
    const Units units = source.units;

    // A schedule whose bent lines all have a mark but no pieces is taken as a list of shapes.
    // Three such lines switch this on; add one bent line with 5 pieces and it is off, and the
    // three are then dropped further down for having no pieces. The count covers the whole range,
    // before the filters for picked lines and F values.
    bool marksOnly = false;
    if (isSchedule(format)) {
        int withMarkNoPieces = 0;
        int others = 0;
        for (LineNo i = first; i <= last; ++i) {
            if (!lineIsBent(list[i])) continue;
            (!isBlank(list[i].mark.raw()) && lineTotalPieces(list[i]) == 0 ? withMarkNoPieces : others)++;
        }
        marksOnly = withMarkNoPieces > 0 && others == 0;
    }

    std::vector<CalloutWorkLine> work;
    bool spliceNote = false;
    for (LineNo i = first; i <= last; ++i) {
        if (picked && std::ranges::find(*picked, i) == picked->end()) continue;
        // The first line of a condensed range gets no row of its own. If the next line tells of a
        // grouped splice, it is skipped as well and remembered for the row writer: a range from 4
        // then starts its rows at 6.
        if (format == 8 && i == first) {
            if (i + 1 <= last && contains(list[i + 1].commentExpanded.raw(), "splice has been grouped")) {
                spliceNote = true;
                ++i;
            }
            continue;
        }
        // A reference into the bar list, so assignments to line change the list itself. The copies
        // made below can be altered freely.
        BarlineRecord& line = list[i];
        const bool function = lineHasFcnCode(line) && !lineIsNote(line);
        if (function && isBlank(line.comment.raw())) continue;
        // With notes included, these lines go in ahead of the F filters and without a source line,
        // marked by 0.
        if (choices.includeNotes && (lineIsCommentOnly(line, units) || function)) {
            work.push_back({line, 0});
            continue;
        }
        if (lineIsEmpty(line, units)) {
            if (!choices.includeCommentLines) continue;
            line.code = "C";
            line.commentExpanded = std::string(50, ' ');
        }
        if (line.qty == -1) continue;
        // The activity test below sees a quantity of 1 whatever the line holds, so its own
        // quantity does not decide the outcome.
        BarlineRecord test = line;
        test.qty = 1;
        if (!isBlank(choices.fabValue)) {
            // "*" keeps lines with an empty F field; other values must match the field's text.
            const bool passes = choices.fabValue == "*" ? lineRelOrFIsEmpty(line, shop)
                                                        : sameText(lineRelOrFText(line, shop), choices.fabValue);
            if (!passes) continue;
        }
        if (isSchedule(format)) {
            if (!fValue.empty() && !sameText(lineRelOrFText(line, shop), fValue)) continue;
            if (!marksOnly && !isBlank(line.mark.raw()) && lineTotalPieces(line) == 0) continue;
        }
        const bool marksOnlyBent = marksOnly && lineIsBent(line);
        bool taken = false;
        if (marksOnlyBent || lineIsActive(test, shop)) {
            // One reason is enough: a marked line is taken through the mark box even when the box
            // for its bent or straight kind is off.
            taken = marksOnlyBent || (!isBlank(line.mark.raw()) && choices.includeMarkLines) ||
                    (lineIsBent(line) && choices.includeBentBars) || (!lineIsBent(line) && choices.includeStraightBars);
            if (taken) {
                CalloutWorkLine copy{line, i};
                if (marksOnly) copy.line.qty = 1;
                // A single special bend or filled lab field among the rebar turns the column on
                // for the whole callout.
                if (lineIsRebar(line, shop) && (isSpecialTypeCode(BendCode(line.typ)) || !isBlank(line.lab.raw()))) {
                    layout.prepColumn = true;
                }
                // The note is borrowed from the following line only if this line has none. That
                // line may lie beyond the end of the range, as long as the list has it.
                if (line.noteOnNextLine && isBlank(line.comment.raw()) && list.has(i + 1)) {
                    copy.line.comment = list[i + 1].comment;
                }
                work.push_back(copy);
            }
        }
        if (!taken && choices.includeCommentLines) {
            if (lineIsNote(line)) {
                CalloutWorkLine copy{line, i};
                copy.line.commentExpanded = padRight(rTrimNulls(line.commentExpanded.raw()), 50);
                work.push_back(copy);
            } else if (lineIsEmpty(line, units) || function) {
                // A fresh record carries over just the call number and the comment, so no size,
                // mark or quantity of the original line can appear in the row.
                BarlineRecord comment;
                comment.code = "C";
                comment.commentExpanded = std::string(50, ' ');
                comment.callNo = line.callNo;
                if (function && !isBlank(line.comment.raw())) comment.comment = line.comment;
                work.push_back({comment, i});
            }
        }
    }

    if (work.empty()) {
        if (source.typing) source.typing->giveUp();
        if (isSchedule(format)) source.prompter.tell({"Torvik Callout", "No Bent Bars For Bend Schedule"});
        return done(std::optional<CalloutFile>{});
    }
    // Done on the copies after the choosing, so the tests above saw the texts as entered and the
    // list keeps them.
    for (CalloutWorkLine& item : work) {
        item.line.comment = fractionCodes(item.line.comment.raw(), shop);
        item.line.commentExpanded = fractionCodes(item.line.commentExpanded.raw(), shop);
    }
    // Must come before ownQuantities, which reads reqColumn: once the Req column is gone, its
    // count has to go into the quantity.
    if (format == 4 && !choices.includeTimesField && shop.cad.dropEmptyReqColumn &&
        std::ranges::none_of(work, [](const CalloutWorkLine& w) { return w.line.req > 1; })) {
        layout.reqColumn = false;
    }
    // These layouts keep Req and quantity as entered. Sorting rules that out, and then the pieces
    // are folded into one quantity per line.
    const bool ownQuantities = !choices.sortLines && (format == 3 || (format == 4 && layout.reqColumn) || format == 8 ||
                                                      (format == 5 && choices.includeTimesField));
    if (!ownQuantities) {
        for (CalloutWorkLine& item : work) {
            BarlineRecord& line = item.line;
            // Comes before the total is taken, so Times that nobody asked for are out of the line
            // when its pieces are counted.
            if (!(choices.includeTimesInQty || choices.includeTimesField || (format == 2 && choices.includeWeight))) {
                line.times = 0;
            }
            if (!(format == 9 || (format == 6 && (shop.cad.calloutEntryQuantity || shop.cad.calloutShowReq)))) {
                line.qty = roundHalfEven(lineTotalPieces(line));
                if (format == 2 && choices.includeWeight) {
                    line.times = 0;
                    line.req = 0;
                } else {
                    // Times shown in their own field must not be in the quantity as well: 24
                    // pieces at Times 2 show as 12 beside the 2. The test for more than 0 also
                    // prevents a division by zero.
                    if (choices.includeTimesField && line.times > 0) {
                        line.qty = roundHalfEven(static_cast<double>(line.qty) / line.times);
                    }
                    line.req = 0;
                    // The quantity holds the Times already: counted again, the weight would double.
                    if (choices.includeTimesInQty && !choices.includeTimesField) line.times = 0;
                }
            }
            if (format == 2) {
                // The F filters have been applied by now, so the field can be emptied before
                // sorting. A quantity of 0 becomes 1, which keeps the line in the schedule with a
                // count.
                clearLineRelOrF(line);
                if (line.qty == 0) line.qty = 1;
            }
        }
    }
    if (choices.sortLines && format != 6 && format != 8) {
        std::vector<BarlineRecord> lines;
        lines.reserve(work.size());
        for (const CalloutWorkLine& item : work) lines.push_back(item.line);
        // Sorting can merge lines, so a result no longer belongs to one list line and gets source
        // 0. If the call returns false, the work list keeps its order and its sources.
        if (sortAndAccumulate(lines, SortMode::Callout, units, shop, source.prompter)) {
            work.clear();
            for (BarlineRecord& line : lines) work.push_back({line, 0});
        }
    }
    if (isSchedule(format) && choices.sortLines && work.size() > 1) sortByMarkNumberMaybe(work, units, source.prompter);
    if (isSchedule(format)) {
        // One line with both F and R dimensions is enough to separate them for the whole schedule.
        layout.separateFR = std::ranges::any_of(
            work, [](const CalloutWorkLine& w) { return w.line.dim[Dim::F] > 0 && w.line.dim[Dim::R] > 0; });
    }
    const std::string startCode = list.has(first) ? trimUpper(list[first].code.raw()) : "";
    if (calloutReverseOrderOfLines(startCode, shop) && work.size() > 1) {
        // A leading note stays on top: note, A, B, C becomes note, C, B, A.
        const auto from = lineIsNote(work.front().line) ? work.begin() + 1 : work.begin();
        std::reverse(from, work.end());
    }

    layout.withHeading = format != 6 && format != 8 && format != 9 && !isBlank(choices.heading);
    layout.lineNumbers = format == 5 && shop.cad.scheduleLineNumbers;
    layout.ownColumns = format == 6 || format == 8 || format == 9 ? 1 : calloutOwnColumnCount(layout, choices);
    // Cell numbers count from 0, so each added cell takes the present count as its index. With 5
    // own columns, the note is cell 5, the weight cell 6, and line numbers bring the total to 8.
    // The order of the additions therefore fixes the order of the cells.
    layout.columns = layout.ownColumns;
    if (format != 6 && format != 8 && format != 9) {
        if (choices.includeNotes) layout.noteCell = layout.columns++;
        if (choices.includeWeight) layout.weightCell = layout.columns++;
        if (layout.lineNumbers) ++layout.columns;
    }

    // The layout has to be complete here, because the rows are written from it.
    CalloutFile file = writeCalloutRows(choices, source, layout, work, spliceNote);
    file.pickedLines = picked;
    return done(std::optional<CalloutFile>{std::move(file)});
}

} // namespace torvik
