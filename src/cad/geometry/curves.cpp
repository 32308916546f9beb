/*
 * Measures curves, breaks them into points for drawing and finds where a line crosses them. Most
 * work is reduced to two cases: a polyline becomes edges, each straight or an arc, and an arc
 * becomes an ellipse of ratio 1, so that tracing and cutting need only one formula for round
 * curves. Crossings are gathered by LineCuts as distances along an endless line, and crossingsOf
 * then picks those that the caller's rule admits. Angles are in radians, and a negative sweep runs
 * clockwise.
 */
#include "cad/geometry/curves.h"

#include <algorithm>
#include <cmath>

#include "cad/geometry/segments.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

constexpr double traceStep = fullTurn / 72;
constexpr int fewestTraceSteps = 12;

// One step for every 5 degrees, but at least 12: a quarter turn gets 18, while 30 degrees would
// get 6 and is raised to 12. Sweeps beyond a whole turn get no more than 72.
int traceSteps(double sweep) {
    return std::max<int>(fewestTraceSteps, roundHalfUp(std::min(fullTurn, std::abs(sweep)) / traceStep));
}

// The parameter is the angle on the circle that was squeezed into the ellipse. It equals the true
// direction from the centre only on the axes or when the ratio is 1.
Point pointOn(const EllipseShape& ellipse, double parameter) {
    return ellipse.centre + ellipse.majorAxis * std::cos(parameter) +
           leftOf(ellipse.majorAxis) * (ellipse.ratio * std::sin(parameter));
}

// With the major axis along x and a ratio of 1, parameters are the arc's own angles, so start and
// sweep carry over unchanged.
EllipseShape asEllipse(const ArcShape& arc) {
    return {arc.centre, {arc.radius, 0}, 1, arc.startAngle, arc.sweep};
}

/// How far the curve has turned from its start when it reaches the parameter.
double turnTo(const EllipseShape& curve, double parameter) {
    // The result runs from 0 up to, but not including, a whole turn. From a start at 350 degrees,
    // 10 degrees lies 20 further on; with a negative sweep it lies 340 on.
    return normalisedAngle(curve.sweep < 0 ? curve.startParameter - parameter : parameter - curve.startParameter);
}

// An ellipse's arc length has no closed formula, so the speed along the curve is summed at the
// middle of 720 equal steps. For a circle each term is 1 and the sum gives radius times sweep.
double ellipseLength(const EllipseShape& ellipse) {
    constexpr int steps = 720;
    double sum = 0;
    for (int i = 0; i < steps; ++i) {
        const double parameter = ellipse.startParameter + ellipse.sweep * (i + 0.5) / steps;
        sum += std::hypot(std::sin(parameter), ellipse.ratio * std::cos(parameter));
    }
    return sum * distance({}, ellipse.majorAxis) * std::abs(ellipse.sweep) / steps;
}

double polylineLength(const PolylineShape& polyline) {
    double length = 0;
    for (const PolylineEdge& edge : edgesOf(polyline)) {
        const auto arc = edge.arc();
        const Point run = edge.to - edge.from.at;
        // Straight edges count their rise in z; bulged ones are measured in plan.
        length += arc ? arc->radius * std::abs(arc->sweep) : std::hypot(run.x, run.y, run.z);
    }
    return length;
}

/// The signed area between an arc of radius 1 and its chord.
double unitSegmentArea(double sweep) {
    return (sweep - std::sin(sweep)) / 2;
}

double polylineArea(const PolylineShape& polyline) {
    double area = 0;
    for (const PolylineEdge& edge : edgesOf(polyline)) {
        const Point first = polyline.vertices.front().at;
        // Adds up signed triangles from the first vertex to each edge. The edge back to that
        // vertex would add a triangle of 0, which is why an open polyline counts as closed. Bulges
        // add or take away their segment by the sign of the sweep: two vertices 2 apart, both with
        // bulge 1 and closed, give two half discs, so pi.
        area += cross(edge.from.at - first, edge.to - first) / 2;
        if (const auto arc = edge.arc()) area += arc->radius * arc->radius * unitSegmentArea(arc->sweep);
    }
    return std::abs(area);
}

