#include "cad/release/release_drawing_link.h"

#include "barlist/edit/function_structure.h"
#include "barlist/list/cell_text.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/picks.h"
#include "cad/adapter/queries.h"
#include "cad/adapter/tags.h"
#include "cad/adapter/texts.h"
#include "cad/adapter/transforms.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/bardraw/stretch_command.h"
#include "cad/callout/callout_choices.h"
#include "cad/calls/call_erase.h"
#include "cad/calls/call_selection.h"
#include "cad/detailers/panel_detailer.h"
#include "cad/detailers/panel_measure.h"
#include "cad/geometry/curves.h"
#include "cad/pickers/bend_type_chart.h"
#include "cad/pickers/drawing_library.h"
#include "cad/pickers/selection_commands.h"
#include "cad/pickers/selections.h"
#include "cad/runs/structure_engine.h"
#include "cad/runs/structure_outline.h"
#include "cad/session/drawing_session.h"
#include "cad/session/drawing_settings.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace torvik {
namespace {

PickedShape::Kind pickedKindOf(EntityKind kind) {
    switch (kind) {
    case EntityKind::Line: return PickedShape::Kind::Line;
    case EntityKind::Arc: return PickedShape::Kind::Arc;
    case EntityKind::Circle: return PickedShape::Kind::Circle;
    case EntityKind::LightWeightPolyline: return PickedShape::Kind::LwPolyline;
    case EntityKind::Polyline: return PickedShape::Kind::Polyline;
    default: return PickedShape::Kind::Other;
    }
}

bool isClosedOutline(const Entity& entity) {
    if (const auto* polyline = std::get_if<PolylineShape>(&entity.shape)) return polyline->closed;
    if (const auto* ellipse = std::get_if<EllipseShape>(&entity.shape)) return ellipse->sweep >= fullTurn;
    return entity.kind == EntityKind::Circle;
}

void measurePolyline(PickedShape& shape, const Entity& entity, const std::vector<Vertex>& vertices) {
    shape.vertexCount = countOf(vertices);
    if (vertices.size() < 2) return;
    shape.firstBulge = vertices[0].bulge;
    shape.firstChord = distance(vertices[0].at, vertices[1].at);
    const LowestVertex lowest = polylineLowestVertex(entity);
    shape.lowestVertex = lowest.at;
    shape.lowestEdgeAngle = lowest.angle;
}

PickedShape measured(const Entity& entity, const Box& bounds) {
    PickedShape shape{.handle = entity.handle,
                      .kind = pickedKindOf(entity.kind),
                      .closed = isClosedOutline(entity),
                      .width = bounds.width(),
                      .height = bounds.height(),
                      .area = areaOf(entity.shape)};
    const auto measureRound = [&shape](const auto& round) {
        shape.center = round.centre;
        shape.radius = round.radius;
    };
    std::visit(ShapeCases{[&](const ArcShape& arc) { measureRound(arc); },
                          [&](const CircleShape& circle) { measureRound(circle); },
                          [&](const PolylineShape& polyline) { measurePolyline(shape, entity, polyline.vertices); },
                          [](const auto&) {}},
               entity.shape);
    return shape;
}

} // namespace

Drawing& ReleaseDrawingLink::drawing() const {
    if (!session_.drawing()) throw Error("The release's drawing", "it is not open");
    return *session_.drawing();
}

CallIndex& ReleaseDrawingLink::callIndex() {
    calls_.catchUp();
    return calls_;
}

void ReleaseDrawingLink::standAside() {
    if (asideDepth_++ == 0) showScreen_(false);
}

void ReleaseDrawingLink::comeBack() {
    if (--asideDepth_ == 0) showScreen_(true);
}

std::optional<Point> ReleaseDrawingLink::pickPoint(std::string_view prompt, std::optional<Point> base) {
    const ScreenAside aside(*this);
    return cadPickPoint(drawing(), prompt, base.value_or(Point{}));
}

std::optional<PickedShape> ReleaseDrawingLink::pickShape(std::string_view prompt) {
    const ScreenAside aside(*this);
    const std::optional<PickedEntity> picked = cadPickEntity(drawing(), prompt);
    const std::optional<Entity> entity = picked ? drawing().find(picked->handle) : std::nullopt;
    if (!entity) return std::nullopt;
    return measured(*entity, drawing().bounds(entity->handle));
}

