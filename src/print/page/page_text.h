#pragma once

#include "print/page/canvas.h"

// The standard fonts, and the ways of placing text that all printouts share. Unless said, x and y are in tenths of an
// inch and sizes in points.
namespace torvik {

struct Settings;

/// Courier 12, not bold, black.
void previewFontCourier(Canvas& canvas);
/// Italic, at the size of printed reports.
void previewFontRoman8(Canvas& canvas, const Settings& settings);
/// The font of bend pictures.
void previewFontFromSettings(Canvas& canvas, const Settings& settings);
/// Arial bold.
void previewFontBold(Canvas& canvas, double size, Ink color);

/// In Arial bold; the font is Courier 12 afterwards.
void previewTextAt(Canvas& canvas, std::string_view text, double x, double y, double size, Ink color,
                   const Settings& settings);
/// In Arial bold, which stays set.
void previewTextAtBold(Canvas& canvas, std::string_view text, double x, double y, double size, Ink color);
/// In Arial bold with its middle at x; the font is Courier 12 afterwards.
void previewTextCentred(Canvas& canvas, std::string_view text, double x, double y, double size, Ink color);

/// Spreads characters evenly, `slots` of them over `inches`, whatever the font. `start` is in twips.
void previewTextFixedPitch(Canvas& canvas, std::string_view text, PagePoint start, int slots, double inches);

enum class RowBox {
    AroundLine, ///< half a row above and below one line
    OneRow,     ///< around one line of a single-spaced text, whose neighbours `AroundLine` would strike through
    TwoRows,    ///< around a row and the next
};

/// Whether the rows beside a boxed line hold text.
struct RowNeighbours {
    bool above = false;
    bool below = false;
};

/// A box at a row of the six-to-the-inch grid. A box around a line stops short of the text of a neighbouring row, at
/// the edge a line's box shares with the next; the other kinds never reach a neighbour's text. Shapes are left unfilled
/// afterwards.
void previewLineSpacing(Canvas& canvas, RowBox kind, int row, double x1, double x2, RowNeighbours neighbours = {});

} // namespace torvik
