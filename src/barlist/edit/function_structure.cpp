/*
 * Carries out the structure asked for along with a size: proposes inputs from a picked shape,
 * settles the outline in the drawing, and lays bars on it that then go into the list.
 * proposeInputs comes before the detailer's answers, structureAskedAgain and drawStructure after
 * them. The line must stand in the list with its call number before drawStructure runs, because
 * the call's record keeps the outline's handle and placement under that number. Later answers read
 * that record to lay the bars again.
 */
#include "barlist/edit/function_structure.h"

#include "barlist/edit/drawing_picks.h"
#include "barlist/functions/marks/auto_marks.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

/// Where Torvik's own outline takes the place of a picked one; nothing when the picked entity stays the structure.
std::optional<OutlinePlacement> placementOfPicked(FunctionCode code, const FunctionStructure& structure) {
    const PickedShape& shape = *structure.picked;
    // For these two codes the picked entity itself stays the structure. Otherwise a circle is
    // replaced just for Circ, and a polyline for the codes other than Circ.
    if (code == FunctionCode::Mesh || code == FunctionCode::Rang) return std::nullopt;
    if (code == FunctionCode::Circ) {
        if (shape.kind != PickedShape::Kind::Circle) return std::nullopt;
        return OutlinePlacement{shape.center, 0, structure.lenSideIs0To89Degrees};
    }
    if (shape.kind != PickedShape::Kind::LwPolyline) return std::nullopt;
    return OutlinePlacement{shape.lowestVertex, shape.lowestEdgeAngle, structure.lenSideIs0To89Degrees};
}

std::optional<std::string> drawOutline(const BarlineRecord& line, const OutlinePlacement& placement,
                                       EditContext& context) {
    auto handle = context.drawing.drawStructureOutline(line, placement);
    if (!handle) return std::nullopt;
    CallRecord& call = context.contents.companions.call(line.callNo);
    // Marks an outline drawn here, even at a placement where no entity was picked; outlineAgain
    // redraws it because of this.
    call.outlineFromPick = true;
    call.referenceX = placement.at.x;
    call.referenceY = placement.at.y;
    // This field holds the rotation, and the next one holds the side flag as -1 for true and 0 for
    // false. outlineAgain reads both back on the same terms.
    call.pickedVertex = placement.rotation;
    call.pickedRectangleIndex = placement.lenSideIs0To89Degrees ? -1 : 0;
    return handle;
}

/// The handle of the entity that is the structure from now on.
std::string adoptPickedOutline(const BarlineRecord& line, const FunctionStructure& structure, EditContext& context) {
    context.contents.companions.call(line.callNo).keepPickedOutline = true;
    const auto placement = placementOfPicked(functionCodeOf(line), structure);
    const auto redrawn = placement ? drawOutline(line, *placement, context) : std::nullopt;
    // Without a replacement, whether none was due or the drawing gave none, the picked entity
    // stays. It is erased just after its replacement exists.
    if (!redrawn) return structure.picked->handle;
    context.drawing.eraseShape(*structure.picked);
    return *redrawn;
}

int drawBars(LineNo number, const std::string& outline, EditContext& context) {
    CallRecord& call = context.contents.companions.call(context.list[number].callNo);
    // structureAskedAgain tests these two fields. The handle is stored on each run, since a
    // redrawn outline can have another one.
    call.outlineIsPicked = true;
    call.outlineHandle = outline;

    const StructureBars bars = context.drawing.drawStructureBars(number, outline);
    const int added = insertDrawnBars(number, bars.lines, context.contents, context.workstation, context.drawing);
    if (!isBlank(bars.runSummary)) {
        context.prompter.playNoticeSound();
        context.prompter.tell({"", bars.runSummary});
    }
    return added;
}

