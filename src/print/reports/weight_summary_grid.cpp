/*
 * Places texts and draws row boxes for the weight summary, turning tenths of an inch across and
 * eighths down into twips.
 */
#include "print/reports/weight_summary_grid.h"

namespace torvik {
namespace {

/// Where the boxes of the rows end, in tenths of an inch.
constexpr double tableRight = 76;

} // namespace

void SummaryGrid::textAt(std::string_view text, double x, int row, bool right) {
    double left = x * twipsPerTenth;
    // Here x is the right edge, so figures of different widths line up at their ends.
    if (right) left -= canvas.textWidth(text);
    canvas.printAt(left, row * twipsPerEighth, text);
}

void SummaryGrid::textAtLine(std::string_view text, double column, int row, bool right) {
    textAt(text, column + shift, row, right);
}

void SummaryGrid::rowBox(int row) {
    const double left = (0 + shift) * twipsPerTenth;
    const double right = (tableRight + shift) * twipsPerTenth;
    // From 90 twips above the text's position to 270 below makes 360, the height of two rows.
    const double top = row * twipsPerEighth - 90;
    const double bottom = row * twipsPerEighth + 270;
    canvas.drawRectangle(left, top, right, bottom);
    for (const double divider : {24.0, 37.0, 50.0, 63.0}) {
        const double x = (divider + shift) * twipsPerTenth;
        canvas.drawLine(x, top, x, bottom);
    }
}

} // namespace torvik