double ReleaseDrawingLink::shapeLength(const PickedShape& shape) {
    const std::optional<Entity> entity = drawing().find(shape.handle);
    return entity ? pickedEntityLength(*entity, workstation_.shop.cad, workstation_.prompter) : 0;
}

std::vector<double> ReleaseDrawingLink::enclosedAreas(const PickedShape& shape) {
    std::vector<double> areas;
    for (const Handle& handle : drawing().entitiesInside(drawing().bounds(shape.handle))) {
        const std::optional<Entity> entity = drawing().find(handle);
        if (handle == shape.handle || !entity || !isClosedOutline(*entity)) continue;
        if (!isBarInSection(drawing(), handle)) areas.push_back(areaOf(entity->shape));
    }
    return areas;
}

bool ReleaseDrawingLink::closePolyline(const PickedShape& shape) {
    if (shape.vertexCount < 3) return false;
    drawing().setClosed(shape.handle, true);
    return true;
}

void ReleaseDrawingLink::eraseShape(const PickedShape& shape) {
    // Drawing a new outline may already have taken an earlier one of the same call away.
    if (drawing().find(shape.handle)) drawing().erase(shape.handle);
}

void ReleaseDrawingLink::moveCallout(int callNo, Point displacement, CalloutPart part, bool rangeLine) {
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
    moveCall(drafting, callNo, {.by = displacement, .part = part, .withStructure = rangeLine});
}

void ReleaseDrawingLink::colorCallouts(const std::set<int>& callNos, std::string_view prompt, std::string_view title) {
    const int colour = colorAsk(prompt, title, workstation_.prompter);
    if (colour == 0) return;
    const std::vector<int> chosen(callNos.begin(), callNos.end());
    colorOrJustUpdateCallouts(drawing(), callIndex(), chosen, colour);
}

/// The release's drawing carries out every command that draws.
bool ReleaseDrawingLink::offers(DrawingCommand) {
    return true;
}

void ReleaseDrawingLink::drawBentBar(LineNo lineNo, Point insertion, Point alignment, bool asCallout) {
    const Shop& shop = workstation_.shop;
    Prompter& prompter = workstation_.prompter;
    const Units units = contents_.units();
    BarlineRecord& line = contents_.list[lineNo];
    const std::optional<BendPath> path = bentBarGeometryText(line, units, shop);
    if (!path) return prompter.playErrorSound();
    const BarView view = askBarView(line, session_.threeDMode(), units, shop, prompter);
    const std::optional<PreparedBar> prepared = prepareBentBar(line, *path, view, units, shop);
    if (!prepared || prepared->refusedJ) prompter.playErrorSound();
    if (!prepared) return;

    // A drawing step that fails takes back the whole bar: its entities, its links and what the line was given.
    const std::vector<Handle> existing = drawing().entities();
    const std::unordered_set<Handle> before(existing.begin(), existing.end());
    const DrawingCompanions companions = contents_.companions;
    const BarlineRecord unchanged = line;
    try {
        CallIndex& calls = callIndex();
        Drafting drafting{drawing(), calls, shop.cad, prompter};
        drawPreparedBar(
            drafting, contents_.companions, line, *prepared,
            {.insertion = insertion, .alignment = alignment, .record = asCallout, .useCallNo = asCallout, .view = view},
            CalloutChoices{}, units, shop);
    } catch (const Error&) {
        for (const Handle& added : drawing().entities()) {
            if (!before.contains(added)) drawing().erase(added);
        }
        contents_.companions = companions;
        contents_.list[lineNo] = unchanged;
        throw;
    }
}

std::optional<LineNo> ReleaseDrawingLink::stretch() {
    return stretchBarsAndStructures(drawing(), *this, contents_, workstation_.shop, workstation_.prompter,
                                    [this](LineNo line) { redrawStructure(line); });
}

EntityCount ReleaseDrawingLink::countEntities(std::string_view match) {
    std::vector<Handle> selected;
    {
        const ScreenAside aside(*this);
        selected = drawing().selectOnScreen();
    }
    const EntityCount count = countEntitiesReport(drawing(), selected, match);
    return count;
}

std::optional<LineNo> ReleaseDrawingLink::showSelectedCalls() {
    return torvik::showSelectedCalls(drawing(), *this, contents_, workstation_.shop, workstation_.prompter);
}

