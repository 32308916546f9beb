/*
 * Builds the DXF records of new entities from shapes, as the counterpart of the shape reader.
 * `writeShape` visits the shape with a `ShapeWriter`, which checks it, starts a record with
 * `startEntity` and appends groups in the order that DXF expects. In a legacy dialect, subclass
 * markers are left out and ellipses and leaders are turned into polylines, which go through the
 * same writer again. Polylines with separate vertices and tubes share `writeSequence`. Handles and
 * owners are not set here.
 */
#include "cad/dxf/shape_writer.h"

#include <algorithm>
#include <cmath>

#include "cad/dxf/shape_reader.h"
#include "cad/geometry/curves.h"
#include "core/error.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

using Records = std::vector<DxfRecord>;

void require(bool sound, std::string_view otherwise) {
    if (!sound) throw Error("Drawing", otherwise);
}

// Both tests matter: R12 has no subclass markers, and an end mark has no subclass beyond the
// general one.
void addSubclass(DxfRecord& record, std::string_view subclass, const DxfDialect& dialect) {
    if (!dialect.legacy && !subclass.empty()) record.add({{dxf::subclass, subclass}});
}

/// How one of the things that a POLYLINE can be is marked.
struct SequenceForm {
    std::string_view subclass;
    std::string_view vertexSubclass;
    int flags;
    int vertexFlags;
};
constexpr SequenceForm flatSequence{"AcDb2dPolyline", "AcDb2dVertex", 0, 0};
constexpr SequenceForm spatialSequence{"AcDb3dPolyline", "AcDb3dPolylineVertex", dxf::spatialPolyline, 32};
// Closed across means that the last point of a ring joins the first, so a tube has no open seam
// along its length. Its ends stay open.
constexpr SequenceForm tubeSequence{"AcDbPolygonMesh", "AcDbPolygonMeshVertex", dxf::polygonMesh | dxf::closedAcross,
                                    64};

void addWidthsAndBulge(DxfRecord& record, const Vertex& vertex) {
    // Both widths are written as soon as one is set, because a reader would otherwise fill the
    // missing one from the defaults of the polyline.
    if (vertex.startWidth > 0 || vertex.endWidth > 0) record.add({{40, vertex.startWidth}, {41, vertex.endWidth}});
    if (vertex.bulge != 0) record.add({{42, vertex.bulge}});
}

Records writeSequence(const PolylineShape& polyline, const SequenceForm& form, const DxfDialect& dialect) {
    Records records{startEntity("POLYLINE", form.subclass, dialect)};
    // The head has no place of its own: its point stays at the origin, and the real points follow
    // in the VERTEX records.
    records.front().add({{66, 1}}).addPoint(dxf::point, {});
    records.front().add({{dxf::flags, form.flags | (polyline.closed ? dxf::closedPolyline : 0)}});
    for (const Vertex& vertex : polyline.vertices) {
        DxfRecord record = startEntity("VERTEX", "AcDbVertex", dialect);
        addSubclass(record, form.vertexSubclass, dialect);
        addWidthsAndBulge(record.addPoint(dxf::point, vertex.at), vertex);
        records.push_back(record.add({{dxf::flags, form.vertexFlags}}));
    }
    records.push_back(startEntity("SEQEND", "", dialect));
    return records;
}

struct ShapeWriter {
    const DxfDialect& dialect;

    Records operator()(const LineShape& line) const {
        return {start("LINE", "AcDbLine").addPoint(dxf::point, line.start).addPoint(dxf::secondPoint, line.end)};
    }

    Records operator()(const CircleShape& circle) const { return {round("CIRCLE", circle.centre, circle.radius)}; }

    Records operator()(const ArcShape& arc) const {
        DxfRecord record = round("ARC", arc.centre, arc.radius);
        addSubclass(record, "AcDbArc", dialect);
        // DXF can only store a counter-clockwise arc, so a negative sweep is written from its
        // other end. A start of 180 degrees with a sweep of -90 gives first = 90 and an end of
        // 180, which is the same curve.
        const double first = normalisedAngle(arc.startAngle + std::min(arc.sweep, 0.0));
        return {record.add({{dxf::angle, first / dxf::degree}, {51, (first + std::abs(arc.sweep)) / dxf::degree}})};
    }

    Records operator()(const EllipseShape& ellipse) const {
        // The ratio is the minor axis over the major one, so above 1 the axes would have changed
        // places.
        require(ellipse.majorAxis != Point{} && ellipse.ratio > 0 && ellipse.ratio <= 1, "an ellipse needs two axes");
        // This check comes after the one for the axes, so a bad ellipse is refused in R12 as well.
        if (dialect.legacy) return (*this)(polylineThrough(trace(ellipse)));
        // As with the arc, a negative sweep starts from its other end. The values are parameters
        // in radians, not degrees.
        const double first = normalisedAngle(ellipse.startParameter + std::min(ellipse.sweep, 0.0));
        return {start("ELLIPSE", "AcDbEllipse")
                    .addPoint(dxf::point, ellipse.centre)
                    .addPoint(dxf::secondPoint, ellipse.majorAxis)
                    .add({{dxf::size, ellipse.ratio}, {41, first}, {42, first + std::abs(ellipse.sweep)}})};
    }

