#include "cad/release/release_drawing_link.h"

#include "barlist/list/release_contents.h"
#include "cad/bardraw/bar_drawing.h"
#include "cad/bardraw/stretch_command.h"
#include "cad/bentbar/bend_path.h"
#include "cad/bentbar/bent_bar.h"
#include "cad/session/drawing_session.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <unordered_set>

// Drawing one bent bar to its lengths, and stretching drawn bars.
namespace torvik {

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

} // namespace torvik