std::optional<LineNo> ReleaseDrawingLink::copyCallouts(LineNo cursor) {
    Prompter& prompter = workstation_.prompter;
    LineNo lastCursor = cursor;
    for (int copy = 1;; ++copy) {
        const CalloutCopy made =
            torvik::copyCallouts(copy, lastCursor, copies_, drawing(), *this, contents_, workstation_.shop, prompter);
        lastCursor = made.cursor == 0 ? lastCursor : made.cursor;
        if (!made.made) return lastCursor;
        const std::string done = copy == 1
                                     ? std::string("One copy of the original callout(s) has just been made.")
                                     : std::to_string(copy) + " copies of the original callout(s) have been made.";
        if (!prompter.askYes({"Copy/Mirror Callout(s) from Cad Screen selection",
                              done + "\n\nWould you like to make ANOTHER COPY of these same bars?", Icon::Question,
                              Buttons::YesNo, Answer::No}))
            return lastCursor;
    }
}

std::string ReleaseDrawingLink::releaseKey() const {
    return contents_.job.jobNumber.trimmed() + '\\' + contents_.release.releaseNumber.trimmed();
}

void ReleaseDrawingLink::holdSchedulePick(const std::optional<std::vector<LineNo>>& lines) {
    if (lines && !lines->empty()) schedulePick_ = {releaseKey(), *lines};
}

void ReleaseDrawingLink::insertBendTypes(const BendBlockNames& names) {
    Shop& shop = workstation_.shop;
    Prompter& prompter = workstation_.prompter;
    Drawing& drawing = this->drawing();
    const std::string blockFolder = shop.settings.miscFolder + "bendsblx\\";
    const BendChartSource source{workstation_.disk, shop.settings};
    // A pick made in another release names lines of that release's list.
    if (schedulePick_ && schedulePick_->first != releaseKey()) schedulePick_.reset();

    const BendChartSources sources{
        .list = contents_.list,
        .blockNames = names,
        .allBlocks =
            [&] {
                std::vector<std::string> blocks;
                for (const FileInfo& file : workstation_.disk.list(blockFolder + "*" + source.blockExtension))
                    if (!file.isFolder) blocks.push_back(file.name);
                return blocks;
            },
        .heldPick = schedulePick_ ? std::optional(schedulePick_->second) : std::nullopt,
        .pickCallouts =
            [&] {
                const ScreenAside aside(*this);
                const CallIndex& calls = callIndex();
                return onScreenSelectCalloutBarLines(drawing, calls, contents_.list).value_or(std::vector<LineNo>{});
            },
    };
    const std::optional<BendChartChoice> choice = chooseBendChartTypes(sources, prompter);
    if (!choice) return;

    double height = currentTextHeight(drawing);
    if (DrawingSettings* settings = drawingSettings_ ? drawingSettings_() : nullptr) {
        if (leadingNumber(settings->textHeight()) == 0 &&
            !textHeightDialog(*settings, TextHeightMode::Ask, &drawing, contents_.units(), shop, prompter))
            return;
        height = leadingNumber(settings->textHeight());
    }
    const ScreenAside aside(*this);
    CallIndex& calls = callIndex();
    Drafting drafting{drawing, calls, shop.cad, prompter};
    insertBendTypeBlocks(drafting, source, choice->entries, bendChartScale(height, shop.cad.bendPictureScale),
                         choice->wholeFolder);
}

std::optional<LineNo> ReleaseDrawingLink::library(bool exporting, const std::string& detailingFile) {
    LibraryPlace place{drawing(), *this, contents_, workstation_, detailingFile};
    if (!exporting) return importLibraryDrawing(place);
    exportLibraryDrawing(place);
    return std::nullopt;
}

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

void ReleaseDrawingLink::setFColumnFromSelection() {
    torvik::setFColumnFromSelection(drawing(), *this, contents_, workstation_.shop, workstation_.prompter);
}

bool ReleaseDrawingLink::layOutInputs(BarlineRecord& functionLine, const PickedShape& outline) {
    return proposeStructureInputs(functionLine, outline, contents_.units());
}

void ReleaseDrawingLink::panlInitFromPolyline(BarlineRecord& panel, const PickedShape& outline) {
    const std::string report =
        torvik::panlInitFromPolyline(panel, drawing(), outline.handle, contents_.units(), workstation_.shop);
    workstation_.prompter.tell({"", report});
}

namespace {

/// What a call drew of its structure before goes, bars, labels and outline; its callout stays, and so does the
/// outline that the bars are laid over again.
void eraseDrawnBars(Drafting& drafting, int callNo, const Handle& outline) {
    eraseCallEntities(drafting.drawing, drafting.calls, callNo, {.part = CallErase::Part::Bars, .keep = outline});
}

} // namespace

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