    Records operator()(const PolylineShape& polyline) const {
        require(!polyline.vertices.empty(), "a polyline needs a vertex");
        if (polyline.form == PolylineForm::Spatial) return writeSequence(polyline, spatialSequence, dialect);
        if (polyline.form == PolylineForm::Heavy || dialect.legacy)
            return writeSequence(polyline, flatSequence, dialect);
        DxfRecord record = start("LWPOLYLINE", "AcDbPolyline");
        // The count stands before the vertices, which have only X and Y here and follow one
        // another in the same record.
        record.add({{90, countOf(polyline.vertices)}, {dxf::flags, polyline.closed ? dxf::closedPolyline : 0}});
        for (const Vertex& vertex : polyline.vertices)
            addWidthsAndBulge(record.add({{dxf::point, vertex.at.x}, {20, vertex.at.y}}), vertex);
        return {record};
    }

    Records operator()(const TextShape& text) const {
        require(text.height > 0, "a text needs a height");
        return {text.multiLine && !dialect.legacy ? multiLineText(text) : singleLineText(text)};
    }

    Records operator()(const LeaderShape& leader) const {
        require(leader.points.size() > 1, "a leader needs two points");
        if (dialect.legacy) return (*this)(leaderAsPolyline(leader));
        constexpr int noAnnotation = 3;
        DxfRecord record = start("LEADER", "AcDbLeader");
        // The count has to match the points that follow it. The extended data comes after them,
        // since it must be the last part of a record.
        record.add(
            {{3, "Standard"}, {71, 1}, {72, leader.spline ? 1 : 0}, {73, noAnnotation}, {76, countOf(leader.points)}});
        for (const Point& point : leader.points) record.addPoint(dxf::point, point);
        if (leader.arrowSize > 0)
            record.setExtendedData("ACAD",
                                   {{1000, "DSTYLE"}, {1002, "{"}, {1070, 41}, {1040, leader.arrowSize}, {1002, "}"}});
        return {record};
    }

    Records operator()(const BlockShape& block) const {
        DxfRecord record = start("INSERT", "AcDbBlockReference");
        record.add({{dxf::name, dialect.encode(block.name)}}).addPoint(dxf::point, block.at);
        record.add({{41, block.scale.x}, {42, block.scale.y}, {43, block.scale.z}});
        record.add({{dxf::angle, block.rotation / dxf::degree}});
        // A single insertion needs no grid, and the reader takes missing counts as 1.
        if (block.columns > 1 || block.rows > 1)
            record.add({{70, block.columns}, {71, block.rows}, {44, block.spacing.x}, {45, block.spacing.y}});
        return {record};
    }

    // A shape with a block, such as a dimension, becomes a plain reference to that block.
    // Otherwise only the outline is drawn, and hatch edges are not used.
    Records operator()(const OtherShape& other) const {
        if (!other.block.empty()) return (*this)(BlockShape{other.block});
        return (*this)(polylineThrough(other.outline));
    }

    DxfRecord start(std::string_view type, std::string_view subclass) const {
        return startEntity(type, subclass, dialect);
    }

    DxfRecord round(std::string_view type, Point centre, double radius) const {
        require(radius > 0, "a circle needs a radius");
        return start(type, "AcDbCircle").addPoint(dxf::point, centre).add({{dxf::size, radius}});
    }

    DxfRecord startText(std::string_view type, std::string_view subclass, const TextShape& text) const {
        DxfRecord record = start(type, subclass);
        // The height has to be in the record first, because `writeWords` puts the words behind it.
        writeWords(record.addPoint(dxf::point, text.at).add({{dxf::size, text.height}}), text.text, dialect);
        if (!text.style.empty()) record.add({{7, dialect.encode(text.style)}});
        return record;
    }

    DxfRecord singleLineText(const TextShape& text) const {
        DxfRecord record = startText("TEXT", "AcDbText", text);
        record.add({{dxf::angle, text.rotation / dxf::degree}, {41, text.widthFactor}});
        // An anchor X of 0, 0.5 or 1 gives the code 0, 1 or 2. The second point is needed with it,
        // since a justified text is placed by that point and not by the first.
        if (text.anchor != Point{})
            record.add({{72, roundHalfUp(2 * text.anchor.x)}}).addPoint(dxf::secondPoint, text.at);
        // A TEXT has this marker twice, and the vertical code belongs behind the second one. A Y
        // of 0.5 gives 2 for the middle, and 1 gives 3 for the top. The baseline is the default
        // and is left out.
        addSubclass(record, "AcDbText", dialect);
        if (text.anchor.y > 0) record.add({{73, 1 + roundHalfUp(2 * text.anchor.y)}});
        return record;
    }

