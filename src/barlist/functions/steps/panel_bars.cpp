/*
 * A panel bar is made whole, bent to its shape, and then cut if it is longer than the stock. The
 * stages hand over through the last entry of `work.lines`: the split reads the tag length and
 * dimensions that the bend left there, removes that line and appends its pieces. A bar over a peak
 * goes round again, as each slope is sent back through the same step as a straight bar. Diagonals
 * at openings take a shorter path, with neither the bending rules nor the split.
 */
#include "barlist/functions/steps/panel_bars.h"

#include <algorithm>
#include <cmath>

#include "barlist/functions/panels/panel_inputs.h"
#include "barlist/functions/steps/runs.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/stock_and_lap.h"

namespace torvik {
namespace {

using enum Dim;

/// The inputs of a PANL line that shape its bars.
struct Panel {
    // A second corner leg of 0 means that it equals the first.
    explicit Panel(const Generation& work)
        : width(work.input(PanelInput::Width)), clearance(work.input(PanelInput::Clearance)),
          cornerLeg(work.input(PanelInput::CornerLeg)),
          secondCornerLeg(work.input(PanelInput::SecondCornerLeg) != 0 ? work.input(PanelInput::SecondCornerLeg)
                                                                       : cornerLeg),
          bentDiagonals(work.input(PanelInput::BentDiagonals) > 0), edgeLayers(work.input(PanelInput::EdgeLayers)),
          horizontalHooks(work.input(PanelInput::HorizontalHooks)),
          verticalHooks(work.input(PanelInput::VerticalHooks)), peakHeight(work.input(PanelInput::PeakHeight)),
          peakFromLeft(work.input(PanelInput::PeakFromLeft)) {}

    Length width, clearance, cornerLeg, secondCornerLeg;
    bool bentDiagonals;
    int edgeLayers;
    int horizontalHooks; ///< 1 and 2 are the ends of the bottom edge, 3 and 4 those of the top.
    int verticalHooks;
    Length peakHeight, peakFromLeft;

