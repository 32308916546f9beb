/*
 * Gathers what is needed to lay bars over a range: the outline's shape and extents, whether it is
 * a straight-sided rectangle, the openings found in its box, and the handles of openings to
 * ignore. An outline that is gone raises an Error, while an opening that cannot be found is passed
 * over.
 */
#include "cad/runs/range_area.h"

#include <algorithm>
#include <cstdio>

#include "cad/adapter/queries.h"
#include "cad/pickers/selections.h"
#include "core/error.h"

namespace torvik {
namespace {

// Written in upper-case hexadecimal without leading zeros, so 255 becomes FF.
std::string handleText(std::int32_t number) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%X", static_cast<unsigned>(number));
    return text.data();
}

} // namespace

RangeArea rangeAreaOf(const Drawing& drawing, const Handle& outline, const BarlineRecord& functionLine) {
    const std::optional<Entity> picked = drawing.find(outline);
    if (!picked) throw Error("The outline of the range", "it is no longer in the drawing");
    const auto* polyline = std::get_if<PolylineShape>(&picked->shape);
    const bool straight =
        polyline && std::ranges::all_of(polyline->vertices, [](const Vertex& v) { return v.bulge == 0; });
    RangeArea area{.outline = picked->shape,
                   .box = drawing.bounds(outline),
                   .rectangle = straight && isRectanglePolyline(*picked)};
    // Slot 0 is left out, and a slot of zero or less holds no handle.
    for (std::size_t slot = 1; slot < functionLine.dim.slots.size(); ++slot)
        if (functionLine.dim.slots.at(slot) > 0) area.ignored.push_back(handleText(functionLine.dim.slots.at(slot)));
    for (const Handle& handle : selectOutlineAndOpenings(drawing, area.box)) {
        if (handle == outline) continue;
        if (const std::optional<Entity> entity = drawing.find(handle))
            area.openings.push_back({handle, entity->shape, drawing.bounds(handle)});
    }
    return area;
}

} // namespace torvik
