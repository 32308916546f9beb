#pragma once

#include <functional>
#include <vector>

#include "cad/drawing/figure.h"

namespace torvik {

/// How what a pick will place follows the cursor.
enum class GhostMotion {
    /// Moved by the cursor's offset from `from`, as a copy, a move or an insertion is.
    Translate,
    /// Mirrored about the line from `from` to the cursor. Texts are turned and moved so that they still read from left
    /// to right, as the drawing mirrors them.
    Mirror,
    /// The `leg` lengthened at its end by the cursor's distance from `from`, as a drawn bar's leg is stretched; or
    /// shortened by it when the cursor is left of `from` or straight below it, where the stretch asks which is meant.
    Stretch,
    /// Drawn afresh for each place of the cursor by `draw`, for what no move of one figure gives.
    Drawn,
};

/// What a pick will place, drawn from the cursor while the pick goes on.
struct Ghost {
    /// As they will be placed when the cursor is at `from`.
    std::vector<Figure> figures{};
    Point from{};
    GhostMotion motion = GhostMotion::Translate;
    Segment leg{};
    std::function<std::vector<Figure>(Point cursor)> draw{};
};

/// The figure as `placement` maps it.
Figure transformedFigure(const Figure& figure, const Transform& placement);

/// Takes a text to where `mirror` would put it, but by a turn and a move, so that it still reads from left to right.
/// `middle` is the middle of the text's box.
Transform readableMirror(double rotation, Point middle, const Transform& mirror);

/// What the pick places with the cursor at `cursor`.
std::vector<Figure> ghostAt(const Ghost& ghost, Point cursor);

} // namespace torvik