    DxfRecord multiLineText(const TextShape& text) const {
        // This reverses the numbering in rows from the top left: the anchor (1, 0.5) gives 1 + 2 +
        // 3 * 1 = 6.
        const int attachment = 1 + roundHalfUp(2 * text.anchor.x) + 3 * roundHalfUp(2 - 2 * text.anchor.y);
        return startText("MTEXT", "AcDbMText", text)
            .add({{41, text.wrapWidth}, {71, attachment}})
            .addPoint(dxf::secondPoint, unitVector(text.rotation));
    }

    /// The arrow is a first segment that widens from nothing.
    static PolylineShape leaderAsPolyline(const LeaderShape& leader) {
        std::vector<Point> path = trace(leader);
        // With an arrow size of 3, a point is added 3 units along the first segment, and the width
        // there is 1. With size 0 no point is added and the width stays 0. The caller has already
        // made sure of two points.
        const Point shaft = unitVector(angleOf(path[1] - path[0])) * leader.arrowSize;
        if (leader.arrowSize > 0) path.insert(path.begin() + 1, path[0] + shaft);
        PolylineShape polyline = polylineThrough(path);
        polyline.vertices.front().endWidth = leader.arrowSize / 3;
        return polyline;
    }
};

Point crossProduct(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, cross(a, b)};
}

/// The vector at length 1, or `otherwise` when it has no direction.
Point unitOr(Point vector, Point otherwise) {
    const double length = std::hypot(vector.x, vector.y, vector.z);
    // Dividing by a length near zero would give huge or undefined numbers, so such a vector counts
    // as having no direction.
    return length < 1e-9 ? otherwise : vector * (1 / length);
}

} // namespace

DxfRecord startEntity(std::string_view type, std::string_view subclass, const DxfDialect& dialect) {
    DxfRecord record{std::string(type)};
    addSubclass(record, "AcDbEntity", dialect);
    record.add({{dxf::layer, "0"}});
    addSubclass(record, subclass, dialect);
    return record;
}

std::vector<DxfRecord> writeShape(const Shape& shape, const DxfDialect& dialect) {
    return std::visit(ShapeWriter{dialect}, shape);
}

std::vector<DxfRecord> writeTube(std::vector<Point> path, double radius, const DxfDialect& dialect) {
    constexpr int facets = 8;
    // Equal neighbours would make a segment without direction. They go before the check, so a path
    // that stays in one place is refused.
    path.erase(std::unique(path.begin(), path.end()), path.end());
    require(path.size() > 1 && radius > 0, "a round bar needs a path and a radius");

    PolylineShape rings;
    Point up{0, 0, 1};
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A ring stands across the mean of the two directions that meet at its point, which mitres
        // the bend. At the first point there is no arriving direction and at the last no leaving
        // one, so the other counts alone. Where the path turns straight back, the two cancel out
        // and the arriving one is used.
        const Point arriving = unitOr(path[i] - path[i == 0 ? 0 : i - 1], {});
        const Point leaving = unitOr(path[std::min(i + 1, path.size() - 1)] - path[i], {});
        const Point along = unitOr(arriving + leaving, arriving);
        // Each ring keeps as near as it can to the one before, so that the tube does not twist.
        const Point side = unitOr(crossProduct(up, along), unitOr(crossProduct({1, 0}, along), {0, 1}));
        up = crossProduct(along, side);
        for (int facet = 0; facet < facets; ++facet) {
            const Point spoke = unitVector(fullTurn * facet / facets) * radius;
            rings.vertices.push_back({path[i] + side * spoke.x + up * spoke.y});
        }
    }
    Records records = writeSequence(rings, tubeSequence, dialect);
    // The mesh size must match the vertices written above, ring by ring: a path of 3 points gives
    // 3 rings of 8, so 24.
    records.front().add({{71, countOf(path)}, {72, facets}});
    return records;
}

void writeWords(DxfRecord& record, std::string_view text, const DxfDialect& dialect) {
    // An MTEXT holds 250 bytes in a group, and a character takes up to 7.
    constexpr std::size_t pieceLength = 35;
    // Pieces of the old words would otherwise be read in front of the new ones.
    record.remove(3);
    record.set({dxf::text, ""}, dxf::size);
    auto place = std::ranges::find(record.groups, dxf::text, &DxfGroup::code);
    // At most 35 * 7 = 245 bytes go into a piece. Words of 80 bytes give two groups 3 with 35
    // each, and 10 bytes remain for group 1. An insertion makes old iterators invalid, so `place`
    // is taken anew from its result, one behind the new piece. A TEXT keeps all its words in group
    // 1.
    for (; record.type == "MTEXT" && text.size() > pieceLength; text.remove_prefix(pieceLength))
        place = record.groups.insert(place, {3, dialect.encode(text.substr(0, pieceLength))}) + 1;
    place->value = dialect.encode(text);
}

} // namespace torvik
