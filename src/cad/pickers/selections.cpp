/*
 * Answers questions about entities of a drawing without changing it: how many of a selection there
 * are of each kind, what box frames them, which outlines and openings lie in a window, and which
 * side of a four-sided outline a pick is nearest. Nothing is kept between calls. Counting runs
 * through one table, which decides the kinds told apart, their order and their wording. The report
 * takes its numbers from the count and adds that wording, after bringing the filter into the form
 * that the count works with.
 */
#include "cad/pickers/selections.h"

#include <array>

#include "cad/adapter/queries.h"
#include "cad/adapter/tags.h"
#include "cad/geometry/segments.h"

#include "core/text/text.h"
#include <cmath>

namespace torvik {
namespace {

struct KindLabel {
    EntityKind kind;
    std::string_view label;
};

// The counters are sized and indexed by this table, so a row added here is counted and reported
// with no other change. A kind may stand in it only once, or its entities would be counted in two
// rows. Other has to stay, since countedKind falls back to it.
constexpr std::array reportOrder{
    KindLabel{EntityKind::Line, " Lines found"},
    KindLabel{EntityKind::Arc, " Arcs found"},
    KindLabel{EntityKind::LightWeightPolyline, " Lightweight Polylines found"},
    KindLabel{EntityKind::Polyline, " Polylines (non-lightweight) found"},
    KindLabel{EntityKind::Circle, " Circles found"},
    KindLabel{EntityKind::Ellipse, " Ellipses found"},
    KindLabel{EntityKind::Text, " Text entities found"},
    KindLabel{EntityKind::MultiLineText, " Mtext entities found"},
    KindLabel{EntityKind::ExternalReference, " External References found"},
    KindLabel{EntityKind::BlockReference, " Block references found"},
    KindLabel{EntityKind::Other, " Other entities found"},
};

/// The kind that the report counts an entity under: 3-D polylines, leaders and the rest are "other".
EntityKind countedKind(EntityKind kind) {
    for (const KindLabel& each : reportOrder)
        if (each.kind == kind) return kind;
    return EntityKind::Other;
}

std::string textOf(const Entity& entity) {
    if (const auto* text = std::get_if<TextShape>(&entity.shape)) return text->text;
    if (const auto* block = std::get_if<BlockShape>(&entity.shape)) return block->name;
    return {};
}

// Trimmed and in upper case, so " beam* " becomes "BEAM*". A lone "*" would leave an empty text to
// look for once the star is cut off, so it counts as no filter. A filter already in this form
// comes back unchanged, which lets countEntitiesReport pass its own on to countSelection.
std::string normalFilter(std::string_view filter) {
    std::string text = trimUpper(filter);
    return text == "*" ? "" : text;
}

std::string blockName(std::string_view filter) {
    return trimNulls(replaceAll(filter, "BLOCK", ""));
}

} // namespace

SelectionCounts countSelection(const Drawing& drawing, const std::vector<Handle>& selected, std::string_view filter) {
    const std::string wanted = normalFilter(filter);
    SelectionCounts counts;
    std::array<int, reportOrder.size()> perKind{};
    for (const Handle& handle : selected) {
        const std::optional<Entity> entity = drawing.find(handle);
        // A handle that finds no entity is left out of the total too, so the counts by kind add up
        // to the total.
        if (!entity) continue;
        ++counts.total;
        const EntityKind kind = countedKind(entity->kind);
        for (std::size_t i = 0; i < reportOrder.size(); ++i)
            if (reportOrder[i].kind == kind) ++perKind[i];
        // Past this point the filter has at least one character, which the call of back() below
        // relies on.
        if (wanted.empty()) continue;
        // The filter is in upper case, so the text has to be as well, or the search for a part of
        // it would miss lower-case letters.
        const std::string text = upperCase(textOf(*entity));
        if (contains(wanted, "BLOCK")) {
            if (sameText(text, blockName(wanted))) ++counts.blockMatches;
        } else if (wanted.back() == '*') {
            // Only the star at the end is special, and the part before it may stand anywhere:
            // "BEAM*" takes "W BEAM 12" as well as "BEAM 3".
            if (contains(text, std::string_view(wanted).substr(0, wanted.size() - 1))) ++counts.textMatches;
        } else if (sameText(text, wanted)) {
            ++counts.textMatches;
        }
    }
    for (std::size_t i = 0; i < reportOrder.size(); ++i)
        if (perKind[i] > 0) counts.kinds.emplace_back(reportOrder[i].kind, perKind[i]);
    return counts;
}

EntityCount countEntitiesReport(const Drawing& drawing, const std::vector<Handle>& selected, std::string_view filter) {
    const std::string wanted = normalFilter(filter);
    const SelectionCounts counts = countSelection(drawing, selected, wanted);
    std::string report = std::to_string(counts.total) + " = Total entities you just Selected\n\n";
    for (const auto& [kind, count] : counts.kinds) {
        for (const KindLabel& each : reportOrder)
            if (each.kind == kind) report += std::to_string(count) + std::string(each.label) + "\n";
    }
    if (!wanted.empty()) {
        if (counts.textMatches > 0) {
            report += "\n" + std::to_string(counts.textMatches);
            report += wanted.back() == '*'
                          ? " Text/Mtext Entities included the substring " + wanted.substr(0, wanted.size() - 1)
                          : " Text/Mtext Entities matched the string " + wanted;
            report += "\n";
        }
        if (counts.blockMatches > 0) {
            report +=
                "\n" + std::to_string(counts.blockMatches) + " Total Blocks with Name = " + blockName(wanted) + "\n";
        }
    }
    return {counts.total, report};
}

Box selectionSetExtents(const Drawing& drawing, const std::vector<Handle>& entities) {
    // A callout's texts end in some 50 blanks, which the drawing's own extents count: zoomed to with them, a one-line
    // callout is a speck at the left of a window five times its width.
    Box box;
    for (const Figure& figure : drawing.figuresOf(entities)) {
        const Box& inked = figure.inked;
        // An all-zero box would stretch the frame to the origin: with the real entities between x
        // = 1000 and x = 1200, the box would run from 0 to 1200.
        if (inked.empty() || (inked.left == 0 && inked.bottom == 0 && inked.right == 0 && inked.top == 0)) continue;
        box.add(inked);
    }
    return box;
}

std::vector<Handle> selectOutlineAndOpenings(const Drawing& drawing, const Box& window) {
    std::vector<Handle> found;
    for (const Handle& handle : drawing.entities()) {
        const std::optional<Entity> entity = drawing.find(handle);
        if (!entity) continue;
        std::optional<Point> reference;
        if (const auto* polyline = std::get_if<PolylineShape>(&entity->shape); polyline && polyline->closed) {
            if (entity->kind == EntityKind::LightWeightPolyline) reference = polylineLowestVertex(*entity).at;
            // This kind goes by its first vertex, not its lowest. One without vertices has no
            // reference point and is passed over, as front() needs at least one.
            if (entity->kind == EntityKind::Polyline && !polyline->vertices.empty())
                reference = polyline->vertices.front().at;
        } else if (const auto* circle = std::get_if<CircleShape>(&entity->shape)) {
            reference = circle->centre;
        } else if (const auto* ellipse = std::get_if<EllipseShape>(&entity->shape)) {
            reference = ellipse->centre;
        }
        // Open polylines, other closed kinds and all other shapes arrive here without a reference
        // point.
        if (!reference || isBarInSection(drawing, handle)) continue;
        // Only the reference point is tested, so an outline may reach out of the window and still
        // be taken, or lie mostly inside it and be left out. With left greater than right, or
        // bottom greater than top, nothing is found.
        if (reference->x >= window.left && reference->x <= window.right && reference->y >= window.bottom &&
            reference->y <= window.top) {
            found.push_back(handle);
        }
    }
    return found;
}

std::optional<PickedSide> rectanglePickedIndex(const std::vector<Point>& vertices, Point picked) {
    if (vertices.size() != 4) return std::nullopt;
    PickedSide side;
    double best = 999999;
    for (int k = 1; k <= 4; ++k) {
        const Point start = vertices[static_cast<std::size_t>(k - 1)];
        // The remainder closes the outline: side 4 runs from the fourth vertex back to the first.
        const Point end = vertices[static_cast<std::size_t>(k % 4)];
        const double length = distance(start, end);
        // Both lengths are noted before the nearness test below, so they are filled in whichever
        // side was picked.
        if (k == 1) side.firstLength = length;
        if (k == 2) side.secondLength = length;
        const double measure = pointToSegmentMeasure(picked, {start, end});
        if (measure >= best) continue;
        best = measure;
        side.index = k;
        side.pickedLength = length;
        // Cleared for each nearer side, or a vertical one would keep the answer of the side that
        // was nearest before it.
        side.rises0To89 = false;
        if (!nearlyEqual(start.x, end.x)) {
            // The quotient is the same whichever end comes first: from (0,0) to (10,10) and back
            // again both give 1, about 0.785 radians, and count as rising. From (0,10) to (10,0)
            // gives -1 and does not. Vertical sides are kept out beforehand, as their run of 0
            // would be the divisor.
            const double angle = std::atan((end.y - start.y) / (end.x - start.x));
            side.rises0To89 = angle >= 0 && angle < 3.14159 / 2 * 0.999999;
        }
    }
    return side;
}

} // namespace torvik