    Length netWidth() const { return lessBothEnds(width, clearance); }
    // Doubling avoids halving an odd width: a peak at 50 in a width of 101 is not centred, though
    // 101 / 2 in whole numbers is 50.
    bool peakCentred() const { return 2 * std::int64_t{peakFromLeft} == width; }
};

// B and C run along the slopes, each less the clearance. H is how far the end of C lies from the
// line of B, and the bend between them is the sum of both slope angles. With 400 on each side, a
// rise of 300 and a clearance of 8, B and C are 500 - 8 = 492 and H is 492 * 0.96 = 472.
void bendOverPeak(BarlineRecord& line, const Panel& panel) {
    const double left = panel.peakFromLeft;
    const double right = panel.width - left;
    const double rise = panel.peakHeight;
    line.typ = "3";
    line.dim[B] = checkedFigure(roundHalfEven64(std::hypot(left, rise)) - panel.clearance);
    line.dim[C] = checkedFigure(roundHalfEven64(std::hypot(right, rise)) - panel.clearance);
    line.dim[H] = roundHalfEven(line.dim[C] * std::sin(std::atan(rise / left) + std::atan(rise / right)));
}

// With a centred peak K takes the same figure as R, so the two halves agree. Only 4 horizontal
// hooks include the second end of the top edge, which then gets its hook in D.
void hookOverPeak(BarlineRecord& line, Length hook, const Panel& panel) {
    const Length left = checkedFigure(std::int64_t{panel.peakFromLeft} - panel.clearance);
    const Length right = checkedFigure(std::int64_t{panel.netWidth()} - left);
    const Length rise = checkedFigure(std::int64_t{panel.peakHeight} - panel.clearance);
    line.typ = "48A";
    line.dim = {{A, hook}, {K, panel.peakCentred() ? right : left}, {H, rise}, {J, rise}, {R, right}};
    if (panel.horizontalHooks == 4) line.dim[D] = hook;
}

void hookSloped(BarlineRecord& line, const RunSpec& bars, const Panel& panel) {
    const double slope = std::atan2(panel.peakHeight, panel.netWidth());
    const Length across = roundHalfEven(bars.hook * std::sin(slope));
    const Length down = std::min(roundHalfEven(bars.hook * std::cos(slope)), bars.hook - 1);
    line.typ = "34";
    line.dim = {
        {B, bars.hook}, {C, checkedFigure(std::int64_t{bars.length} - panel.clearance)}, {K, across}, {H, down}};
    if (panel.horizontalHooks != 4) return;
    line.dim[D] = bars.hook;
    line.dim[F] = across;
    line.dim[J] = down;
}

// The hook count fills the bottom edge first, then the top: 2 completes the bottom, 3 adds one top
// hook and 4 the other.
bool hookedAtBothEnds(PanelBar shape, const Panel& panel) {
    switch (shape) {
    case PanelBar::FullLengthExtra: return true;
    case PanelBar::VerticalEdge: return panel.verticalHooks == 2;
    case PanelBar::BottomEdge: return panel.horizontalHooks > 1;
    case PanelBar::TopEdge: return panel.horizontalHooks > 3;
    default: return false;
    }
}

// The order of the cases matters: corners, bars over a peak and bent diagonals take their shape
// from the panel whether or not the spec has a hook. What is left is bent only for a nonzero hook
// and otherwise stays straight.
void bend(BarlineRecord& line, PanelBar shape, const RunSpec& bars, const Generation& work) {
    const Panel panel(work);
    if (shape == PanelBar::Corner) {
        line.mark = sizeMark(work, "CB1");
        line.typ = "17";
        line.dim = {{B, panel.cornerLeg}, {C, panel.secondCornerLeg}};
    } else if (shape == PanelBar::OverPeak) {
        line.mark = sizeMark(work, "TEBP1");
        bendOverPeak(line, panel);
    } else if (shape == PanelBar::BottomDiagonal && panel.bentDiagonals) {
        const Length half = roundHalfEven(bars.length / 2.0);
        // Each half runs at 45 degrees, and 1.414 approximates the root of 2: a bar of 400 has
        // halves of 200 and offsets of 141.
        const Length offset = roundHalfEven(bars.length / 2.0 / 1.414);
        line.mark = sizeMark(work, "DB1");
        line.typ = "3";
        line.dim = {{C, half}, {D, half}, {H, offset}, {K, offset}};
    } else if (bars.hook != 0) {
        line.mark = bars.mark;
        if (shape == PanelBar::OverPeakHooked) return hookOverPeak(line, bars.hook, panel);
        if (shape == PanelBar::SlopedHooked) return hookSloped(line, bars, panel);
        line.typ = "2";
        line.dim = {{A, bars.hook}, {B, bars.length}, {G, hookedAtBothEnds(shape, panel) ? bars.hook : 0}};
        // Slab dowels keep the tag length of the spec alone, while the other type 2 bars have the
        // hook added.
        if (shape == PanelBar::SlabDowel) return;
        line.tagLen = roundLenInches(checkedFigure(std::int64_t{bars.hook} + bars.length), work.units, work.shop);
    }
}

/// Cuts one bar line that is longer than the stock into the lines that take its place.
struct Pieces {
    Generation& work;
    // A copy, because the line it came from is removed before the pieces are appended.
    BarlineRecord whole;

    void straight(std::int64_t quantity, Length length, std::string_view noteEnding) const {
        BarlineRecord& line = work.derivedLineAppend(quantity, whole);
        line.tagLen = length;
        line.comment = rTrimNulls(whole.comment) + std::string(noteEnding);
    }

