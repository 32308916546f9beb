#include "bends/geometry/trace.h"

#include "core/numbers/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace torvik {
namespace {

// Lines on paper use the true pi, so that a closed tie closes.
constexpr double radiansPerDegree = std::numbers::pi / 180;

constexpr int degreesPerSegment = 5;
/// Further turns of an arc would only be drawn over the first.
constexpr int mostDrawnSweep = 720;
/// How far right and up one unit of depth is drawn.
constexpr PathPoint depthOnPaper{0.6, 0.45};

int signedAngle(const Leg& leg) {
    return leg.turn == Turn::Clockwise ? -leg.angle : leg.angle;
}

/// Draws by moving and turning.
class Pen {
public:
    explicit Pen(double heading) : heading_(heading) {}

    PathPoint position() const { return at_; }
    void turn(double degrees) { heading_ += degrees; }

    void line(double length, std::vector<PathPoint>& points) {
        at_.x += length * std::cos(heading_ * radiansPerDegree);
        at_.y += length * std::sin(heading_ * radiansPerDegree);
        points.push_back(at_);
    }

    void arc(double radius, int sweep, std::vector<PathPoint>& points) {
        const int beyond = std::max(std::abs(sweep) - mostDrawnSweep, 0);
        const int drawn = std::abs(sweep) - (beyond + 359) / 360 * 360;
        const int segments = (drawn + degreesPerSegment - 1) / degreesPerSegment;
        for (int segment = 0; segment < segments; ++segment) {
            const double half = drawn / 2.0 / segments;
            turn(std::copysign(half, sweep));
            line(2 * radius * std::sin(half * radiansPerDegree), points);
            turn(std::copysign(half, sweep));
        }
    }

private:
    PathPoint at_;
    double heading_;
};

std::vector<TracedLeg> trace(const PlanarPath& path, const TraceStyle& style) {
    const LegSequence& legs = path.legs;
    const auto opens = [&](std::size_t bend) {
        return style.hookWidth > 0 && !legs[bend].arc && legs[bend].angle == 180;
    };
    const auto opensOnNextLeg = [&](std::size_t bend) {
        return opens(bend) && bend + 1 < legs.size() && !legs[bend + 1].arc && legs[bend + 1].length > 0 &&
               (legs[bend].length == 0 || legs[bend + 1].length < legs[bend].length);
    };

    std::vector<TracedLeg> traced;
    Pen pen(style.heading);
    for (std::size_t index = 0; index < legs.size(); ++index) {
        const Leg& leg = legs[index];
        std::vector<PathPoint> points{pen.position()};
        if (index > 0 && opensOnNextLeg(index - 1)) pen.arc(style.hookWidth / 2, signedAngle(legs[index - 1]), points);

        if (leg.arc && leg.length > 0) {
            pen.arc(leg.length, signedAngle(leg), points);
        } else {
            if (leg.length > 0) pen.line(leg.length, points);
            if (!opens(index)) {
                pen.turn(signedAngle(leg));
            } else if (!opensOnNextLeg(index)) {
                pen.arc(style.hookWidth / 2, signedAngle(leg), points);
            }
        }
        if (points.size() > 1) traced.push_back({leg.letter, leg.arc, leg.derived, std::move(points)});
    }
    return traced;
}

PathPoint turned(PathPoint point, double degrees) {
    const double cosine = std::cos(degrees * radiansPerDegree);
    const double sine = std::sin(degrees * radiansPerDegree);
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

std::vector<TracedLeg> trace(const SpatialPath& path, const TraceStyle& style) {
    std::vector<TracedLeg> traced;
    PathPoint from;
    for (const SpatialStep& step : path.steps) {
        if (step.x == 0 && step.y == 0 && step.z == 0) continue;
        const PathPoint move =
            turned({step.x + step.z * depthOnPaper.x, step.y + step.z * depthOnPaper.y}, style.heading);
        const PathPoint to{from.x + move.x, from.y + move.y};
        traced.push_back({.letter = step.letter, .points = {from, to}});
        from = to;
    }
    return traced;
}

/// One leg, lettered for the diameter, that crosses and comes back once in each turn.
std::vector<TracedLeg> trace(const HelixPath& path, const TraceStyle& style) {
    TracedLeg wire{.letter = 'B', .derived = true, .points = {{}}};
    double along = 0;
    for (const HelixPath::Run& run : path.runs) {
        for (int turn = 0; turn < run.turns; ++turn) {
            wire.points.push_back(turned({along + run.pitch / 2.0, 2.0 * path.radius}, style.heading));
            along += run.pitch;
            wire.points.push_back(turned({along, 0}, style.heading));
        }
    }
    return {wire};
}

/// A leg as the line between its ends, on a bar that sets out along the x axis.
struct Chord {
    double length = 0;
    /// The chord of an arc runs at half its sweep, so directions are counted in half degrees, from 0 to 719.
    int halfDegrees = 0;

    /// The same for chords that are parallel or square to each other.
    int grid() const { return halfDegrees % 180; }
};

std::vector<Chord> chordsOf(const LegSequence& legs) {
    const auto inOneTurn = [](int halfDegrees) { return (halfDegrees % 720 + 720) % 720; };
    std::vector<Chord> chords;
    int heading = 0;
    for (const Leg& leg : legs) {
        const int turn = signedAngle(leg) % 720;
        if (leg.arc) {
            // Read from left to right, an arch turns clockwise.
            const int reversed = leg.turn == Turn::Clockwise ? 0 : 360;
            const double span = 2.0 * leg.length * std::sin(std::min(leg.angle, 180) * radiansPerDegree / 2);
            chords.push_back({span, inOneTurn(heading + turn + reversed)});
        } else if (!leg.derived) {
            chords.push_back({static_cast<double>(leg.length), heading});
        }
        heading = inOneTurn(heading + 2 * turn);
    }
    return chords;
}

} // namespace

std::vector<TracedLeg> tracePath(const BarPath& path, const TraceStyle& style) {
    return std::visit([&](const auto& form) { return trace(form, style); }, path);
}

double restingHeading(const BarPath& path) {
    const auto* planar = std::get_if<PlanarPath>(&path);
    const std::vector<Chord> chords = planar ? chordsOf(planar->legs) : std::vector<Chord>{};
    if (chords.empty()) return 0;

    std::array<double, 180> lengthOnGrid{};
    for (const Chord& chord : chords) lengthOnGrid[chord.grid()] += chord.length;
    const auto rank = [&](const Chord& chord) { return std::pair(lengthOnGrid[chord.grid()], chord.length); };
    return -std::ranges::max(chords, {}, rank).halfDegrees / 2.0;
}

} // namespace torvik
