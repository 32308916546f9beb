/*
 * Applies a transform to copies of an entity's records. A table says for each type which codes
 * hold points, directions and lengths, and whether they lie in the entity's own plane. For each
 * record the transform is first carried over into that plane; then points are mapped, lengths are
 * multiplied, and last come the angles, scales and bulges that depend on the type.
 */
#include "cad/dxf/entity_transform.h"

#include <algorithm>

#include "core/error.h"

namespace torvik {
namespace {

/// Where a kind of record keeps its geometry, by group code.
struct GeometryGroups {
    std::string_view type;
    // Such a record gives its coordinates in a plane set by the entity, not in those of the
    // drawing.
    bool inOwnPlane;
    int lastPoint;  ///< Points have the codes from 10 up to this,
    int lastVector; ///< and directions those that follow, up to this.
    // Unused places are 0, which matches no group, since code 0 begins a record and is never kept
    // among its groups.
    int lengths[3];
};

constexpr GeometryGroups geometryGroups[] = {
    {"LINE", false, 11, 0, {}},         {"POINT", false, 10, 0, {}},       {"CIRCLE", true, 10, 0, {40}},
    {"ARC", true, 10, 0, {40}},         {"ELLIPSE", false, 10, 11, {}},    {"LWPOLYLINE", true, 10, 0, {40, 41, 43}},
    {"POLYLINE", true, 0, 0, {40, 41}}, {"VERTEX", true, 10, 0, {40, 41}}, {"SEQEND", false, 0, 0, {}},
    {"TEXT", true, 11, 0, {40}},        {"ATTRIB", true, 11, 0, {40}},     {"MTEXT", false, 10, 0, {40, 41}},
    {"LEADER", false, 10, 0, {}},       {"INSERT", true, 10, 0, {}},       {"SPLINE", false, 11, 13, {}},
    {"SOLID", true, 13, 0, {}},         {"3DFACE", false, 13, 0, {}},
};

void mapPoints(DxfRecord& record, const GeometryGroups& where, const Transform& transform) {
    std::vector<DxfGroup>& groups = record.groups;
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
        const int code = groups[i].code;
        // A point counts only if its y follows directly, 10 codes higher. Types with 0 for both
        // limits, such as POLYLINE, have no points to map.
        if (code < dxf::point || code > std::max(where.lastPoint, where.lastVector) || groups[i + 1].code != code + 10)
            continue;
        // A flat point is mapped with z as 0 and stays flat, so no group is added.
        const bool hasZ = i + 2 < groups.size() && groups[i + 2].code == code + 20;
        const Point old{groups[i].real(), groups[i + 1].real(), hasZ ? groups[i + 2].real() : 0};
        // A direction is no place: the axis of an ellipse is measured from its centre, so moving
        // the ellipse must not change it.
        const Point mapped = code <= where.lastPoint ? transform(old) : transform.direction(old);
        groups[i] = {code, mapped.x};
        groups[i + 1] = {code + 10, mapped.y};
        if (hasZ) groups[i + 2] = {code + 20, mapped.z};
    }
}

// Changes every group of the code, as a light-weight polyline repeats its widths for each vertex.
void multiply(DxfRecord& record, int code, double factor) {
    for (DxfGroup& group : record.groups)
        if (group.code == code) group = {code, group.real() * factor};
}

double mappedDegrees(const DxfRecord& record, int code, const Transform& transform) {
    return transform.angle(record.real(code) * dxf::degree) / dxf::degree;
}

/// Arcs run counter-clockwise, so in a mirror their ends change places.
void turnArc(DxfRecord& arc, const Transform& transform) {
    // Both angles are worked out before either is written. Mirrored left to right, an arc from 0
    // to 90 degrees has its ends at 180 and 90, so it now runs from 90 to 180.
    const double start = mappedDegrees(arc, transform.mirrors() ? 51 : dxf::angle, transform);
    const double end = mappedDegrees(arc, transform.mirrors() ? dxf::angle : 51, transform);
    arc.set({dxf::angle, start}, dxf::size);
    arc.set({51, end}, dxf::angle);
}

void mirrorEllipse(DxfRecord& ellipse) {
    // The start is kept because the next line overwrites it. A stretch from 0 to a quarter turn
    // becomes one from three quarters to a full turn, and a whole ellipse stays whole.
    const double start = ellipse.real(41);
    ellipse.set({41, fullTurn - ellipse.real(42, fullTurn)}, dxf::size);
    ellipse.set({42, fullTurn - start}, 41);
}

void turnBlockReference(DxfRecord& reference, const Transform& transform) {
    const double factor = transform.factor();
    reference.set({41, reference.real(41, 1) * factor}, dxf::name);
    // A mirror is kept as a negative y scale together with the turned angle. Scales that are
    // absent count as 1 and are written out; the spacings 44 and 45 are changed only where they
    // exist.
    reference.set({42, reference.real(42, 1) * (transform.mirrors() ? -factor : factor)}, 41);
    reference.set({43, reference.real(43, 1) * factor}, 42);
    multiply(reference, 44, factor);
    multiply(reference, 45, transform.mirrors() ? -factor : factor);
    reference.set({dxf::angle, mappedDegrees(reference, dxf::angle, transform)}, 43);
}

void turnMultiLineText(DxfRecord& text, const Transform& transform) {
    // The direction may be stored as a vector or as an angle, and the vector is preferred. The
    // result is written as a vector in either case.
    const double old =
        text.find(dxf::secondPoint) ? angleOf(text.point(dxf::secondPoint)) : text.real(dxf::angle) * dxf::degree;
    const Point direction = unitVector(transform.angle(old));
    if (!text.find(dxf::secondPoint)) text.remove(dxf::angle);
    text.set({dxf::secondPoint, direction.x}, dxf::text);
    text.set({21, direction.y}, dxf::secondPoint);
    text.set({31, 0.0}, 21);
}

void turn(DxfRecord& record, const Transform& transform) {
    const std::string& type = record.type;
    if (type == "ARC") turnArc(record, transform);
    if (type == "INSERT") turnBlockReference(record, transform);
    if (type == "MTEXT") turnMultiLineText(record, transform);
    if (type == "TEXT" || type == "ATTRIB")
        record.set({dxf::angle, mappedDegrees(record, dxf::angle, transform)}, dxf::size);
    if (type == "ELLIPSE" && transform.mirrors()) mirrorEllipse(record);
    // The sign of a bulge tells to which side the segment bends, so a mirror reverses it. It is a
    // ratio and needs no scaling.
    if ((type == "LWPOLYLINE" || type == "VERTEX") && transform.mirrors()) multiply(record, 42, -1);
}

} // namespace

std::vector<DxfRecord> transformed(EntityRecords entity, const Transform& transform) {
    std::vector<DxfRecord> records(entity.begin(), entity.end());
    for (DxfRecord& record : records) {
        // SEQEND is in the table, although it has no geometry, so that a polyline gets through
        // this lookup. An unknown type throws while the caller's records are still untouched.
        const auto* where = std::ranges::find(geometryGroups, record.type, &GeometryGroups::type);
        if (where == std::end(geometryGroups))
            throw Error(record.type, "this kind of entity can only be changed in a CAD program");
        // A vertex lies in the plane of its polyline, which is the entity's first record.
        const Transform plane =
            where->inOwnPlane ? planeOf(record.type == "VERTEX" ? entity.front() : record) : Transform{};
        // Out of the plane, through the transform, and back again. The same plane serves both
        // ways, which is right for one that undoes itself, such as a half turn about the y axis.
        const Transform inPlane = plane.then(transform).then(plane);
        mapPoints(record, *where, inPlane);
        // Without scaling, lengths are left alone, so their stored text is not rewritten.
        if (transform.zScale != 1)
            for (const int code : where->lengths) multiply(record, code, transform.factor());
        turn(record, inPlane);
    }
    return records;
}

} // namespace torvik
