/*
 * Adds to a sketch the thin lines for dimensions that no part of the bar shows: radii and
 * diameters, overall sizes, the sides of right triangles and the width of a hook. The lines are
 * appended behind the bar. A letter is given out once, to the first step that finds it free, so
 * the order of the steps in addMeasures decides which line gets it.
 */
#include "print/pictures/sketch_measures.h"

#include "bends/catalogue/right_triangles.h"
#include "bends/geometry/geometry.h"
#include "core/text/text.h"

namespace torvik {
namespace {

using enum SketchLine::Kind;

/// Bends are whole degrees, so a sample's proportions come out only so nearly.
constexpr double tolerance = 0.025;

// Works on a live sketch but reads the bar from copies made at the start. Appending lines may move
// the sketch's own, and the bounds must not grow with the measures.
class Measurer {
public:
    Measurer(BendSketch& sketch, const SampleShape& sample, double gap)
        : sketch_(sketch), sample_(sample), gap_(gap), legs_(sketch.lines), bounds_(sketch.bounds()) {}

    // Free means that the type has this letter and no line shows it yet.
    bool isFree(char letter) const { return contains(sketch_.letters, letter) && !sketch_.shows(letter); }

    /// The two sides of the right triangle under a sloped leg. `second` may be 0.
    void offsets(char slope, char first, char second) {
        const auto leg = std::ranges::find(legs_, slope, &SketchLine::letter);
        // The length is a divisor below, so a slope without one is passed over.
        if (leg == legs_.end() || leg->kind != Leg || lengthOf(slope) == 0) return;
        const SketchSegment side = leg->mainSegment();
        // Compares the ratio of two lengths with the slope's direction. For a slope of 100 that
        // rises 60 and runs 80, a letter worth 60 fits the share 0.6.
        const auto fits = [&](char letter, double share) {
            return letter != 0 && std::abs(lengthOf(letter) / lengthOf(slope) - std::abs(share)) < tolerance;
        };
        const Point direction = side.direction();
        // The first letter is taken as the rise if it fits, or if it fits neither way and the
        // second fits the run. At 45 degrees both fit, and the first is the rise.
        const bool firstRises = fits(first, direction.y) || (!fits(first, direction.x) && fits(second, direction.x));
        if (!firstRises && !fits(first, direction.x) && !fits(second, direction.y)) return;

        // The triangle can lie on either side of the slope; the corner with more clearance wins.
        const Point corners[] = {{side.from.x, side.to.y}, {side.to.x, side.from.y}};
        const bool risesFirst = clearance(side, corners[0]) >= clearance(side, corners[1]);
        const Point corner = corners[risesFirst ? 0 : 1];
        const char rise = firstRises ? first : second;
        const char run = firstRises ? second : first;
        // If just one of the two is free, both sides are still drawn, and the other goes without a
        // letter.
        if (!isFree(rise) && !isFree(run)) return;
        add(rise, {risesFirst ? side.from : side.to, corner});
        add(run, {risesFirst ? side.to : side.from, corner});
    }

    // Needs two characters, the letter and what it measures. A zigzag's pitch also needs a bar of
    // at least six lines, because it runs from the fourth to the sixth.
    void named(std::string_view measure) {
        const char letter = measure[0];
        const SketchBounds& all = bounds_;
        const double below = all.low.y - 5.5 * gap_;
        const double right = all.high.x + 2 * gap_;
        if (!isFree(letter)) return;
        switch (measure[1]) {
        case '-': return span(letter, {{all.low.x, below}, {all.high.x, below}});
        case '|': return span(letter, {{right, all.low.y}, {right, all.high.y}});
        case '^': return span(letter, {legs_[3].points[0] + Point{0, gap_}, legs_[5].points[0] + Point{0, gap_}});
        default: return offsets(measure[1], letter, 0);
        }
    }

    /// An arc is named for its length. Its radius or its diameter gets a line through the centre.
    void arc(std::size_t index, bool ownRadius) {
        const std::vector<Point>& points = legs_[index].points;
        const std::size_t middle = points.size() / 2;
        if (points.size() < 5) return;
        const SketchSegment chord{points[middle - 2], points[middle + 2 < points.size() ? middle + 2 : middle + 1]};
        const double rise = chord.beside(points[middle]);
        if (std::abs(rise) < 1e-6) return;
        // The radius from a chord and its rise: a chord of 8 with a rise of 2 gives 64 / 16 + 1 =
        // 5. It carries the sign of the rise, so `inward` leads to the centre whichever way the
        // arc bends.
        const double radius = chord.length() * chord.length() / (8 * rise) + rise / 2;
        const Point inward = chord.normal() * -radius;
        const char radiusLetter = legs_[index].letter;
        // Must come before the test below: as long as the arc bears the letter of its radius, that
        // letter is not free.
        sketch_.lines[index].letter = 0;

        if (ownRadius && isFree(radiusLetter)) {
            // The line starts on the arc and ends at the centre, or after 6 gaps if the centre is
            // farther.
            add(radiusLetter, {points[middle], points[middle] + inward * std::min(1.0, 6 * gap_ / std::abs(radius))});
        }
        for (const char letter : sketch_.letters) {
            // Without a radius of its own, an arc looks for a letter within 2.5 percent of its
            // diameter: for a radius of 500, from 975 to 1025.
            if (ownRadius || !isFree(letter) || std::abs(lengthOf(letter) / std::abs(2 * radius) - 1) > tolerance)
                continue;
            const Point centre = points[middle] + inward;
            span(letter, {centre - chord.direction() * radius, centre + chord.direction() * radius});
            break;
        }
        for (const char letter : sample_.arcLengths) {
            // Only the first free letter is taken, as the arc then has one.
            if (isFree(letter) && sketch_.lines[index].letter == 0) sketch_.lines[index].letter = letter;
        }
    }

