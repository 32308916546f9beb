/*
 * Turns a prepared bend path, or the dimensions of a spiral, into polyline points with one bulge
 * for each point. The walk keeps a position and a direction and moves both on leg by leg, while a
 * bar in space only adds up its steps. Lengths come in as millimetres for paths and are converted
 * as they are used.
 */
#include "cad/bentbar/bar_points.h"

#include "cad/geometry/segments.h"
#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"

#include <cmath>

namespace torvik {
namespace {

// Counterclockwise is positive, for the direction as for the bulges.
double turnSign(const PathLeg& leg) {
    return leg.turn == Turn::Clockwise ? -1 : 1;
}

} // namespace

double drawingUnitsOf(double millimetres, bool imperial) {
    return imperial ? millimetres * inchesPerMm : millimetres;
}

BarPoints walkPath(const BendPath& path, const BendCode& type, double heading, bool imperial, double planOffset) {
    BarPoints drawn;
    drawn.planOffset = planOffset;
    Point at{};
    double direction = detailingRadians(heading);
    drawn.points.push_back(at);
    for (std::size_t leg = 0; leg < path.legs.size(); ++leg) {
        const PathLeg& step = path.legs[leg];
        const double sign = turnSign(step);
        const double length = drawingUnitsOf(step.length, imperial);
        double bulge = 0;
        double turn = step.angle;
        Point end{};
        if (step.form == LegForm::Arc) {
            const double sweep = step.angle * tradePi / 180;
            // An arc leg's length is its radius. Radius 100 over 90 degrees gives a chord of about
            // 141.4, laid half the sweep off the current direction, and a bulge of tan(22.5
            // degrees), about 0.414.
            const double chord = step.angle == 180 ? 2 * length : 2 * length * std::sin(sweep / 2);
            // The fourth leg of type 84 lies at half its sweep from the X axis, whatever the
            // direction reached so far.
            const double along = type.is("84") && leg == 3 ? sweep / 2 : direction + sign * sweep / 2;
            end = at + Point{std::cos(along), std::sin(along)} * chord;
            bulge = sign * std::tan(sweep / 4);
        } else {
            end = at + Point{std::cos(direction), std::sin(direction)} * length;
            // The length of a half circle is its diameter, and a bulge of 1 or -1 is a full 180
            // degree arc.
            if (step.form == LegForm::HalfCircle) bulge = sign;
            if (step.form == LegForm::Bowed) bulge = sign * std::tan(detailingRadians(turn) / 4);
        }
        // Only the stored start point is shifted; the walk goes on from the unshifted one, so the
        // offset doesn't add up from leg to leg.
        drawn.points.back() = at + Point{planOffset, 0};
        drawn.bulges.push_back(bulge);
        drawn.points.push_back(end);
        direction += sign * detailingRadians(turn);
        at = end;
    }
    // The last point starts no segment, but gets a bulge to keep both lists equally long.
    drawn.bulges.push_back(0);
    return drawn;
}

BarPoints coordinatePoints(const BendPath& path, bool imperial) {
    BarPoints drawn;
    Point at{};
    drawn.points.push_back(at);
    for (const SpatialStep& step : path.steps) {
        at = at + Point{drawingUnitsOf(step.x, imperial), drawingUnitsOf(step.y, imperial),
                        drawingUnitsOf(step.z, imperial)};
        drawn.points.push_back(at);
    }
    drawn.bulges.assign(drawn.points.size(), 0);
    return drawn;
}

std::optional<BarPoints> spiralSection(const Dimensions& dims, double barDiameter, Units units) {
    const bool imperial = units.imperial();
    // Imperial D is divided by 48 to give the turns, so 480 means 10; metric D is the number
    // itself.
    const int turns = imperial ? roundHalfEven(dims[Dim::D] / 48.0) : dims[Dim::D];
    const auto measure = [&](Dim dim) { return imperial ? dims[dim] / 4.0 : 1.0 * dims[dim]; };
    const double a = measure(Dim::A), b = measure(Dim::B), c = measure(Dim::C);
    if (!(a > 0) || !(b > 0) || !(c > 0) || turns < 4) return std::nullopt;

    // Ten turns give 17 points and a step of a seventh of the run. The first two points share x =
    // 0 and the last two x = run, which draws the end turns upright. The minimum of 4 turns keeps
    // the step's divisor above zero.
    const int count = 2 * turns - 3;
    const double run = a - barDiameter;
    const double step = run / (turns - 3);
    BarPoints drawn;
    for (int j = 1; j <= count; ++j) {
        const bool even = j % 2 == 0;
        const bool end = j <= 2 || j >= count - 1;
        double x = (j / 2.0 - 1) * step;
        if (j <= 2) x = 0;
        if (j >= count - 1) x = run;
        double inset = 0;
        if (!imperial)
            inset = barDiameter;
        else if (!end)
            inset = (step / b) * (step / b) * 1.75 * barDiameter;
        const double y = even ? b - inset : inset;
        drawn.points.push_back({x, y});
    }
    drawn.bulges.assign(drawn.points.size(), 0);
    return drawn;
}

} // namespace torvik
