#include "barlist/edit/row_leave.h"

#include "barlist/check/same_mark.h"
#include "barlist/edit/long_bar_split.h"
#include "barlist/functions/arc_split.h"
#include "barlist/functions/function_group.h"
#include "barlist/list/call_numbers.h"
#include "barlist/marks/mark_conflicts.h"
#include "barlist/marks/next_mark.h"
#include "bends/catalogue/bent_bar_width.h"
#include "bends/entry/arc_bars.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/rounding.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace torvik {
namespace {

/// A line typed into the middle of a callout joins it. A mark without pieces only defines a shape, and gets no call.
void giveCallNumber(LineNo number, EditContext& context) {
    BarList& list = context.list;
    BarlineRecord& line = list[number];
    if (line.callNo != 0 || lineInFunctionGroup(line)) return;
    if (number > 1 && number < list.size() && list[number - 1].callNo >= 1 &&
        list[number - 1].callNo == list[number + 1].callNo) {
        line.callNo = list[number - 1].callNo;
        line.functionGroup = list[number - 1].functionGroup;
        context.pending.changedCallNo = line.callNo;
    } else if (!lineIsEmpty(line, context.units()) && (line.mark.blank() || lineTotalPieces(line) != 0)) {
        line.callNo = callNoAfter(callNoHigh(list));
    }
}

void checkMarkAgainstSize(LineNo number, EditContext& context) {
    if (markMatchesSize(context.list[number], context.units(), context.shop)) return;
    const std::string text = fmt::format(
        "WARNING: Mark does Not Match the Size on Line {}!!\n\nDo you want to Turn Mark Checking Off?", number);
    if (context.prompter.askYes({"Mark does not match size", text, Icon::None, Buttons::YesNo, Answer::No}))
        context.shop.settings.markChecking = false;
}

void takeAwayDisputedMark(LineNo number, const std::string& mark, EditContext& context) {
    if (mark.empty() || !sameText(context.list[number].mark, mark)) return;
    context.prompter.playErrorSound();
    if (context.shop.settings.markConsistency) demandNewMark(mark, number, context.prompter);
    context.list[number].mark = "changeme";
}

void offerNextMark(LineNo number, EditContext& context) {
    BarList& list = context.list;
    if (functionCodeOf(list[1]) == FunctionCode::Rang) return;
    if (!context.shop.settings.sameBarDifferentMarks && !list[number].mark.blank()) return;
    const bool marked = nextMarkAssign(list, number, context.markHabits, context.release, context.units(), context.shop,
                                       context.prompter);
    if (marked && list[number].calloutOnDrawing) context.pending.changedCallNo = list[number].callNo;
}

void checkWidth(LineNo number, EditContext& context) {
    const BarlineRecord& line = context.list[number];
    const Units units = context.units();
    const Length quarters = bentBarWidth(line, units, context.shop);
    if (quarters > context.shop.settings.maxBentWidth)
        warnOfLine(number, tooWideText(line, quartersToLen(quarters, units), units, context.shop), context.prompter);
}

bool replaceByPieces(LineNo number, std::vector<BarlineRecord> pieces, EditContext& context) {
    if (pieces.empty()) return false;
    context.list.replaceRange(number, number, std::move(pieces));
    context.contents.edited = true;
    return true;
}

void offerToRedoCallouts(const std::string& mark, const std::set<int>& callNos, EditContext& context) {
    if (callNos.empty()) return;
    const bool wanted = context.prompter.askYes(
        {fmt::format("Mark = {} Change Matching Mark Callouts on Drawing?", mark),
         fmt::format("Mark = {}\n\nThere are {} (non-detailing format) Callouts on the Drawing with this Mark\n\n"
                     "Do you want to Re-generate all of these cad Drawing text callouts?\n\n",
                     mark, callNos.size()),
         Icon::None});
    if (!wanted || !context.drawing.offers(DrawingCommand::RegenerateCallouts)) return;
    for (const int callNo : callNos) context.drawing.redoCallout(callNo, 0, 0);
}

/// The detailing callouts of the lines that took the mark's bar show it at once: each of their rows, the line's own
/// count and mark (and with some settings its size and length), is rewritten where it stands. The other callouts are
/// offered to be drawn again.
void redoCalloutsOfMark(LineNo number, int redoneCallNo, EditContext& context) {
    const std::string mark = context.list[number].mark.trimmed();
    if (mark.empty()) return;
    for (const int callNo : detailingCalloutsOfMark(context.contents, number, redoneCallNo))
        context.drawing.redoCallout(callNo, 0, 0);
    offerToRedoCallouts(mark, otherCalloutsOfMark(context.contents, number, redoneCallNo), context);
}

/// A type 9 bar shipped straight, or an arc split in place into pieces, is another bar: its callout, which shows the
/// whole arc, is drawn again, and the other lines of its mark are held to it as to an edit, their callouts offered to
/// be drawn again once they have taken it. A line of the mark that held the whole arc, `whole`, takes as many pieces
/// for each of its bars as the split line did: the split made `piecesOfEach` of each bar of the line.
void holdMarkToItsNewBar(LineNo number, const BarlineRecord& whole, int piecesOfEach, EditContext& context) {
    BarList& list = context.list;
    std::vector<LineNo> wholeArcs;
    for (const LineNo other : list.linesWithMark(whole.mark)) {
        if (other != number && list[other] == barInPlaceOf(whole, list[other])) wholeArcs.push_back(other);
    }
    const int callNo = list[number].callNo;
    if (list[number].calloutOnDrawing) context.pending.changedCallNo = callNo;
    keepMarkConsistent(number, context);
    if (!std::exchange(context.pending.matchingMarkChanged, false)) return;
    for (const LineNo other : wholeArcs) list[other].qty = narrowToInt32(std::int64_t{list[other].qty} * piecesOfEach);
    redoCalloutsOfMark(number, callNo, context);
}

/// A hoop made a ring of stock-length arcs is another bar too, of several lines, which take the hoop's place in the
/// list and in its callout. The other lines of its mark are asked to take it as after an edit: on Yes each of them
/// becomes the ring of its own hoops, in its own place and callout; on No the ring's bars are a mark still to be
/// given. Cancel leaves the hoop as it was.
void putRingInPlace(LineNo number, std::span<const BarlineRecord> ringOfOne, EditContext& context) {
    BarList& list = context.list;
    const BarlineRecord hoop = list[number];
    // Each hoop's line gives way to the lines of its ring, which must fit in the list before anything changes.
    const auto roomForRings = [&](std::size_t rings) {
        return hasRoomForMoreLines(list, static_cast<std::int64_t>(rings) * (std::ssize(ringOfOne) - 1));
    };
    const std::string ringCode = functionCodeText(FunctionCode::Dnut);
    if (!roomForRings(1)) return refuseFunctionLines(ringCode, noRoomForMoreLines, context.prompter);
    std::vector<BarlineRecord> ofMark;
    for (const LineNo other : list.linesWithMark(hoop.mark)) ofMark.push_back(list[other]);

    const std::set<int> otherCallNos =
        hoop.mark.blank() ? std::set<int>{} : otherCalloutsOfMark(context.contents, number, hoop.callNo);
    const std::set<int> detailingCallNos =
        hoop.mark.blank() ? std::set<int>{} : detailingCalloutsOfMark(context.contents, number, hoop.callNo);
    const std::optional<std::vector<LineNo>> others =
        applyToMatchingMarksOrGiveUp(list.linesToChange(), number, context.units(), context.shop, context.prompter);
    if (!others) return;
    if (!roomForRings(others->size() + 1)) {
        // A Yes has given the other lines the hoop's data: they are put back as they were.
        for (const BarlineRecord& line : ofMark) list[line.line] = line;
        return refuseFunctionLines(ringCode, noRoomForMoreLines, context.prompter);
    }
    // A mark still to be given, as a No or an earlier one has left it, is the ring's bars' too.
    const bool markToGive = sameText(list[number].mark, renamedMark);

    std::vector<LineNo> hoops = *others;
    hoops.push_back(number);
    // From the last, so that the lines still to be replaced keep their numbers.
    std::ranges::sort(hoops, std::greater{});
    for (const LineNo at : hoops) {
        const BarlineRecord& place = list[at];
        std::vector<BarlineRecord> lines = ringOf(ringOfOne, place);
        for (BarlineRecord& line : lines) {
            line.callNo = place.callNo;
            line.calloutOnDrawing = place.calloutOnDrawing;
            line.functionGroup = place.functionGroup;
            if (at == number && markToGive && !lineIsNote(line)) line.mark = place.mark;
        }
        list.replaceRange(at, at, std::move(lines));
    }
    context.contents.edited = true;
    if (context.shop.cad.bendScheduleReminder) context.contents.bentMarksChanged = true;

    if (isCalloutOnDrawing(list, hoop.callNo)) {
        if (context.pending.changedCallNo == hoop.callNo) context.pending.changedCallNo = 0;
        context.drawing.redoCallout(hoop.callNo, 0, 0);
    }
    if (others->empty()) return;
    for (const int callNo : detailingCallNos) context.drawing.redoCallout(callNo, 0, 0);
    offerToRedoCallouts(hoop.mark.trimmed(), otherCallNos, context);
}

} // namespace