/// Gathers where an endless line meets curves, as distances along it.
class LineCuts {
public:
    // The direction must have length 1, or the results are not distances.
    LineCuts(Point start, Point direction) : start_(start), direction_(direction) {}

    void cut(Segment edge) {
        const double before = cross(direction_, edge.start - start_);
        const double after = cross(direction_, edge.end - start_);
        const bool startsOnLine = nearlyEqual(before, 0);
        const bool endsOnLine = nearlyEqual(after, 0);
        // An edge lying along the line has no single meeting point and adds none; in a polyline,
        // the neighbours that leave the line report its ends.
        if (startsOnLine && endsOnLine) return;
        if (!startsOnLine && !endsOnLine && (before < 0) == (after < 0)) return;
        // The two offsets from the line divide the edge: with -1 before and 3 after, the meeting
        // is a quarter of the way along. They cannot be equal here, so the division is sound.
        const Point meeting = edge.start + (edge.end - edge.start) * (before / (before - after));
        distances_.push_back(dot(meeting - start_, direction_));
    }

    void cut(const EllipseShape& curve) {
        const double square = dot(curve.majorAxis, curve.majorAxis);
        if (square == 0 || curve.ratio == 0) return;
        // Maps the ellipse to the unit circle. The map is linear, so a distance along the line
        // means the same before and after it. Take radius 5 round the origin, start (-10, 3) and
        // direction (1, 0): nearest is 10, the foot is (0, 0.6), depth is 0.64 and half the chord
        // is 4, so the line meets the circle at 6 and 14.
        const auto onUnitCircle = [&](Point v) {
            return Point{dot(v, curve.majorAxis) / square, cross(curve.majorAxis, v) / (square * curve.ratio)};
        };
        const Point from = onUnitCircle(start_ - curve.centre);
        const Point along = onUnitCircle(direction_);
        const double nearest = -dot(from, along) / dot(along, along);
        const Point foot = from + along * nearest;
        const double depth = 1 - dot(foot, foot);
        constexpr double graze = 1e-12;
        if (depth < -graze) return;
        // A line that just touches gives the same distance twice, which inOrder merges.
        const double halfChord = depth < graze ? 0 : std::sqrt(depth / dot(along, along));
        // A whole turn holds every point of its curve: there is no angle to look at.
        const bool whole = std::abs(curve.sweep) >= fullTurn;
        for (const double reach : {nearest - halfChord, nearest + halfChord}) {
            if (whole) {
                distances_.push_back(reach);
                continue;
            }
            const double turn = turnTo(curve, angleOf(from + along * reach));
            constexpr double slack = 1e-9;
            // Slack at both ends of the sweep: a meeting a hair before the start comes out of
            // turnTo as almost a whole turn, not as a small negative one.
            if (turn <= std::abs(curve.sweep) + slack || turn >= fullTurn - slack) distances_.push_back(reach);
        }
    }

    void cut(const PolylineShape& polyline) {
        const std::vector<Vertex>& vertices = polyline.vertices;
        for (std::size_t i = 1; i < vertices.size(); ++i) cut(PolylineEdge{vertices[i - 1], vertices[i].at});
        if (polyline.closed && vertices.size() > 1) cut(PolylineEdge{vertices.back(), vertices.front().at});
    }

    void cut(const PolylineEdge& edge) {
        if (const auto arc = edge.arc())
            cut(asEllipse(*arc));
        else
            cut(Segment{edge.from.at, edge.to});
    }

    // Consumes the cuts. Sorting comes first because unique compares neighbours only; it drops the
    // second report of a vertex shared by two edges.
    std::vector<double> inOrder() && {
        std::ranges::sort(distances_);
        distances_.erase(std::unique(distances_.begin(), distances_.end(), nearlyEqual), distances_.end());
        return std::move(distances_);
    }

private:
    Point start_;
    Point direction_;
    std::vector<double> distances_;
};

} // namespace

