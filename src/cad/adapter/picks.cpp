/*
 * Asks the user for points and entities, fills in a prompt where the caller gave none, and
 * confirms a successful pick on the command line. It also turns a picked entity into a length.
 */
#include "cad/adapter/picks.h"

#include "cad/adapter/drafting.h"
#include "cad/adapter/queries.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/settings/cad_settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr int pickTries = 3;

std::optional<Point> askForPoint(Drawing& drawing, const PointRequest& request) {
    // Blips are on just while the pick runs; the destructor puts the old value back on return or
    // on an exception.
    const VariableOverride blips(drawing, DrawingVariable::BlipMode, 1);
    for (int tries = 0; tries < pickTries; ++tries) {
        try {
            // A cancel comes back from here as an empty point and is not asked again; only an
            // Error leads to another try. After three of them the caller gets the same empty
            // result as for a cancel.
            return drawing.pickPoint(request);
        } catch (const Error&) {
            continue; // a CAD program that is busy refuses the pick
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Point> cadPickPoint(Drawing& drawing, PointRequest request) {
    if (isBlank(request.prompt)) request.prompt = "Pick a Point: ";
    const auto point = askForPoint(drawing, request);
    if (point) drawing.prompt("Point was just Picked - Thank You!");
    return point;
}

std::optional<Point> cadPickPoint(Drawing& drawing, std::string_view prompt, std::optional<Point> base,
                                  std::optional<Ghost> ghost) {
    return cadPickPoint(drawing, {.prompt = std::string(prompt), .base = base, .ghost = std::move(ghost)});
}

std::optional<PickedEntity> cadPickEntity(Drawing& drawing, std::string_view prompt, const EntityTest& wanted) {
    auto picked = drawing.pickEntity(isBlank(prompt) ? "Pick a Drawing Entity: " : prompt, wanted);
    if (!picked) return std::nullopt;
    // The lookup serves the message alone: a missing entity or a blank name reads as "Entity", and
    // the pick still counts.
    const auto entity = drawing.find(picked->handle);
    drawing.prompt((entity && !isBlank(entity->name) ? entity->name : "Entity") + " was just Picked - Thank You!");
    return picked;
}

double pickedEntityLength(const Entity& entity, const CadSettings& cad, Prompter& prompter) {
    // Shops that draw in AutoCAD are used to the chord of a single segment, and to a warning about longer polylines.
    if (!cad.useIntelliCad && entity.kind == EntityKind::LightWeightPolyline) {
        const std::vector<Point> vertices = polylineVertices(entity);
        // The chord ignores a bulge: a half circle over a chord of 10 gives 10, not about 15.7.
        if (vertices.size() == 2) return distance(vertices.front(), vertices.back());
        prompter.tell({"Picked Length may be PERIMETER",
                       "Note: This may be the Polyline PERIMETER instead of a segment length!", Icon::Warning});
    }
    return lengthOf(entity.shape);
}

} // namespace torvik
