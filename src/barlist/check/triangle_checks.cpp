/*
 * Tests each sloped leg of a bar in two ways, and reports the letters of those that fail. For each
 * triangle of the bend type, one offset is blanked in a copy of the line, computed again from the
 * rest and compared with what was there. A leg that passes this is still held against plain limits
 * on its sides as given. The bar's own line is not changed by either test.
 */
#include "barlist/check/triangle_checks.h"

#include "bends/catalogue/right_triangles.h"
#include "bends/lengths/compute_line.h"
#include "core/shop.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace torvik {
namespace {

constexpr std::string_view typesWithFixedOffsets = "25 14 19 22 22A 23 23A 35 35A 35B 48 T18 4C";
constexpr double usualTolerance = 5;

/// A triangle with one offset worked out afresh from the other two sides.
struct ReworkedTriangle {
    double slope;
    double kept;
    double reworked;
    double before;         ///< What the reworked offset was.
    double shorterAsGiven; ///< The smaller offset of the line itself.
};

/// In quarter-inches. A nearly flat leg gets up to a foot, since rounding its long sides moves the short one far.
double toleranceOf(const ReworkedTriangle& sides, Units units, const Settings& settings) {
    const auto [slope, kept, reworked, before, shorterAsGiven] = sides;
    // One unit of rounding matters much here: with a slope of 100, a long offset of 99 leaves
    // about 14 for the short one, and 98 leaves about 20.
    const bool nearlyFlat = std::abs(kept - slope) == 1 || std::abs(reworked - slope) == 1 ||
                            (units.imperial() && before < reworked && (kept == slope - 2 || slope == 0));
    double tolerance = nearlyFlat ? quartersPerFoot : usualTolerance;
    if (units.metric()) return settings.metricRound5mm ? std::max(tolerance, 6.0) : tolerance;

    // Past 20 feet the usual 5 becomes 10, so it no longer equals usualTolerance and has to pass
    // the plausibility test below as well.
    if (slope > 20 * quartersPerFoot) tolerance *= 2;
    if (tolerance == usualTolerance) return tolerance;
    // From a slope of six feet on, only the looser factor of 1.3 decides.
    const bool plausible =
        (slope >= 6 * quartersPerFoot || 1.1 * reworked >= shorterAsGiven) && 1.3 * reworked >= shorterAsGiven;
    // A widened tolerance may not outgrow the leg itself: with 48 allowed, 14 reworked and 99
    // kept, it comes down to 14.
    return plausible ? std::min({tolerance, reworked, kept}) : usualTolerance;
}

bool cannotBeATriangle(const CheckedLine& bar, const RightTriangle& triangle) {
    const double slope = bar[triangle.slope];
    const double first = bar[triangle.first];
    const double second = bar[triangle.second];
    // Type 25 gives the run of both its sloped legs as one.
    const double secondLimit = bar.type.is("25") ? 2 * slope : slope;
    // A leg without a slope passes. For type 25 with a slope of 40, a second offset of 79 passes
    // and one of 80 does not.
    return slope > 0 && (first >= slope || second >= secondLimit || (first == 0 && second == 0));
}

/// With `alone`, the triangle is computed without the bar's other dimensions.
bool sidesDisagree(const CheckedLine& bar, const RightTriangle& triangle, bool alone) {
    const auto [slope, first, second] = triangle;
    // T4 and T4A skip only this comparison; cannotBeATriangle still looks at them.
    if (!bar.given(first, second) || bar.type.is("T4 T4A")) return false;

    BarlineRecord work = bar.line;
    if (alone) {
        work = {};
        work.typ = bar.line.typ;
        for (const Dim letter : {slope, first, second}) work.dim[letter] = bar.line.dim[letter];
    }
    // Puts the smaller offset first, because the first is the one worked out again. This has to
    // precede the copy in `before`, or the two results would be compared crosswise.
    if (!bar.type.is(typesWithFixedOffsets) && work.dim[first] > work.dim[second])
        std::swap(work.dim[first], work.dim[second]);
    const Dimensions before = work.dim;
    work.dim[first] = 0;
    const ComputeResult result = computeBarLine(work, bar.units, bar.shop, bar.prompter);
    const Dimensions& after = result.line.dim;

    if (after[slope] == 0 && before[slope] == 0) return false;
    if (result.badTriangle) return true;
    // A zero that is still there means that nothing was worked out, so there is nothing to
    // compare.
    if (after[first] == 0) return false;
    const ReworkedTriangle sides{.slope = static_cast<double>(after[slope]),
                                 .kept = static_cast<double>(after[second]),
                                 .reworked = static_cast<double>(after[first]),
                                 .before = static_cast<double>(before[first]),
                                 .shorterAsGiven = std::min(bar[first], bar[second])};
    return bar.exceeds(sides.reworked - sides.before,
                       toleranceOf(sides, bar.units, bar.shop.settings) / quartersPerInch);
}

} // namespace

CheckFlow checkRightTriangles(CheckedLine& bar) {
    CheckFlow flow = CheckFlow::GoOn;
    if (!bar.knownBendType()) return flow;
    const std::vector<RightTriangle> triangles = rightTrianglesOfType(bar.type, bar.shop);
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const RightTriangle& triangle = triangles[i];
        const bool disagree = sidesDisagree(bar, triangle, i == 1 && bar.type.is("7C 7D"));
        if (!disagree && !cannotBeATriangle(bar, triangle)) continue;
        // Set ahead of the settings test, so that turning the warning off silences the message but
        // still ends the check.
        flow = CheckFlow::End;
        if (bar.shop.settings.noTriangleWarning) continue;
        bar.warn(fmt::format("Warning: Bad right triangle! Please check these dimensions: {}{}{}",
                             letterOf(triangle.slope), letterOf(triangle.first), letterOf(triangle.second)));
    }
    return flow;
}

} // namespace torvik