PolylineShape polylineThrough(const std::vector<Point>& points, PolylineForm form) {
    PolylineShape polyline{.form = form};
    for (const Point& point : points) polyline.vertices.push_back({point});
    return polyline;
}

std::optional<ArcShape> PolylineEdge::arc() const {
    if (std::abs(from.bulge) < 1e-9 || distance(from.at, to) == 0) return std::nullopt;
    const Point chord = to - from.at;
    // The bulge is the tangent of a quarter of the sweep. From (0, 0) to (2, 0) with bulge 1 the
    // offset is 0, so the centre is (1, 0), the radius 1 and the sweep half a turn, passing below
    // the chord through (1, -1).
    const Point centre = from.at + chord * 0.5 + leftOf(chord) * ((1 / from.bulge - from.bulge) / 4);
    return ArcShape{centre, distance(centre, to), angleOf(from.at - centre), 4 * std::atan(from.bulge)};
}

std::vector<PolylineEdge> edgesOf(const PolylineShape& polyline) {
    const std::vector<Vertex>& vertices = polyline.vertices;
    std::vector<PolylineEdge> edges;
    for (std::size_t i = 1; i < vertices.size(); ++i) edges.push_back({vertices[i - 1], vertices[i].at});
    if (polyline.closed && vertices.size() > 1) edges.push_back({vertices.back(), vertices.front().at});
    return edges;
}

std::vector<Point> trace(const ArcShape& arc) {
    return trace(asEllipse(arc));
}

std::vector<Point> trace(const EllipseShape& ellipse) {
    const double span = std::abs(ellipse.sweep);
    const int steps = traceSteps(span);
    std::vector<double> turns;
    for (int i = 0; i <= steps; ++i) turns.push_back(span * i / steps);
    // Adds the ends of the axes where the curve passes them, since even steps may miss them. An
    // arc from 7 degrees over 90 has steps at 87 and 92, and gains a point at 90, its top.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double turn = turnTo(ellipse, quarter * fullTurn / 4);
        if (turn < span) turns.push_back(turn);
    }
    std::ranges::sort(turns);
    turns.erase(std::unique(turns.begin(), turns.end(), nearlyEqual), turns.end());

    std::vector<Point> points;
    points.reserve(turns.size());
    for (const double turn : turns)
        points.push_back(pointOn(ellipse, ellipse.startParameter + std::copysign(turn, ellipse.sweep)));
    return points;
}

std::vector<Point> trace(const PolylineEdge& edge) {
    const auto arc = edge.arc();
    if (!arc) return {edge.from.at, edge.to};
    std::vector<Point> points = trace(*arc);
    // The computed ends can be off by rounding; the exact vertices keep neighbouring edges joined.
    points.front() = edge.from.at;
    points.back() = edge.to;
    return points;
}

std::vector<Point> trace(const PolylineShape& polyline) {
    if (polyline.vertices.empty()) return {};
    std::vector<Point> points{polyline.vertices.front().at};
    for (const PolylineEdge& edge : edgesOf(polyline)) {
        const std::vector<Point> piece = trace(edge);
        // Skips the first point of each piece, which the previous one ended on.
        points.insert(points.end(), piece.begin() + 1, piece.end());
    }
    return points;
}

std::vector<Point> trace(const LeaderShape& leader) {
    return leader.spline ? smoothCurveThrough(leader.points) : leader.points;
}

