/*
 * Builds the line drawing of a bend type from a sample shape. builtInSketch traces the sample's
 * path into legs, closes the ring of a closed shape, moves apart legs that cover one another, and
 * adds the measures last, to legs that have their final place. The legs stay in bending order and
 * each starts where the one before it ends, so a step that moves a leg must also bring along the
 * ends of its neighbours.
 */
#include "print/pictures/bend_sketch.h"

#include "bends/geometry/trace.h"
#include "bends/letters/letters.h"
#include "core/text/text.h"
#include "print/pictures/sketch_measures.h"

#include <numbers>
#include <span>

namespace torvik {
namespace {

using enum SketchLine::Kind;
using Legs = std::vector<SketchLine>;

constexpr double hookWidth = 260;
/// The room between two legs that in truth lie on one another.
constexpr double gap = 100;
constexpr int mostShifts = 6;

// A leg keeps its letter if it is not derived and the type has that dimension; otherwise it gets 0
// and counts as unlettered.
Legs legsOf(const BarPath& path, double heading, std::string_view letters) {
    Legs legs;
    for (const TracedLeg& traced : tracePath(path, {heading, hookWidth})) {
        const bool entered = !traced.derived && contains(letters, traced.letter);
        legs.push_back({traced.arc ? Arc : Leg, entered ? traced.letter : '\0', {}});
        for (const PathPoint point : traced.points) legs.back().points.push_back({point.x, point.y});
    }
    return legs;
}

// Traces the path once at heading 0 and returns the opposite of the angle at which the sample's
// level leg came out. A leg that points straight up, at 90 degrees, gives -90 and so ends up
// horizontal.
double headingOf(const SampleShape& sample, std::string_view letters) {
    const Legs legs = legsOf(sample.path, 0, letters);
    const auto level = std::ranges::find(legs, sample.level, &SketchLine::letter);
    // A level of 0 needs its own test, because the search would match the first unlettered leg.
    if (sample.level == 0 || level == legs.end()) return restingHeading(sample.path);
    const Point direction = level->mainSegment().direction();
    return -std::atan2(direction.y, direction.x) * 180 / std::numbers::pi;
}

/// Lengthens and shortens the straight legs between a tie's hooks, as little as will do, until the ring closes.
void closeRing(Legs& legs) {
    if (legs.size() < 4) return;
    // What must be added to the ring's end to bring it to its start. The first and last legs are
    // the hooks and lie outside the ring.
    const Point miss = legs[1].points.front() - legs[legs.size() - 2].points.back();
    const auto adjustable = [&](std::size_t index) { return index + 1 < legs.size() && legs[index].kind == Leg; };
    double xx = 0;
    double xy = 0;
    double yy = 0;
    for (std::size_t index = 1; index + 1 < legs.size(); ++index) {
        const Point way = adjustable(index) ? legs[index].mainSegment().direction() : Point{};
        xx += way.x * way.x;
        xy += way.x * way.y;
        yy += way.y * way.y;
    }
    // Least squares: each straight leg changes by its direction's share of one common pull, and
    // the changes must add up to the miss. For a square ring with a miss of (10, 0), xx and yy are
    // 2, xy is 0 and the pull is (5, 0): the leg to the right grows by 5, the leg to the left
    // shrinks by 5, and the other two keep their length.
    const double determinant = xx * yy - xy * xy;
    // The straight legs all run nearly one way, or there are none, so no change of their lengths
    // can close a miss in both directions.
    if (determinant < 1e-6) return;
    const Point pull = Point{yy * miss.x - xy * miss.y, xx * miss.y - xy * miss.x} * (1 / determinant);

    Point moved;
    // Each leg is first carried along by the changes before it, then stretched at its far end. The
    // last hook is carried along but keeps its length.
    for (std::size_t index = 1; index < legs.size(); ++index) {
        const Point way = legs[index].mainSegment().direction();
        for (Point& point : legs[index].points) point = point + moved;
        if (!adjustable(index)) continue;
        const Point longer = way * (way.x * pull.x + way.y * pull.y);
        legs[index].points.back() = legs[index].points.back() + longer;
        moved = moved + longer;
    }
}

// Both ends must be within 70 of the other leg's line, and the two must run side by side for more
// than 100. As the limit is below one gap, a leg that was exactly on the other is free after a
// single shift.
bool liesOn(const SketchSegment& leg, const SketchSegment& other) {
    if (std::abs(other.beside(leg.from)) > 0.7 * gap || std::abs(other.beside(leg.to)) > 0.7 * gap) return false;
    const double start = std::min(other.along(leg.from), other.along(leg.to));
    const double end = std::max(other.along(leg.from), other.along(leg.to));
    return std::min(end, other.length()) - std::max(start, 0.0) > gap;
}

/// Slides a leg along the one before it, which so keeps its direction: outward, but a hook that hides the other back
/// along the bar.
Point sidestep(const Legs& legs, std::size_t index, Point centre) {
    const SketchSegment side = legs[index].mainSegment();
    const Point along = legs[index - 1].mainSegment().direction();
    // How far a step along the previous leg leads away from this one. Dividing by it makes the
    // slide long enough to gain a full gap: at 0.5, a slide of 200 moves the leg 100 aside.
    const double across = side.beside(side.from + along);
    const double outward = side.beside(centre) > 0 ? -gap : gap;
    const bool last = index + 1 == legs.size();
    const bool onFirstHook = last && liesOn(side, legs.front().mainSegment());
    // Nearly parallel legs would need a slide of more than three gaps, so they move straight
    // sideways instead.
    if (std::abs(across) < 0.3 || (last && !onFirstHook)) return side.normal() * outward;
    return along * (onFirstHook ? -gap / std::abs(across) : outward / across);
}

/// Moves a leg that would hide an earlier one, and takes the ends of its neighbours along.
void separateLegs(Legs& legs, Point centre) {
    for (std::size_t index = 2; index < legs.size(); ++index) {
        if (legs[index].kind == Arc || legs[index - 1].kind == Arc) continue;
        const auto hidden = [&](const SketchLine& earlier) {
            return earlier.kind == Leg && liesOn(legs[index].mainSegment(), earlier.mainSegment());
        };
        // Worked out once, before the leg moves, so that repeated shifts all go the same way.
        const Point shift = sidestep(legs, index, centre);
        for (int shifts = 0; shifts < mostShifts; ++shifts) {
            // Leaves out the previous leg, which touches this one at the bend.
            if (std::ranges::none_of(std::span(legs).first(index - 1), hidden)) break;
            for (Point& point : legs[index].points) point = point + shift;
            legs[index - 1].points.back() = legs[index].points.front();
            // If only the final leg follows, it moves as a whole and keeps its shape; any other
            // following leg has just its start moved and so changes its length or slant.
            if (index + 2 == legs.size()) {
                for (Point& point : legs.back().points) point = point + shift;
            }
            if (index + 1 < legs.size()) legs[index + 1].points.front() = legs[index].points.back();
        }
    }
}

} // namespace

// Needs at least two points. An arc of five points gives the piece from its third to its fourth
// point, and the loop is skipped for arcs.
SketchSegment SketchLine::mainSegment() const {
    SketchSegment longest{points[(points.size() - 1) / 2], points[(points.size() + 1) / 2]};
    for (std::size_t index = 1; kind != Kind::Arc && index < points.size(); ++index) {
        const SketchSegment piece{points[index - 1], points[index]};
        if (piece.length() > longest.length()) longest = piece;
    }
    return longest;
}

SketchBounds BendSketch::bounds() const {
    SketchBounds bounds;
    for (const SketchLine& line : lines) bounds.add(line.points);
    return bounds;
}

bool BendSketch::shows(char letter) const {
    return std::ranges::find(lines, letter, &SketchLine::letter) != lines.end();
}

std::optional<BendSketch> builtInSketch(const BendCode& typed, const Shop& shop) {
    const BendCode code = typed.upper();
    const std::optional<SampleShape> sample = sampleShape(code, shop);
    if (!sample) return std::nullopt;
    const std::string letters = code.is("STR") ? "A" : bendTypeLetters(code, shop);
    BendSketch sketch{legsOf(sample->path, headingOf(*sample, letters), letters), letters, sample->caption};
    if (sketch.lines.empty()) return std::nullopt;
    if (sample->closed) closeRing(sketch.lines);
    // The centre is taken after the ring is closed, since closing it moves the legs; it decides
    // which side is outward.
    separateLegs(sketch.lines, sketch.bounds().centre());
    addMeasures(sketch, *sample, code, gap, shop);
    return sketch;
}

} // namespace torvik
