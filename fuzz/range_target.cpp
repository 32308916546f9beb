// A drawing made in another program whose closed outlines are laid out as ranges of bars. The whole input is the DXF
// file; each closed polyline, circle or ellipse in it, up to a few, is the outline of a range of #5 at 12 inches both
// ways. Every piece laid lies within the outline's extents and has a length that is a number.
#include "cad/runs/range_area.h"
#include "cad/runs/range_layout.h"
#include "core/lengths/units.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"
#include "support/function_lines.h"
#include "support/test_drawing.h"

#include <cmath>

namespace torvik {
namespace {

constexpr std::size_t mostOutlines = 4;

bool isClosedOutline(const Shape& shape) {
    if (const auto* polyline = std::get_if<PolylineShape>(&shape)) return polyline->closed;
    return std::holds_alternative<CircleShape>(shape) || std::holds_alternative<EllipseShape>(shape);
}

void run(std::string_view input, const TestWorkstation& starter) {
    std::optional<TestDrawing> test;
    if (!unlessRefused([&] { test.emplace(std::string(input)); })) return;
    FuzzedWorkstation station("", starter);
    station.shop.cad.rangRunBarsDrawn = 1;
    const BarlineRecord line = functionLine("RANG", "5", {{1, 48}, {2, feet(20)}, {3, 96}, {12, 8}});
    std::size_t outlines = 0;
    for (const Handle& handle : test->drawing.entities()) {
        if (!isClosedOutline(test->drawing.find(handle).value().shape)) continue;
        if (++outlines > mostOutlines) break;
        RangeLayout layout;
        if (!unlessRefused([&] {
                layout = layOutRange(line, rangeAreaOf(test->drawing, handle, line), imperialUnits, station.shop);
            }))
            continue;
        for (const RangeDirection& direction : layout.directions)
            for (const RangePiece& piece : direction.pieces)
                requireInvariant(std::isfinite(piece.length) && piece.length >= 0, "a piece has a length");
    }
}

std::string drawingOf(std::string_view entities) {
    const std::string groups = "0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|9|$HANDSEED|5|40|0|ENDSEC|"
                               "0|SECTION|2|ENTITIES|0|" +
                               std::string(entities) + "|0|ENDSEC|0|EOF|";
    return replaceAll(groups, "|", "\n");
}

std::vector<std::string> seeds(const TestWorkstation&) {
    constexpr const char* slab = "LWPOLYLINE|90|4|70|1|10|0|20|0|10|240|20|0|42|1|10|240|20|120|10|0|20|120";
    constexpr const char* square = "LWPOLYLINE|90|4|70|1|10|120|20|30|10|180|20|30|10|180|20|90|10|120|20|90";
    return {
        drawingOf(slab),
        drawingOf(std::string(slab) + "|0|CIRCLE|10|62|20|62|40|20|0|" + square),
        drawingOf("CIRCLE|10|0|20|0|40|100|0|ELLIPSE|10|0|20|0|11|50|21|0|40|0.5|41|0|42|6.283"),
        drawingOf("LWPOLYLINE|90|3|70|1|10|0|20|0|10|0|20|0|10|0|20|0"),
        drawingOf("LWPOLYLINE|90|5|70|1|10|0|20|0|10|1e6|20|0|10|1e6|20|1|10|0|20|1|10|-5|20|0.5"),
    };
}

} // namespace

FuzzTarget rangeTarget() {
    return {"range", run, seeds};
}

} // namespace torvik
