#include "cad/release/release_drawing_link.h"

#include "barlist/edit/function_structure.h"
#include "barlist/list/release_contents.h"
#include "cad/calls/call_erase.h"
#include "cad/detailers/panel_detailer.h"
#include "cad/detailers/panel_measure.h"
#include "cad/runs/structure_engine.h"
#include "cad/runs/structure_outline.h"
#include "cad/session/drawing_session.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

// Drawing a function line's structure: its outline, its bars and their run labels, and drawing it again.
namespace torvik {
namespace {

/// What a call drew of its structure before goes, bars, labels and outline; its callout stays, and so does the
/// outline that the bars are laid over again.
void eraseDrawnBars(Drafting& drafting, int callNo, const Handle& outline) {
    eraseCallEntities(drafting.drawing, drafting.calls, callNo, {.part = CallErase::Part::Bars, .keep = outline});
}

} // namespace

void ReleaseDrawingLink::redrawStructure(LineNo functionLine) {
    const BarlineRecord line = contents_.list[functionLine];
    const int callNo = line.callNo;
    CallRecord record = contents_.companions.call(callNo);
    const Handle outline = record.outlineHandle.trimmed();
    // An outline that the detailer drew, such as a range's, stays as it is; only one drawn here is drawn again.
    const bool outlineDrawnHere = record.outlineFromPick;
    bool hadBars = false;
    {
        // The bars go, and the callout's texts with them, to be drawn again from the record.
        CallIndex& calls = callIndex();
        for (const CallIndex::Link& link : calls.linksOf(callNo))
            if (!link.linkFlag && !(!outline.empty() && sameText(link.handle, outline))) hadBars = true;
        eraseCallEntities(drawing(), calls, callNo, {.keep = outlineDrawnHere ? Handle{} : outline});
        if (outlineDrawnHere && !outline.empty() && drawing().find(outline)) drawing().erase(outline);
    }
    std::optional<std::string> drawn = outline;
    if (outlineDrawnHere) {
        record.outlineHandle = "";
        contents_.companions.call(callNo) = record;
        drawn = drawStructureOutline(line, {.at = {record.referenceX, record.referenceY},
                                            .rotation = record.pickedVertex,
                                            .lenSideIs0To89Degrees = record.pickedRectangleIndex == -1});
    }
    if (!drawn || drawn->empty() || !drawing().find(*drawn))
        throw Error("The structure of call " + std::to_string(callNo), "it could not be drawn again");
    contents_.companions.call(callNo).outlineHandle = *drawn;
    if (hadBars) {
        // A range lays its bars again over the outline as it now is, and so makes its lines again.
        StructureBars bars = drawStructureBars(functionLine, *drawn);
        insertDrawnBars(functionLine, std::move(bars.lines), contents_, workstation_, *this);
    }
    redoCallout(callNo, callNo, functionLine);
}

bool ReleaseDrawingLink::layOutInputs(BarlineRecord& functionLine, const PickedShape& outline) {
    return proposeStructureInputs(functionLine, outline, contents_.units());
}

void ReleaseDrawingLink::panlInitFromPolyline(BarlineRecord& panel, const PickedShape& outline) {
    const std::string report =
        torvik::panlInitFromPolyline(panel, drawing(), outline.handle, contents_.units(), workstation_.shop);
    workstation_.prompter.tell({"", report});
}

std::optional<std::string> ReleaseDrawingLink::drawStructureOutline(const BarlineRecord& functionLine,
                                                                    const OutlinePlacement& placement) {
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
    eraseDrawnBars(drafting, functionLine.callNo, "");
    return torvik::drawStructureOutline(
        drafting, functionLine, {placement.at, placement.rotation, placement.lenSideIs0To89Degrees}, contents_.units());
}

StructureBars ReleaseDrawingLink::drawStructureBars(LineNo functionLine, std::string_view outlineHandle) {
    const ScreenAside aside(*this);
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
    const BarlineRecord& line = contents_.list[functionLine];
    eraseDrawnBars(drafting, line.callNo, Handle(outlineHandle));
    const CallRecord& call = contents_.companions.call(line.callNo);
    std::vector<BarlineRecord> generated;
    for (LineNo next = functionLine + 1;
         line.functionGroup > 0 && contents_.list.has(next) && contents_.list[next].functionGroup == line.functionGroup;
         ++next)
        generated.push_back(contents_.list[next]);
    Prompter& prompter = workstation_.prompter;
    const auto corners = [&prompter] {
        const std::optional<std::string> answer = prompter.input({"", cornerBarsQuestion(), "15"});
        return answer ? integerFromText(*answer) : 0;
    };
    return structureBarEngine({drafting, contents_.release, contents_.units(), workstation_.shop, corners, &runLabels_},
                              Handle(outlineHandle), line, call, generated);
}

// A range's stock lengths stand as they were laid.
void ReleaseDrawingLink::finishStructureBars(LineNo, std::vector<BarlineRecord>& bars) {
    if (runLabels_.records.empty() || !session_.drawing()) {
        runLabels_ = {};
        for (BarlineRecord& bar : bars) bar.k9 = 0;
        return;
    }
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
    rangBentLabelsDraw(drafting, runLabels_, bars, contents_.units(), workstation_.shop);
}

} // namespace torvik
