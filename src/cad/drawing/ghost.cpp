/*
 * Works out what a pick would place for a given cursor, without touching the ghost itself. ghostAt
 * chooses by the ghost's motion: it asks the ghost's own function, moves copies, stretches a leg
 * or mirrors copies. Moves and mirrors both go through transformedFigure, which rebuilds the boxes
 * from the mapped points, since a turned box would no longer fit its content.
 */
#include "cad/drawing/ghost.h"

#include <algorithm>
#include <cmath>

namespace torvik {

Figure transformedFigure(const Figure& figure, const Transform& placement) {
    Figure moved = figure;
    // What it inks goes with it: the view paints only the figures whose ink it shows.
    moved.box = {};
    moved.inked = {};
    for (Stroke& stroke : moved.strokes) {
        for (Point& point : stroke.points) {
            point = placement(point);
            moved.box.add(point);
            moved.inked.add(point);
        }
    }
    for (FigureText& text : moved.texts) {
        // The new placement goes after the text's own, and the frames below depend on it, so it
        // must be set first.
        text.lettering.placement = text.lettering.placement.then(placement);
        for (const Point& corner : text.lettering.frame()) moved.box.add(corner);
        for (const Point& corner : text.lettering.inkedFrame()) moved.inked.add(corner);
    }
    for (Point& end : moved.endPoints) end = placement(end);
    return moved;
}

Transform readableMirror(double rotation, Point middle, const Transform& mirror) {
    // Text at 0 degrees mirrored about a plumb line would run at 180, to the left. Half a turn
    // makes that 360, so the text is only moved. Text that would run straight down is turned to
    // read upwards.
    double angle = mirror.angle(rotation);
    const Point along = unitVector(angle);
    if (std::abs(along.x) < 1e-9 ? along.y < 0 : along.x < 0) angle += fullTurn / 2;
    // Turning about the middle leaves the middle in place, so the move alone brings it to its
    // mirror image.
    return Transform::rotate(middle, angle - rotation).then(Transform::move(mirror(middle) - middle));
}

std::vector<Figure> ghostAt(const Ghost& ghost, Point cursor) {
    std::vector<Figure> placed;
    if (ghost.motion == GhostMotion::Drawn) return ghost.draw ? ghost.draw(cursor) : placed;
    placed.reserve(ghost.figures.size());
    if (ghost.motion == GhostMotion::Translate) {
        const Transform move = Transform::move(cursor - ghost.from);
        for (const Figure& figure : ghost.figures) placed.push_back(transformedFigure(figure, move));
        return placed;
    }
    if (ghost.motion == GhostMotion::Stretch) {
        const double length = distance(ghost.leg.start, ghost.leg.end);
        // A leg of no length has no direction to stretch in, and would be divided by below.
        if (length == 0) return placed;
        const bool shorter = cursor.x < ghost.from.x || (cursor.x == ghost.from.x && cursor.y < ghost.from.y);
        // A leg of 100 with the cursor 30 to the left of `from` becomes 70; with it 30 to the
        // right, 130. Pulling back further than the leg is long stops at 0.
        const double stretched = std::max(length + (shorter ? -1 : 1) * distance(ghost.from, cursor), 0.0);
        const Point along = (ghost.leg.end - ghost.leg.start) * (stretched / length);
        Figure& leg = placed.emplace_back();
        leg.add(LineShape{ghost.leg.start, ghost.leg.start + along}, {}, 0);
        return placed;
    }
    // A line of no length mirrors nothing.
    if (distance(ghost.from, cursor) == 0) return ghost.figures;
    const Transform mirror = Transform::mirror({ghost.from, cursor});
    for (const Figure& figure : ghost.figures) {
        // A text entity is a figure of lettering alone.
        const bool text = figure.strokes.empty() && !figure.texts.empty();
        // The first line gives the rotation for the whole text, which turns as one block about the
        // centre of its box.
        const double rotation = text ? angleOf(figure.texts.front().lettering.placement.xAxis) : 0;
        placed.push_back(
            transformedFigure(figure, text ? readableMirror(rotation, figure.box.centre(), mirror) : mirror));
    }
    return placed;
}

} // namespace torvik