void runRowLeaveChecks(LineNo number, EditContext& context) {
    const std::string disputedMark = std::exchange(context.pending.disputedMark, "");
    BarList& list = context.list;
    if (!list.has(number)) return;

    giveCallNumber(number, context);
    checkMarkAgainstSize(number, context);
    if (std::vector pieces = longStraightBarMaybeSplit(number, context); !pieces.empty()) {
        const LineNo last = number + countOf(pieces) - 1;
        replaceByPieces(number, std::move(pieces), context);
        // The drawing names the pieces by their marks as the list does.
        const int callNo = list[number].callNo;
        if (markSplitPieces(number, last, context) && isCalloutOnDrawing(list, callNo)) {
            if (context.pending.changedCallNo == callNo) context.pending.changedCallNo = 0;
            context.drawing.redoCallout(callNo, 0, number);
        }
        return;
    }
    // What a check gives the line on the detailer's word, a longer hook or a worked out O, is the mark's too.
    if (checkBarLine(list[number], number, false, context.units(), context.shop, context.checkSwitches,
                     context.prompter))
        keepMarkConsistent(number, context);
    takeAwayDisputedMark(number, disputedMark, context);
    offerNextMark(number, context);
    if (shipArcBarHoldingItsMark(number, fmt::format("LINE {}: ", number), true, context)) return;
    checkWidth(number, context);
    redoCalloutsOnLeaving(number, context);
}

