/*
 * Sets the canvas font, prints single texts and draws boxes at text rows. Positions given in
 * tenths of an inch or in grid rows become twips here. The font is state kept on the canvas: some
 * helpers put Courier 12 back when done and others leave theirs set, so the order of calls decides
 * how the next text looks.
 */
#include "print/page/page_text.h"

#include "core/numbers/rounding.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "print/page/text_metrics.h"

namespace torvik {
namespace {

constexpr int customerWhoPrintsInBlack = 3851;

// Changes name, size, weight and colour only; italic, underline, strike-through and angle stay as
// the canvas had them.
void setFont(Canvas& canvas, std::string_view name, double size, bool bold, Ink color = blackInk) {
    canvas.font.name = name;
    canvas.font.size = size;
    canvas.font.bold = bold;
    canvas.font.color = color;
}

} // namespace

void previewFontCourier(Canvas& canvas) {
    setFont(canvas, "Courier", 12, false);
}

void previewFontRoman8(Canvas& canvas, const Settings& settings) {
    setFont(canvas, "roman-8", settings.textPrintFontSize, false);
    canvas.font.italic = true;
}

void previewFontFromSettings(Canvas& canvas, const Settings& settings) {
    setFont(canvas, isBlank(settings.pictureFontName) ? "Courier" : settings.pictureFontName,
            settings.pictureFontSize > 0 ? settings.pictureFontSize : 12, settings.previewBold);
}

void previewFontBold(Canvas& canvas, double size, Ink color) {
    setFont(canvas, "Arial", size, true, color);
}

void previewTextAt(Canvas& canvas, std::string_view text, double x, double y, double size, Ink color,
                   const Settings& settings) {
    previewFontBold(canvas, size, settings.customerCode == customerWhoPrintsInBlack ? blackInk : color);
    // Positions are cut down to whole twips here, while the two helpers below keep the fraction:
    // 1.23 tenths is 177.12 twips and prints at 177.
    canvas.printAt(floorToInt(x * twipsPerTenth), floorToInt(y * twipsPerTenth), rTrimNulls(text));
    previewFontCourier(canvas);
}

void previewTextAtBold(Canvas& canvas, std::string_view text, double x, double y, double size, Ink color) {
    previewFontBold(canvas, size, color);
    canvas.printAt(x * twipsPerTenth, y * twipsPerTenth, text);
}

void previewTextCentred(Canvas& canvas, std::string_view text, double x, double y, double size, Ink color) {
    previewFontBold(canvas, size, color);
    // The width is measured in the font set just above, so that call must come first. At x 40 a
    // text 300 twips wide starts at 5760 - 150 = 5610.
    canvas.printAt(x * twipsPerTenth - canvas.textWidth(text) / 2, y * twipsPerTenth, text);
    previewFontCourier(canvas);
}

void previewTextFixedPitch(Canvas& canvas, std::string_view text, PagePoint start, int slots, double inches) {
    if (isBlank(text)) return;
    const TextMetrics metrics(canvas.font);
    // One more gap than slots leaves a full pitch before the first centre and after the last: 80
    // slots over 8 inches are 11520 / 81, about 142.2 twips apart.
    const double pitch = inches * twipsPerInch / (slots + 1);
    // Each character is centred in its slot and nudged away from its wider neighbour.
    const std::string framed = "E" + std::string(text) + "E";
    std::vector<double> offsets;
    for (std::size_t slot = 1; slot <= text.size(); ++slot) {
        // The framing letters give the first and last characters a neighbour to compare with, and
        // shift the index by one. In a fixed-pitch face all widths are equal, so the nudge is 0.
        const double nudge = (metrics.width(framed[slot - 1]) - metrics.width(framed[slot + 1])) / 4;
        offsets.push_back(pitch * static_cast<double>(slot) - metrics.width(framed[slot]) / 2 + nudge);
    }
    canvas.position = start;
    canvas.printSpaced(text, std::move(offsets));
}

void previewLineSpacing(Canvas& canvas, RowBox kind, int row, double x1, double x2, RowNeighbours neighbours) {
    // Bands start a little below the row above them.
    constexpr double bandEdgeAboveRow = 36;
    // Where a box around a line meets the text of a neighbouring row, its edge runs this far above the lower row:
    // below the tails of the upper line's letters and a cell's margin above the lower line's capitals.
    constexpr double sharedEdgeAboveRow = 26;
    const double y = row * twipsPerTextRow;
    double top = y - bandEdgeAboveRow;
    double bottom = top + (kind == RowBox::OneRow ? 1 : 2) * twipsPerTextRow;
    if (kind == RowBox::AroundLine) {
        top = neighbours.above ? y - sharedEdgeAboveRow : y - twipsPerTextRow / 2;
        bottom = neighbours.below ? y + twipsPerTextRow - sharedEdgeAboveRow : y + 1.5 * twipsPerTextRow;
    }
    canvas.pen.filled = false;
    canvas.drawRectangle(x1 * twipsPerTenth, top, x2 * twipsPerTenth, bottom);
}

} // namespace torvik
