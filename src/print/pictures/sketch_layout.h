#pragma once

#include "print/page/canvas.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/bend_sketch.h"

namespace torvik {

enum class SketchLettering {
    Letters, ///< the type as a bend chart shows it
    Entry,   ///< every letter, with its value once it has one; legs without are pale
    Values,  ///< one bar: its values, and only the end legs that it has
    None,    ///< that bar without any text
};

struct SketchStyle {
    SketchLettering lettering = SketchLettering::Letters;
    DimTexts values{};
    /// In points. Where the box is too small for it, the letters are made smaller.
    double fontSize = 8;
    /// The letter that is being typed, and the colour that picks it out.
    char current = 0;
    Ink currentInk = blackInk;
};

/// Fits the sketch and its labels into the box. A dimension that has no line, or no room beside it, is listed at the
/// right.
void drawSketch(Canvas& canvas, const BendSketch& sketch, const PageBox& box, const SketchStyle& style);

} // namespace torvik
