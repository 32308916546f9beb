#include "barlist/list/call_numbers.h"
#include "barlist/list/cell_text.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/drafting.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/bentbar/bend_path.h"
#include "cad/bentbar/bent_bar.h"
#include "cad/callout/callout_choices.h"
#include "cad/callout/callout_file.h"
#include "cad/callout/callout_inserter.h"
#include "cad/callout/callout_text.h"
#include "cad/calls/call_erase.h"
#include "cad/calls/call_index.h"
#include "cad/release/release_drawing_link.h"
#include "cad/session/drawing_session.h"
#include "core/doors/prompter.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"
#include "core/workstation.h"

// Drawing a callout again where it stands, after its lines or its units change.
namespace torvik {
namespace {

constexpr int detailingFormat = 6;

} // namespace

void ReleaseDrawingLink::redoCallout(int callNo, int functionCallNo, LineNo line) {
    if (!session_.drawing()) return;
    const int call = functionCallNo != 0 ? functionCallNo : callNo;
    if (call < 1 || !isCalloutOnDrawing(contents_.list, call)) return;
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
    redrawCall(drafting, call, line, false);
}

void ReleaseDrawingLink::switchCalloutUnits(UnitView view) {
    lengthModeOther_ = view.reversedLengths;
    if (!session_.drawing()) return;
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
    const int last = static_cast<int>(contents_.companions.callRecords.size());
    for (int callNo = 1; callNo <= last; ++callNo) {
        if (!isCalloutOnDrawing(contents_.list, callNo)) continue;
        redrawCall(drafting, callNo, 0, false);
    }
}

void ReleaseDrawingLink::redrawCall(Drafting& drafting, int callNo, LineNo edited, bool perLine) {
    const Shop& shop = workstation_.shop;
    BarList& list = contents_.list;
    const std::optional<LineRange> lines = linesOfCallout(list, callNo);
    if (!lines) return; // a call that no line carries any more is not drawn
    CallRecord record = contents_.companions.call(callNo);
    if (record.calloutFormat == 0) return;
    if (record.calloutFormat == drawnBarFormat && lines->first == lines->last) {
        redrawBentBar(drafting, callNo, lines->first);
        return;
    }
    // A drawn bar whose call now holds several lines, a hoop made a ring of arcs, is no one bar to draw: its bar, its
    // markers and its label give way to a callout of those lines at the bar's place, in the format that a new callout
    // starts from.
    if (record.calloutFormat == drawnBarFormat) {
        eraseCallEntities(drafting.drawing, drafting.calls, callNo);
        CalloutChoices detailing;
        setUpCalloutFormat(detailing, detailingFormat, shop.cad);
        storeCalloutChoices(record, detailing, false);
    }
    CalloutChoices& c = choices_;
    if (unitsSetFor_ != releaseKey()) {
        c.lenImperial = contents_.units().imperial();
        unitsSetFor_ = releaseKey();
    }

    // A detailing callout whose line texts can be rewritten where they stand.
    const auto rewrite = [&](LineNo line) {
        if (!list.has(line) || record.calloutFormat != 6) return false;
        const Handle handle = list[line].cadEntityHandle.trimmed();
        if (handle.empty() || !(shop.cad.calloutEntryQuantity || shop.cad.calloutShowReq)) return false;
        if (!drafting.drawing.find(handle)) return false;
        c.includeNotes = record.includeNotes;
        c.includeTimesField = record.includeTimesField;
        const CalloutTextOptions options{.includeNotes = c.includeNotes,
                                         .includeCommentLines = lineIsNote(list[line]) || c.includeCommentLines,
                                         .includeTimesField = c.includeTimesField,
                                         .convert = lengthModeOther_};
        drafting.drawing.setText(handle, calloutLineTextRedo(list[line], 1, options, calloutLinesHaveNoRq(list, line),
                                                             calloutQtyWidth(list, line), contents_.units(), shop));
        return true;
    };
    // A change to every line of a detailing callout (a mark prefix, a replaced text) rewrites each line where it
    // stands; should one of them not be there to rewrite, the whole callout is drawn again.
    if (perLine || (edited == 0 && record.calloutFormat == 6)) {
        bool all = true;
        for (LineNo line = lines->first; line <= lines->last; ++line) {
            if (!lineIsNote(list[line]) || record.includeCommentLines) all = rewrite(line) && all;
        }
        if (all) return;
    }
    if (edited > 0 && rewrite(edited)) return;

    if (record.drawBoxes) {
        const Handle text = record.textHandle.trimmed();
        if (const std::optional<Entity> entity = text.empty() ? std::nullopt : drafting.drawing.find(text)) {
            if (const auto* shape = std::get_if<TextShape>(&entity->shape)) {
                if (shape->at.x > 0) record.calloutX = shape->at.x + record.textOffsetX;
                if (shape->at.y > 0) record.calloutY = shape->at.y + record.textOffsetY;
            }
        }
    }
    record.textHandle = std::string_view();
    eraseCallouts(drafting, *lines, true, false, true, true);
    contents_.companions.call(callNo) = record;

    c.startLine = lines->first;
    c.endLine = lines->last;
    takeCalloutChoices(c, record);
    // Drawn again with all of its lines and its own call number, whatever the last dialog filtered.
    c.documentationOnly = false;
    c.fabValue.clear();
    c.selectBendSchedLinesOnDwg = false;
    const std::optional<CalloutFile> file = writeCalloutFile(c, calloutSource());
    if (file) {
        insertTextCallout({.drafting = drafting,
                           .companions = contents_.companions,
                           .list = list,
                           .choices = c,
                           .shop = shop,
                           .units = contents_.units(),
                           .at = {record.calloutX, record.calloutY},
                           .newPickPt = false,
                           .zoomIt = false,
                           .minimumWidth = record.calloutWidth,
                           .adjust = false},
                          *file);
    }
    const CallRecord& drawnNow = contents_.companions.call(callNo);
    record.textHandle = drawnNow.textHandle;
    record.textOffsetX = drawnNow.textOffsetX;
    record.textOffsetY = drawnNow.textOffsetY;
    contents_.companions.call(callNo) = record;
}

/// A bar drawn to scale is drawn again where it stood, in its own view and at its own angle, with its label.
void ReleaseDrawingLink::redrawBentBar(Drafting& drafting, int callNo, LineNo lineNo) {
    const Shop& shop = workstation_.shop;
    Prompter& prompter = workstation_.prompter;
    const Units units = contents_.units();
    BarlineRecord& line = contents_.list[lineNo];
    const std::optional<BendPath> path = bentBarGeometryText(line, units, shop);
    if (!path) {
        prompter.playErrorSound();
        prompter.tell({"Bend type can not be drawn",
                       "Bend Type " + line.typ.trimmed() + "\n\nThis particular Bend type can not be drawn!",
                       Icon::Warning});
        return;
    }
    const BarView view = storedBarView(contents_.companions, line);
    const std::optional<PreparedBar> prepared = prepareBentBar(line, *path, view, units, shop);
    if (!prepared) return prompter.playErrorSound();
    // The bar, its markers and its label all go: what is drawn again takes their place.
    eraseCallEntities(drafting.drawing, drafting.calls, callNo);
    redrawRecordedBar(drafting, contents_.companions, line, *prepared, view, choices_, units, shop);
    prompter.play(Sound::Beep);
}

} // namespace torvik
