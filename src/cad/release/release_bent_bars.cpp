#include "cad/release/release_drawing_link.h"

#include "barlist/list/release_contents.h"
#include "cad/adapter/picks.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/bardraw/stretch_command.h"
#include "cad/bentbar/bend_path.h"
#include "cad/bentbar/bent_bar.h"
#include "cad/calls/tentative_changes.h"
#include "cad/dxf/sketch_drawing.h"
#include "cad/session/drawing_session.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <memory>

// Drawing one bent bar to its lengths, and stretching drawn bars.
namespace torvik {
namespace {

BarDrawRequest barRequest(Point insertion, Point alignment, bool asCallout, BarView view) {
    return {.insertion = insertion, .alignment = alignment, .record = asCallout, .useCallNo = asCallout, .view = view};
}

} // namespace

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
    TentativeChanges changes(drawing(), contents_);
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, shop.cad, prompter};
    drawPreparedBar(drafting, contents_.companions, line, *prepared, barRequest(insertion, alignment, asCallout, view),
                    CalloutChoices{}, units, shop);
    changes.keep();
}

std::optional<PointPair> ReleaseDrawingLink::pickBarPlace(LineNo lineNo, bool asCallout, std::string_view firstPrompt,
                                                          std::string_view secondPrompt) {
    const ScreenAside aside(*this);
    const Shop& shop = workstation_.shop;
    const Units units = contents_.units();
    const BarlineRecord line = contents_.list[lineNo];
    // The view is asked once both points are picked: the bar follows the cursor as the view that Enter takes. A bar
    // in 3D follows as its centre line, which its sweep runs along.
    const BarView view = likelyBarView(session_.threeDMode(), shop);
    const std::optional<BendPath> path = bentBarGeometryText(line, units, shop);
    std::optional<PreparedBar> prepared = path ? prepareBentBar(line, *path, view, units, shop) : std::nullopt;

    // Drawn by drawBentBar's own steps, into a sketch and on copies of what they change, so that what follows the
    // cursor is what the pick will draw.
    const auto ghost = [&](std::function<BarDrawRequest(Point cursor)> place) -> std::optional<Ghost> {
        if (!prepared) return std::nullopt;
        auto sketch = std::make_shared<SketchDrawing>(drawing());
        auto companions = std::make_shared<const DrawingCompanions>(contents_.companions);
        Ghost drawn{.motion = GhostMotion::Drawn};
        drawn.draw = [sketch, companions, bar = *prepared, line, place = std::move(place), units, &shop,
                      &prompter = workstation_.prompter](Point cursor) {
            DrawingCompanions changed = *companions;
            BarlineRecord drawnLine = line;
            CallIndex calls(changed);
            Drafting drafting{sketch->drawing(), calls, shop.cad, prompter};
            BarDrawRequest request = place(cursor);
            request.view = request.view == BarView::ThreeD ? BarView::Section : request.view;
            try {
                drawPreparedBar(drafting, changed, drawnLine, bar, request, CalloutChoices{}, units, shop);
            } catch (const Error&) {
                // What cannot be drawn here will be said when it is drawn: meanwhile, what was drawn is shown.
            }
            return sketch->takeFigures();
        };
        return drawn;
    };

    const std::optional<Point> first =
        cadPickPoint(drawing(), firstPrompt, {}, ghost([asCallout, view](Point cursor) {
                         return barRequest(cursor, cursor + Point{1, 0}, asCallout, view);
                     }));
    if (!first) return std::nullopt;
    const Point insertion = *first;
    // The bar stays in sight where it is placed while its view is asked.
    const std::optional<Point> second = cadPickPoint(
        drawing(),
        {.prompt = std::string(secondPrompt),
         .base = insertion,
         .ghost = ghost([insertion, asCallout, view](Point cursor) {
             return barRequest(insertion, cursor == insertion ? insertion + Point{1, 0} : cursor, asCallout, view);
         }),
         .ghostStays = true});
    if (!second) return std::nullopt;
    return PointPair{insertion, *second};
}

std::optional<LineNo> ReleaseDrawingLink::stretch() {
    return stretchBarsAndStructures(drawing(), *this, contents_, workstation_.shop, workstation_.prompter,
                                    [this](LineNo line) { redrawStructure(line); });
}

} // namespace torvik
