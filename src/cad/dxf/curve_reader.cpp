/*
 * Reads the curves of DXF records, namely polyline vertices, splines and hatch boundaries, into
 * vertices or traced points. A hatch keeps all its boundaries in one run of groups, so
 * boundaryPieces first cuts them into small records, which then go through the same readers as
 * entities do. Only at the end are the traced edges mapped from the hatch's plane. A spline whose
 * knots do not fit its control points is replaced by a simpler path.
 */
#include "cad/dxf/curve_reader.h"

#include <algorithm>
#include <cmath>

#include "cad/geometry/curves.h"

namespace torvik {
namespace {

constexpr std::size_t highestSplineDegree = 11;
constexpr int stepsPerSplineSpan = 8;

// The groups of a hatch's boundaries.
constexpr int boundaryFlags = 92;
constexpr int polylineBoundary = 2;
constexpr int edgeKind = 72;
constexpr int closedOrCounterClockwise = 73;
constexpr int hatchStyle = 75;
enum EdgeKind { LineEdge = 1, ArcEdge, EllipseEdge, SplineEdge };

struct Spline {
    std::vector<Point> controls;
    std::vector<double> knots;

    // Four control points with eight knots make degree 3. The subtraction is unsigned, so it holds
    // only once sound() has found enough knots.
    std::size_t degree() const { return knots.size() - controls.size() - 1; }

    bool sound() const {
        // The count of knots is compared first because degree() would wrap around without it.
        return knots.size() > controls.size() + 1 && degree() <= highestSplineDegree && degree() < controls.size() &&
               std::ranges::is_sorted(knots);
    }

    /// By de Boor's rule, for a parameter from knot `span` to the next.
    Point at(std::size_t span, double parameter) const {
        const std::size_t first = span - degree();
        const auto bearing = std::span(controls).subspan(first, degree() + 1);
        std::vector<Point> points(bearing.begin(), bearing.end());
        for (std::size_t round = 1; round <= degree(); ++round) {
            // Runs downwards so that points[i - 1] still holds its value from the round before.
            for (std::size_t i = degree(); i >= round; --i) {
                // The two knots enclose the span, so their difference is above zero as long as the
                // span itself is not empty; the caller must skip empty spans.
                const double share = (parameter - knots[first + i]) / (knots[span + 1 + i - round] - knots[first + i]);
                points[i] = points[i - 1] + (points[i] - points[i - 1]) * share;
            }
        }
        return points.back();
    }
};

/// Each polyline boundary, and each edge of the other boundaries, as a record of its own.
std::vector<DxfRecord> boundaryPieces(const DxfRecord& hatch) {
    std::vector<DxfRecord> pieces;
    bool inPolyline = false;
    for (auto group = std::ranges::find(hatch.groups, boundaryFlags, &DxfGroup::code);
         group != hatch.groups.end() && group->code != hatchStyle; ++group) {
        if (group->code == boundaryFlags) inPolyline = (group->whole() & polylineBoundary) != 0;
        // Inside a polyline boundary group 72 does not begin an edge, so it must not begin a
        // piece. The first group visited is a boundary's flags, so there is a piece to add to from
        // the start.
        if (group->code == boundaryFlags || (group->code == edgeKind && !inPolyline)) pieces.emplace_back();
        pieces.back().groups.push_back(*group);
    }
    return pieces;
}

std::vector<Point> traceEdge(const DxfRecord& edge) {
    // A clockwise edge counts its angles clockwise too.
    const double sense = edge.whole(closedOrCounterClockwise, 1) != 0 ? 1 : -1;
    const double start = edge.real(dxf::angle) * dxf::degree;
    const double end = edge.real(51) * dxf::degree;
    const Point first = edge.point(dxf::point);
    const double size = edge.real(dxf::size);
    // The angle of a point seen from the centre is not the ellipse's parameter: with an axis ratio
    // of 0.5, 45 degrees becomes about 63.
    const auto parameterAt = [size](double angle) { return std::atan2(std::sin(angle), size * std::cos(angle)); };
    switch (edge.whole(edgeKind)) {
    case LineEdge: return {first, edge.point(dxf::secondPoint)};
    case ArcEdge: return trace(ArcShape{first, size, sense * start, sense * sweepBetween(start, end)});
    case EllipseEdge:
        return trace(EllipseShape{first, edge.point(dxf::secondPoint), size, sense * parameterAt(start),
                                  sense * sweepBetween(parameterAt(start), parameterAt(end))});
    case SplineEdge: return traceSpline(edge);
    default: return {};
    }
}

} // namespace

// From 350 to 10 degrees is 20. Equal angles, or 0 and 360, mean the whole round rather than
// nothing.
double sweepBetween(double start, double end) {
    const double sweep = normalisedAngle(end - start);
    return sweep < 1e-9 ? fullTurn : sweep;
}

std::vector<Vertex> readVertices(const DxfRecord& record) {
    std::vector<Vertex> vertices;
    const double width = record.real(43);
    for (const DxfGroup& group : record.groups) {
        // Each x begins a vertex and the groups after it fill that one in. The common width
        // applies until the vertex gives its own.
        if (group.code == dxf::point) vertices.push_back({{group.real(), 0}, 0, width, width});
        // Groups before the first x belong to no vertex.
        if (vertices.empty()) continue;
        Vertex& vertex = vertices.back();
        if (group.code == 20) vertex.at.y = group.real();
        if (group.code == 40) vertex.startWidth = group.real();
        if (group.code == 41) vertex.endWidth = group.real();
        if (group.code == 42) vertex.bulge = group.real();
    }
    return vertices;
}

std::vector<Point> traceSpline(const DxfRecord& record) {
    Spline spline{record.points(dxf::point), {}};
    for (const DxfGroup& group : record.groups)
        if (group.code == dxf::size) spline.knots.push_back(group.real());
    if (!spline.sound())
        return record.find(dxf::secondPoint) ? smoothCurveThrough(record.points(dxf::secondPoint)) : spline.controls;

    std::vector<Point> points;
    for (std::size_t span = spline.degree(); span < spline.controls.size(); ++span) {
        const double from = spline.knots[span];
        const double to = spline.knots[span + 1];
        // Later spans skip step 0, which would repeat the end of the span before: two spans give 9
        // + 8 points. Repeated knots make an empty span, which adds none.
        for (int step = points.empty() ? 0 : 1; from < to && step <= stepsPerSplineSpan; ++step)
            points.push_back(spline.at(span, std::lerp(from, to, 1.0 * step / stepsPerSplineSpan)));
    }
    return points;
}

std::vector<std::vector<Point>> readHatchEdges(const DxfRecord& hatch) {
    std::vector<std::vector<Point>> edges;
    for (const DxfRecord& piece : boundaryPieces(hatch)) {
        if ((piece.whole(boundaryFlags) & polylineBoundary) != 0)
            for (const PolylineEdge& edge : edgesOf({readVertices(piece), true})) edges.push_back(trace(edge));
        else if (piece.find(edgeKind))
            edges.push_back(traceEdge(piece));
    }
    const Transform plane = planeOf(hatch);
    for (std::vector<Point>& edge : edges) std::ranges::transform(edge, edge.begin(), plane);
    return edges;
}

} // namespace torvik
