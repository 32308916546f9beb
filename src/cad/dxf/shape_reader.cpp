/*
 * Turns the records of one entity into a shape with its common properties, such as layer, colour
 * and visibility. `readEntity` hands the records to `readShape`, which picks a reader by the type
 * of the first record, and the kind is then derived from the finished shape. Geometry that DXF
 * stores in the entity's own plane goes through `planeOf`, so that a mirrored entity comes out as
 * it looks in plan. Missing groups get defaults, and an unknown type gives an empty `OtherShape`
 * instead of an error.
 */
#include "cad/dxf/shape_reader.h"

#include <algorithm>
#include <array>

#include "cad/dxf/curve_reader.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// DXF arcs run counter-clockwise in their own plane, which is clockwise in plan when the plane is
// mirrored. An arc from 0 to 90 degrees then starts at 180 and sweeps by -90, so it still ends at
// 90.
Shape readArc(const DxfRecord& record) {
    const Transform plane = planeOf(record);
    const double start = record.real(dxf::angle) * dxf::degree;
    const double sweep = sweepBetween(start, record.real(51) * dxf::degree);
    return ArcShape{plane(record.point(dxf::point)), record.real(dxf::size), plane.angle(start),
                    plane.mirrors() ? -sweep : sweep};
}

// Centre and major axis of an ELLIPSE are stored in world coordinates, so they do not go through
// the plane. A downward normal only reverses the sense in which the parameter runs, hence the
// changed signs.
Shape readEllipse(const DxfRecord& record) {
    const double sense = planeOf(record).mirrors() ? -1 : 1;
    const double start = record.real(41);
    return EllipseShape{record.point(dxf::point), record.point(dxf::secondPoint), record.real(dxf::size, 1),
                        sense * start, sense * sweepBetween(start, record.real(42))};
}

PolylineShape seenInPlan(PolylineShape polyline, const Transform& plane) {
    if (!plane.mirrors()) return polyline;
    for (Vertex& vertex : polyline.vertices) {
        vertex.at = plane(vertex.at);
        // The sign of a bulge tells to which side the arc bends, and mirroring swaps the sides.
        vertex.bulge = -vertex.bulge;
    }
    return polyline;
}

Shape readLightWeightPolyline(const DxfRecord& record) {
    return seenInPlan({readVertices(record), (record.whole(dxf::flags) & dxf::closedPolyline) != 0}, planeOf(record));
}

// In a face mesh, a VERTEX with the flag 128 alone lists the corners of a face and has no place of
// its own. One with 128 and 64, so 192, is a real point. That is why the whole value is compared
// and not the bit.
Shape readMesh(EntityRecords records) {
    constexpr int faceVertex = 128;
    OtherShape mesh;
    for (const DxfRecord& record : records)
        if (record.type == "VERTEX" && record.whole(dxf::flags) != faceVertex)
            mesh.outline.push_back(record.point(dxf::point));
    return mesh;
}

Shape readHeavyPolyline(EntityRecords records, const DxfDialect& dialect) {
    constexpr int splineFramePoint = 16;
    const DxfRecord& head = records.front();
    const int flags = head.whole(dxf::flags);
    if ((flags & (dxf::polygonMesh | dxf::faceMesh)) != 0) return readMesh(records);

    // R12 knows only the heavy form, and a CAD program takes its outlines as light-weight ones on opening.
    PolylineShape polyline{.closed = (flags & dxf::closedPolyline) != 0,
                           .form = dialect.legacy ? PolylineForm::LightWeight : PolylineForm::Heavy};
    // This comes after the choice by dialect, so a spatial polyline stays spatial in R12 too.
    if ((flags & dxf::spatialPolyline) != 0) polyline.form = PolylineForm::Spatial;
    for (const DxfRecord& record : records) {
        // The frame points only steer a fitted curve and do not lie on it. The type test also
        // skips the POLYLINE itself and the end mark.
        if (record.type != "VERTEX" || (record.whole(dxf::flags) & splineFramePoint) != 0) continue;
        // A vertex without its own widths takes the default widths of the POLYLINE.
        polyline.vertices.push_back({record.point(dxf::point), record.real(42), record.real(40, head.real(40)),
                                     record.real(41, head.real(41))});
    }
    return seenInPlan(std::move(polyline), planeOf(head));
}