/// The outline that the bars of a call were laid on before: drawn again from the answers where Torvik drew it, so
/// that it keeps to them, and as it stands where the detailer picked it.
std::optional<std::string> outlineAgain(const BarlineRecord& line, EditContext& context) {
    const CallRecord call = context.contents.companions.call(line.callNo);
    if (!call.outlineFromPick) return call.outlineHandle.trimmed();
    return drawOutline(line, {{call.referenceX, call.referenceY}, call.pickedVertex, call.pickedRectangleIndex == -1},
                       context);
}

} // namespace

FunctionStructure structureAskedAgain(const BarlineRecord& line, const FunctionStructure& asked,
                                      const DrawingCompanions& companions) {
    FunctionStructure structure = asked;
    // What was asked for this time goes before the outline on record.
    if (asked.suffix != StructureSuffix::None || asked.picked || asked.placement) return structure;
    if (fcnIndexIsElement(functionCodeOf(line))) return structure;
    const CallRecord* call = line.callNo > 0 ? companions.findCall(line.callNo) : nullptr;
    structure.again = call && call->outlineIsPicked && !call->outlineHandle.blank();
    return structure;
}

int insertDrawnBars(LineNo number, std::vector<BarlineRecord> bars, ReleaseContents& contents, Workstation& workstation,
                    DrawingLink& drawing) {
    // An empty result, or a first bar with neither size nor note, leaves the list and the old bars
    // as they are.
    if (bars.empty() || (bars.front().szGr.blank() && !lineIsNote(bars.front()))) return 0;
    const int made = countOf(bars);
    BarList& list = contents.list;
    // Marking comes first, so that finishStructureBars gets the bars as marked.
    fcnLinesAutoMark(bars, {list.lines(), number, {}}, contents.release, contents.units(), workstation.shop,
                     workstation.prompter);
    drawing.finishStructureBars(number, bars);
    BarlineRecord& head = list[number];
    if (head.functionGroup == 0) head.functionGroup = narrowToInt16(highestFunctionGroup(list.lines()) + 1);
    for (BarlineRecord& bar : bars) {
        bar.callNo = head.callNo;
        bar.functionGroup = head.functionGroup;
    }
    LineNo oldLast = number;
    while (list.has(oldLast + 1) && list[oldLast + 1].functionGroup == head.functionGroup) ++oldLast;
    list.replaceRange(number + 1, oldLast, std::move(bars));
    return made;
}

void proposeInputs(BarlineRecord& line, FunctionStructure& structure, EditContext& context) {
    if (!structure.picked) return;
    // The side flag from layOutInputs is kept in the structure for drawOutline, which runs after
    // the answers. A mesh takes one length for both inputs, and a side of 0 leaves them alone.
    if (functionCodeOf(line) != FunctionCode::Mesh)
        structure.lenSideIs0To89Degrees = context.drawing.layOutInputs(line, *structure.picked);
    else if (const Length side = reportNetArea(*structure.picked, "MESH Polyline was Picked", context); side > 0)
        line.dfInputs[1] = line.dfInputs[2] = side;
}

int drawStructure(LineNo number, const FunctionStructure& structure, EditContext& context) {
    // A copy, because drawBars replaces lines of the list and the call number is still needed for
    // the zoom.
    const BarlineRecord line = context.list[number];
    std::optional<std::string> outline;
    if (structure.again)
        outline = outlineAgain(line, context);
    else if (structure.picked)
        outline = adoptPickedOutline(line, structure, context);
    else if (structure.placement)
        outline = drawOutline(line, *structure.placement, context);
    // With no outline, no bars are laid, and the 0 makes takeAnswers treat a range's own line as
    // its last.
    if (!outline) return 0;

    const int added = structure.drawsBars() ? drawBars(number, *outline, context) : 0;
    // Bars laid again after an edit leave the view where it is.
    if ((structure.drawsBars() && !structure.again) || structure.placement)
        context.drawing.zoomCallout(line.callNo, context.shop.cad.calloutZoomSeconds);
    return added;
}

} // namespace torvik