std::vector<Point> smoothCurveThrough(const std::vector<Point>& knots) {
    if (knots.size() < 3) return knots;
    // A Catmull-Rom curve, which passes through every point.
    std::vector<Point> points{knots.front()};
    for (std::size_t i = 1; i < knots.size(); ++i) {
        const Point from = knots[i - 1];
        const Point run = knots[i] - from;
        // The slope at a knot is half the way between its neighbours; an end knot stands in for
        // the neighbour it lacks.
        const Point leaving = (knots[i] - knots[i < 2 ? 0 : i - 2]) * 0.5;
        const Point arriving = (knots[std::min(i + 1, knots.size() - 1)] - from) * 0.5;
        for (int step = 1; step <= fewestTraceSteps; ++step) {
            const double t = 1.0 * step / fewestTraceSteps;
            // At t = 1 only the run remains, so each span ends on its knot. Three knots give 1 + 2
            // * 12 = 25 points.
            points.push_back(from + run * (t * t * (3 - 2 * t)) + leaving * (t * (1 - t) * (1 - t)) -
                             arriving * (t * t * (1 - t)));
        }
    }
    return points;
}

double lengthOf(const Shape& shape) {
    return std::visit(ShapeCases{[](const LineShape& line) { return distance(line.start, line.end); },
                                 [](const ArcShape& arc) { return arc.radius * std::abs(arc.sweep); },
                                 [](const CircleShape& circle) { return circle.radius * fullTurn; },
                                 [](const EllipseShape& ellipse) { return ellipseLength(ellipse); },
                                 [](const PolylineShape& polyline) { return polylineLength(polyline); },
                                 [](const auto&) { return 0.0; }},
                      shape);
}

double areaOf(const Shape& shape) {
    const auto ofEllipse = [](const EllipseShape& ellipse) {
        // Major axis squared times ratio is the product of both half axes, which scales the unit
        // circle's segment to the ellipse. For a part of a curve this is the area between it and
        // its chord.
        return std::abs(dot(ellipse.majorAxis, ellipse.majorAxis) * ellipse.ratio * unitSegmentArea(ellipse.sweep));
    };
    return std::visit(ShapeCases{[&](const ArcShape& arc) { return ofEllipse(asEllipse(arc)); },
                                 [](const CircleShape& circle) { return circle.radius * circle.radius * fullTurn / 2; },
                                 ofEllipse, [](const PolylineShape& polyline) { return polylineArea(polyline); },
                                 [](const auto&) { return 0.0; }},
                      shape);
}

std::vector<Point> crossingsOf(const Shape& shape, Segment segment, CrossingRule rule) {
    const double length = distance(segment.start, segment.end);
    if (length == 0) return {};
    const Point direction = (segment.end - segment.start) * (1 / length);
    LineCuts cuts(segment.start, direction);
    std::visit(ShapeCases{[&](const LineShape& line) {
                              cuts.cut(Segment{line.start, line.end});
                          },
                          [&](const ArcShape& arc) { cuts.cut(asEllipse(arc)); },
                          [&](const CircleShape& circle) {
                              cuts.cut(EllipseShape{circle.centre, {circle.radius, 0}});
                          },
                          [&](const EllipseShape& ellipse) { cuts.cut(ellipse); },
                          [&](const PolylineShape& polyline) { cuts.cut(polyline); }, [](const auto&) {}},
               shape);

    std::vector<Point> points;
    for (const double reach : std::move(cuts).inOrder()) {
        const bool atEnd = nearlyEqual(reach, 0) || nearlyEqual(reach, length);
        // At the segment's ends countTouchingEnds alone decides, even when the segment is
        // extended. On a segment of length 10, cuts at 8 and 12 give only 8, or both with
        // extendSegment.
        if (atEnd ? rule.countTouchingEnds : rule.extendSegment || (reach > 0 && reach < length))
            points.push_back(segment.start + direction * reach);
    }
    return points;
}

double distanceToSegment(Point point, Segment segment) {
    const Point run = segment.end - segment.start;
    const double square = dot(run, run);
    // Clamping makes the nearer end answer for points beyond it: from (0, 0) to (10, 0), the point
    // (13, 4) has share 1.3, cut to 1, and distance 5. A segment of no length acts as its start.
    const double share = square == 0 ? 0 : std::clamp(dot(point - segment.start, run) / square, 0.0, 1.0);
    return distance(point, segment.start + run * share);
}

} // namespace torvik