    /// J is the width over a hook of 180 degrees.
    void hookWidth() {
        for (const SketchLine* end : {&legs_.front(), &legs_.back()}) {
            // Once the first leg's hook has taken J it is no longer free, so a hook at the other
            // end goes without.
            if (end->kind != Leg || end->points.size() <= 2 || !isFree('J')) continue;
            const std::vector<Point>& points = end->points;
            const bool first = end == &legs_.front();
            // Leaves out the outermost point of the bar's end and spans the rest of the leg.
            const SketchSegment across{points[first ? 1 : 0], points[points.size() - (first ? 1 : 2)]};
            // Leads from the middle of that span to the top of the hook and 1.2 times as far
            // again, which puts the line clear beyond the bend.
            const Point out = (points[points.size() / 2] - across.at(0.5)) * 2.2;
            span('J', {across.from + out, across.to + out});
        }
    }

private:
    double lengthOf(char letter) const {
        const std::optional<Dim> dim = dimOfLetter(letter);
        return dim ? sample_.dims[*dim] : 0;
    }

    /// How far the sides of a triangle keep from the bar; outside the bar is a little better than inside.
    double clearance(const SketchSegment& side, Point corner) const {
        // Tests the middle of both sides against every line drawn so far, measures included. The
        // distance from the middle of the sketch counts for only a hundredth, so it settles near
        // ties.
        double nearest = HUGE_VAL;
        for (const SketchLine& line : sketch_.lines) {
            for (const Point end : {side.from, side.to}) {
                nearest = std::min(nearest, line.mainSegment().distanceTo((end + corner) * 0.5));
            }
        }
        return nearest + SketchSegment{corner, bounds_.centre()}.length() / 100;
    }

    void add(char letter, std::vector<Point> points) {
        // A letter that is already shown is not repeated; its line is drawn without one.
        sketch_.lines.push_back({Measure, isFree(letter) ? letter : '\0', std::move(points)});
    }

    /// A line with a short stroke across each end.
    void span(char letter, const SketchSegment& line) {
        const Point tick = line.normal() * (gap_ / 3);
        // One unbroken stroke draws it all, running back over each tick.
        add(letter, {line.from + tick, line.from - tick, line.from, line.to, line.to - tick, line.to + tick});
    }

    BendSketch& sketch_;
    const SampleShape& sample_;
    double gap_;
    std::vector<SketchLine> legs_;
    SketchBounds bounds_;
};

/// Whether J has nothing to do with the run of the bar, and is no side of a triangle either.
bool jIsHookWidth(const SampleShape& sample, const BendCode& code, const Shop& shop) {
    const auto namesJ = [](const RightTriangle& each) { return each.first == Dim::J || each.second == Dim::J; };
    if (std::ranges::any_of(rightTrianglesOfType(code, shop), namesJ) || isThreeSeriesType(code)) return false;
    ShapeInput other{code, sample.dims};
    const std::optional<BarPath> before = pathOfShape(other, hardMetricUnits, shop);
    // Halving J and finding the same path shows that the run of the bar does not depend on it.
    other.dims[Dim::J] /= 2;
    return before == pathOfShape(other, hardMetricUnits, shop);
}

} // namespace

void addMeasures(BendSketch& sketch, const SampleShape& sample, const BendCode& code, double gap, const Shop& shop) {
    Measurer measurer(sketch, sample, gap);
    // The count is fixed beforehand because arc() appends lines, which must not be visited.
    for (std::size_t index = 0, legs = sketch.lines.size(); index < legs; ++index) {
        if (sketch.lines[index].kind == Arc) measurer.arc(index, sketch.lines[index].letter != 0);
    }
    for (const std::string& measure : split(sample.measures, ' ')) {
        if (!measure.empty()) measurer.named(measure);
    }
    for (const RightTriangle& triangle : rightTrianglesOfType(code, shop)) {
        measurer.offsets(letterOf(triangle.slope), letterOf(triangle.first), letterOf(triangle.second));
    }
    if (jIsHookWidth(sample, code, shop)) measurer.hookWidth();
}

} // namespace torvik