// The anchor is the part of the text's box that sits on the point: (0, 0) is left on the baseline,
// (1, 1) is right at the top. The codes 2 across and 3 up give (1, 1), while the code 4 across
// gives (0.5, 0.5) whatever the vertical code says.
Shape readText(const DxfRecord& record, const DxfDialect& dialect) {
    // By the codes for left, centre, right, aligned, middle, fit; and for baseline, bottom, middle, top.
    constexpr std::array across{0.0, 0.5, 1.0, 0.0, 0.5, 0.0};
    constexpr std::array up{0.0, 0.0, 0.5, 1.0};
    constexpr int middle = 4;
    // The limits keep a stray code from reading past the ends of the two tables.
    const int horizontal = std::clamp(record.whole(72), 0, 5);
    // An ATTRIB has its vertical code in 74, since 73 is its field length.
    const int vertical = horizontal == middle ? 2 : std::clamp(record.whole(record.type == "TEXT" ? 73 : 74), 0, 3);
    const Point anchor{across[static_cast<std::size_t>(horizontal)], up[static_cast<std::size_t>(vertical)]};
    // The second point holds the place only for justified text. Aligned and fitted text on the
    // baseline has the anchor (0, 0) here, so it keeps the first point.
    const bool justified = anchor != Point{} && record.find(dxf::secondPoint);
    return TextShape{.text = dialect.decode(record.text(dxf::text)),
                     .at = planeOf(record)(record.point(justified ? dxf::secondPoint : dxf::point)),
                     .height = record.real(dxf::size, 1),
                     .rotation = record.real(dxf::angle) * dxf::degree,
                     .widthFactor = record.real(41, 1),
                     .style = dialect.decode(record.text(7)),
                     .anchor = justified ? anchor : Point{}};
}

Shape readMultiLineText(const DxfRecord& record, const DxfDialect& dialect) {
    std::string stored;
    // Long text is split, with the leading pieces in groups 3 and the last one in group 1. They
    // are joined before decoding, so that a character code cut in two is still read as one.
    for (const DxfGroup& group : record.groups)
        if (group.code == 3) stored += group.value;
    stored += record.text(dxf::text);
    // The nine attachment points are numbered in rows from the top left.
    const int attachment = std::clamp(record.whole(71, 1), 1, 9) - 1;
    // Attachment 6 becomes 5 here, which is row 1 and column 2, so the anchor is (1, 0.5): right,
    // at half height.
    const int row = attachment / 3;
    // A direction vector goes before the angle when a record has both.
    const bool hasDirection = record.find(dxf::secondPoint) != nullptr;
    return TextShape{.text = dialect.decode(stored),
                     .at = record.point(dxf::point),
                     .height = record.real(dxf::size, 1),
                     .rotation =
                         hasDirection ? angleOf(record.point(dxf::secondPoint)) : record.real(dxf::angle) * dxf::degree,
                     .style = dialect.decode(record.text(7)),
                     .anchor = {0.5 * (attachment % 3), 1 - 0.5 * row},
                     .multiLine = true,
                     .wrapWidth = record.real(41)};
}

Shape readLeader(const DxfRecord& record) {
    LeaderShape leader{.points = record.points(dxf::point), .spline = record.whole(72) == 1};
    // The leader's own arrow size overrides its dimension style: the value follows the number 41.
    const std::span<const DxfGroup> overrides = record.extendedData("ACAD");
    // The loop starts at 1 because each step looks back at the group before. If the pair occurs
    // twice, the last one stands.
    for (std::size_t i = 1; i < overrides.size(); ++i)
        if (overrides[i].code == 1040 && overrides[i - 1].whole() == 41) leader.arrowSize = overrides[i].real();
    return leader;
}

Shape readBlockReference(const DxfRecord& record, const DxfDialect& dialect) {
    // Mirroring after a turn equals the opposite turn after mirroring. A block at (5, 2), turned
    // by 30 degrees at scale 1, therefore becomes one at (-5, 2), turned by -30 degrees with an X
    // scale of -1. The column spacing runs along X and changes its sign too.
    const Transform plane = planeOf(record);
    const double sense = plane.mirrors() ? -1 : 1;
    return BlockShape{dialect.decode(record.text(dxf::name)),
                      plane(record.point(dxf::point)),
                      {sense * record.real(41, 1), record.real(42, 1), sense * record.real(43, 1)},
                      sense * record.real(dxf::angle) * dxf::degree,
                      std::max(record.whole(70), 1),
                      std::max(record.whole(71), 1),
                      {sense * record.real(44), record.real(45)}};
}