bool shipArcBarHoldingItsMark(LineNo number, const std::string& label, bool ringAllowed, EditContext& context) {
    BarList& list = context.list;
    const BarlineRecord whole = list[number];
    const ArcBarSplit split = offerArcShipping(list[number], label, ringAllowed, context);
    if (!split.ringOfOne.empty()) {
        putRingInPlace(number, split.ringOfOne, context);
        return true;
    }
    if (lineIsBent(whole) && !lineIsBent(list[number])) {
        holdMarkToItsNewBar(number, whole, 1, context);
    } else if (split.piecesOfEach > 0) {
        // Split in place: the line is now one of the pieces, its count the pieces of all its bars.
        holdMarkToItsNewBar(number, whole, split.piecesOfEach, context);
    }
    return false;
}

void keepMarkConsistent(LineNo number, EditContext& context) {
    if (context.shop.cad.bendScheduleReminder) context.contents.bentMarksChanged = true;
    const BarList& list = context.list;
    // Only a mark that other lines carry can make them change.
    if (std::ranges::all_of(list.linesWithMark(list[number].mark), [number](LineNo line) { return line == number; }))
        return;
    if (!applyToMatchingMarks(context.list.linesToChange(), number, context.units(), context.shop, context.prompter)
             .empty())
        context.pending.matchingMarkChanged = true;
}

void redoCalloutsOnLeaving(LineNo number, EditContext& context) {
    const int callNo = std::exchange(context.pending.changedCallNo, 0);
    const int functionCallNo = std::exchange(context.pending.changedFunctionCallNo, 0);
    const bool markChanged = std::exchange(context.pending.matchingMarkChanged, false);
    if (functionCallNo > 0 || isCalloutOnDrawing(context.list, callNo))
        context.drawing.redoCallout(callNo, functionCallNo, number);
    // A straight bar's callouts show its length as a bent bar's show its legs.
    if (markChanged && context.list.has(number))
        redoCalloutsOfMark(number, functionCallNo > 0 ? functionCallNo : callNo, context);
}

ArcBarSplit offerArcShipping(BarlineRecord& line, const std::string& label, bool ringAllowed, EditContext& context) {
    if (!context.shop.settings.type9ArcSplit) type9ShipStraightAsk(line, label, context.units(), context.prompter);
    return arcBarSplit(line, label, ringAllowed, context.release, context.units(), context.shop, context.prompter);
}

std::string tooWideText(const BarlineRecord& line, Length width, Units units, const Shop& shop) {
    return fmt::format("Type {}, Mark {} May be too wide, width = {}", line.typ.trimmed(), line.mark.trimmed(),
                       lenText(width, units, shop));
}

void warnOfLine(LineNo number, const std::string& text, Prompter& prompter) {
    prompter.playErrorSound();
    prompter.tell({fmt::format("Line  {} WARNING!", number), text, Icon::Warning});
}

} // namespace torvik