    void hooked(std::int64_t quantity, Length length, std::string_view noteEnding) const {
        // The tag length is left at 0 here, and the piece's length goes into B beside the hook A
        // of the whole bar.
        straight(quantity, 0, noteEnding);
        BarlineRecord& line = work.lines.back();
        line.mark = whole.mark;
        line.typ = "2";
        line.dim = {{A, whole.dim[A]}, {B, length}};
    }
};

/// Each slope is a straight run of its own, and a short bent bar laps both at the peak.
void splitAtPeak(Generation& work, const RunSpec& bars, Length lap) {
    // The copy must come before the removal, since both slopes and the lapping bar are derived
    // from it.
    BarlineRecord peak = work.lines.back();
    work.lines.pop_back();
    const Length left = peak.dim[B];
    const Length right = peak.dim[C];
    // Straight bars never come back to this function, so a slope longer than the stock is cut in
    // the ordinary way and the recursion ends there.
    for (const Length slope : {left, right})
        panelBarStep(work, PanelBar::Straight, {bars.quantity, slope, bars.description});
    // Without a lap there is no bar for the peak. The test also keeps `right` from being a zero
    // divisor below.
    if (std::min({lap, left, right}) <= 0) return;
    const Length rightLeg = std::min(lap, right);
    // H shrinks in proportion to C, which keeps the bend's angle: C 492 with H 472 becomes C 50
    // with H 48. No leg is longer than its slope.
    peak.dim = {{B, std::min(lap, left)}, {C, rightLeg}, {H, roundHalfEven(1.0 * peak.dim[H] * rightLeg / right)}};
    peak.comment = bars.description + " lap w/above";
    work.append(peak);
}

void splitLastIntoStock(Generation& work, PanelBar shape, const RunSpec& bars) {
    const Panel panel(work);
    const Pieces pieces{work, work.lines.back()};
    const bool hooked = bars.hook != 0;
    // A hooked bar is measured without its hook, any other by its rounded tag length. The 60 ft
    // test below uses the tag length in both cases.
    const Length length = hooked ? bars.length : pieces.whole.tagLen;
    const auto [stock, lap] = sizeTablePair(pieces.whole, work.units, work.shop);
    const bool shipsWhole = work.shop.settings.noLapSplitUnder60Ft &&
                            lenToQuarters(pieces.whole.tagLen, work.units) <= 60 * quartersPerFoot;
    if (shipsWhole || stock <= 0 || length <= stock) return;
    if (shape == PanelBar::OverPeak) return splitAtPeak(work, bars, lap);

    const StockSplit split = splitRun(work, {length, stock, lap});
    const std::int64_t quantity = bars.quantity;
    const bool edge = shape == PanelBar::VerticalEdge || shape == PanelBar::BottomEdge || shape == PanelBar::TopEdge;
    const std::int64_t hookedEnds = hookedAtBothEnds(shape, panel) ? 2 : 1;
    // Edge bars need hooked pieces by the number of edge layers, other bars by their quantity: 2
    // layers hooked at both ends take 4.
    const std::int64_t hookPieces = hookedEnds * (edge ? panel.edgeLayers : quantity);
    const std::string_view ending = split.shortLength == 0 ? " (lap)" : " lap w/above";

    work.lines.pop_back();
    pieces.straight(quantity * split.fullBars, stock, split.shortLength == 0 ? ending : "");
    if (split.shortLength == 0) {
        // The stock bars cover the whole run, so the hooks come on extra pieces one lap long.
        if (hooked) pieces.hooked(hookPieces, lap, ending);
    } else if (!hooked) {
        pieces.straight(quantity, split.shortLength, ending);
    } else if (shape == PanelBar::BottomEdge || shape == PanelBar::TopEdge) {
        const bool oneBottomHook = shape == PanelBar::BottomEdge && hookedEnds == 1;
        // A bottom edge with a single hook has that hook's length taken off the short piece; the
        // hook itself comes on a separate piece below.
        pieces.straight(quantity, split.shortLength - (oneBottomHook ? bars.hook : 0), ending);
        pieces.hooked(hookPieces, lap, ending);
    } else {
        // With hooks at both ends, two pieces share the remainder and one more lap between them. A
        // short length of 300 and a lap of 60 give 180 each, as 180 + 180 - 60 = 300, and three
        // bars then need six pieces.
        const Length piece = hookedEnds == 2 ? roundHalfEven((1.0 * split.shortLength + lap) / 2) : split.shortLength;
        pieces.hooked(quantity * hookedEnds, piece, ending);
    }
}

/// "Minimum Bar Length" leaves out the stubs beside openings.
bool worthMaking(const Generation& work, const RunSpec& bars) {
    // The length is compared without its hook and before rounding.
    return bars.quantity >= 1 && bars.length >= work.input(PanelInput::MinimumLength);
}

BarlineRecord& appendRounded(Generation& work, const RunSpec& bars) {
    BarlineRecord& line = work.derivedLineAppend(bars.quantity);
    line.tagLen = roundLenInches(bars.length, work.units, work.shop);
    line.comment = bars.description;
    return line;
}

} // namespace

void panelBarStep(Generation& work, PanelBar shape, const RunSpec& bars) {
    if (!worthMaking(work, bars)) return;
    bend(appendRounded(work, bars), shape, bars, work);
    // These two shapes stay whole only when hooked. Without a hook they are straight bars and are
    // cut like the others.
    const bool neverSplit = bars.hook != 0 && (shape == PanelBar::OverPeakHooked || shape == PanelBar::SlopedHooked);
    if (!neverSplit) splitLastIntoStock(work, shape, bars);
}

void panelDiagonalStep(Generation& work, const BarlineRecord& shape, const RunSpec& bars) {
    if (!worthMaking(work, bars)) return;
    BarlineRecord& line = appendRounded(work, bars);
    line.typ = shape.typ;
    // Only these five dimensions are taken over, so a diagonal type that uses another one would
    // need it added here.
    for (const Dim dim : {C, D, E, H, K}) line.dim[dim] = shape.dim[dim];
}

} // namespace torvik