Shape readOther(const DxfRecord& record, const DxfDialect& dialect) {
    const std::string& type = record.type;
    if (type == "DIMENSION") return OtherShape{.block = dialect.decode(record.text(dxf::name))};
    if (type == "HATCH") return OtherShape{.hatchEdges = readHatchEdges(record)};
    // A point is shown as a dot where it stands, which a pick can find.
    if (type == "POINT") return OtherShape{.outline = {record.point(dxf::point)}};
    if (type == "SPLINE") return OtherShape{traceSpline(record)};
    if (type == "SOLID") {
        OtherShape solid;
        // A SOLID stores its corners crosswise, so the fourth comes before the third on the way
        // round. With three corners the third is used twice, and the first is repeated to close
        // the outline.
        for (const int corner : {10, 11, record.find(13) ? 13 : 12, 12, 10})
            solid.outline.push_back(planeOf(record)(record.point(corner)));
        return solid;
    }
    return OtherShape{};
}

Shape readShape(EntityRecords records, const DxfDialect& dialect) {
    // The records must not be empty, as the first one decides how all of them are read.
    const DxfRecord& head = records.front();
    const std::string& type = head.type;
    if (type == "LINE") return LineShape{head.point(dxf::point), head.point(dxf::secondPoint)};
    if (type == "ARC") return readArc(head);
    if (type == "CIRCLE") return CircleShape{planeOf(head)(head.point(dxf::point)), head.real(dxf::size)};
    if (type == "ELLIPSE") return readEllipse(head);
    if (type == "LWPOLYLINE") return readLightWeightPolyline(head);
    if (type == "POLYLINE") return readHeavyPolyline(records, dialect);
    if (type == "TEXT" || type == "ATTRIB") return readText(head, dialect);
    if (type == "MTEXT") return readMultiLineText(head, dialect);
    if (type == "LEADER") return readLeader(head);
    if (type == "INSERT") return readBlockReference(head, dialect);
    return readOther(head, dialect);
}

EntityKind kindOf(const Shape& shape) {
    using Kind = EntityKind;
    return std::visit(
        ShapeCases{[](const OtherShape&) { return Kind::Other; }, [](const LineShape&) { return Kind::Line; },
                   [](const ArcShape&) { return Kind::Arc; }, [](const CircleShape&) { return Kind::Circle; },
                   [](const EllipseShape&) { return Kind::Ellipse; },
                   [](const PolylineShape& polyline) {
                       // The three forms of a polyline share one shape type, so the form decides
                       // the kind.
                       if (polyline.form == PolylineForm::Spatial) return Kind::Polyline3D;
                       return polyline.form == PolylineForm::Heavy ? Kind::Polyline : Kind::LightWeightPolyline;
                   },
                   [](const TextShape& text) { return text.multiLine ? Kind::MultiLineText : Kind::Text; },
                   [](const LeaderShape&) { return Kind::Leader; },
                   [](const BlockShape&) { return Kind::BlockReference; }},
        shape);
}

} // namespace

Entity readEntity(EntityRecords records, const DxfDialect& dialect) {
    const DxfRecord& head = records.front();
    // For an ATTRIB, bit 1 of the flags hides it, apart from the general group 60.
    const bool hiddenAttribute = head.type == "ATTRIB" && (head.whole(dxf::flags) & 1) != 0;
    Entity entity{.handle = trimUpper(head.text(dxf::handle)),
                  .name = head.type,
                  .shape = readShape(records, dialect),
                  .layer = head.find(dxf::layer) ? dialect.decode(head.text(dxf::layer)) : "0",
                  .colour = head.whole(dxf::colour, colourByLayer),
                  .visible = head.whole(dxf::invisible) == 0 && !hiddenAttribute};
    entity.kind = kindOf(entity.shape);
    return entity;
}

} // namespace torvik
