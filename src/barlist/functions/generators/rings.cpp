/*
 * Lays out curved bars in three ways: concentric circles or sectors, the arcs of an oval, and
 * circular ties. Each works out a developed length, has ringStockSplit divide it into full stock
 * bars and a shorter one, and appends the pieces through ringTieStep. The circles and the oval
 * first put the larger of their two sizes first in the line, and they end with arcLinesFinish.
 * Full circles may be cut into equal pieces instead, and the oval has its stock halved in search
 * of enough arcs.
 */
#include <cmath>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/bars.h"
#include "barlist/functions/steps/rings.h"
#include "barlist/functions/steps/runs.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

/// The circles of a DNUT line, by the radii of the outermost and the innermost bar.
struct Donut {
    Length outer = 0, inner = 0, spacing = 0;
    int degrees = 0;
    RingRun bars;
};

/// Also puts the larger radius first in the line, and fills a blank one with the other.
Donut donutOf(Generation& work) {
    Length& outer = work.input(1);
    Length& inner = work.input(2);
    if (outer == 0) outer = inner;
    if (inner == 0) inner = outer;
    if (outer < inner) std::swap(outer, inner);
    // The cover is dropped when two of them would use up the width between the radii. Radii of 100
    // and 90 keep a cover of 4, as 8 is below 10, but not one of 5. The sums run in 64 bits, so
    // that checkedFigure sees the true value.
    const std::int64_t cover = 2.0 * work.input(6) < 1.0 * outer - inner ? work.input(6) : 0;

    const int degrees = sectorDegrees(work.input(7));
    Donut donut{checkedFigure(outer - cover), checkedFigure(inner + cover), work.input(3), degrees,
                RingRun{0, work.input(4), work.input(5), degrees > 0, work.input(9) == 1}};
    const Length width = checkedFigure(std::int64_t{donut.outer} - donut.inner);
    // A blank spacing, or one wider than the distance between the circles, becomes that distance.
    // A single circle has no width and keeps the spacing as typed, and a blank one then makes the
    // heading speak of arc bars.
    if (donut.inner > 0 && width != 0 && (donut.spacing == 0 || donut.spacing > width)) donut.spacing = width;
    return donut;
}

std::string donutHeading(const Generation& work, const Donut& donut) {
    const bool sector = donut.bars.sector;
    std::string text = sector ? "circ sector " + std::to_string(donut.degrees) + " deg. " : "";
    if (donut.spacing == 0) {
        text += "place arc bars to make a circle";
    } else {
        text += (sector ? "@ " : "spac @ ") + spacingText(work, donut.spacing) +
                (sector ? "  place ctr to ext edge" : "  place from ctr to ext edge");
    }
    // The lap goes in whole or not at all: if it would make the heading wider than the comment
    // field, the heading stands without it.
    const std::string withLap = text + ", lap " + wholeUnitsText(work, donut.bars.lap);
    return withLap.size() <= work.functionLine.commentExpanded.width ? withLap : text;
}

/// The first length that a stock bar yields without waste and that holds the short bar.
Length offcutFor(Length shortLength, Length stock, Units units) {
    const int stockFeet = lengthToFeet(stock, units);
    for (const int feet : {5, 6, 8, 10}) {
        // Pieces of 5 and 10 feet suit any stock, 6 feet any but 20 and 40, and 8 feet only 40.
        // The comparison below is strict: from 40-foot stock a bar of 7 feet becomes 8, and one of
        // exactly 8 becomes 10. A bar of 10 feet or more comes back unchanged.
        const bool divides = feet == 6 ? stockFeet != 20 && stockFeet != 40 : feet != 8 || stockFeet == 40;
        const Length offcut = quartersToLen(feet * quartersPerFoot, units);
        if (divides && shortLength < offcut) return offcut;
    }
    return shortLength;
}

/// A short bar must hold its two laps; in a full circle it also becomes a length that the shop likes to cut.
void lengthenShortBar(RingSplit& split, const RingRun& ring, const Generation& work) {
    if (split.shortLength <= 0) return;
    const auto laps = [&](std::int64_t count) { return checkedFigure(count * ring.lap); };
    if (ring.sector || work.shop.settings.ringShortPieceLap) {
        // A sector made of one short bar alone keeps its length, since it has no other bar to lap
        // with.
        if (split.fullBars > 0 || !ring.sector) split.shortLength = std::max(split.shortLength, laps(2));
        return;
    }
    // A full circle made of one short bar is not lengthened under this rule; the steps below need
    // a full bar beside it.
    if (split.fullBars == 0) return;
    // Three laps are the least length here, not two, and the cutting length is chosen only after
    // that minimum is applied.
    split.shortLength = offcutFor(std::max(split.shortLength, laps(3)), split.stock, work.units);
    const Length waste = split.stock - split.shortLength;
    // When less than six inches of the stock would be left over, the short bar becomes one more
    // full bar. With 20-foot stock, one of 19 feet 8 inches would leave 4 inches, so it turns full
    // and the short length is cleared.
    if (waste > 0 && waste < quartersToLen(6 * quartersPerInch, work.units)) {
        ++split.fullBars;
        split.shortLength = 0;
    }
}

void appendEqualPieces(Generation& work, const RingRun& ring, const RingSplit& split, Length radius) {
    const std::int64_t gain = std::int64_t{split.stock} - ring.lap;
    // Each piece covers the stock less one lap, and the division rounds up. A ring of 50 with
    // stock of 20 and a lap of 2 gains 18 a piece, so 49 / 18 + 1 makes 3 pieces, each 17 + 2 = 19
    // long. Taking one off first keeps an exact fit, such as 54, at 3 pieces. Without a stock
    // length there is one piece.
    const std::int64_t pieces = split.stock > 0 && gain < ring.length ? (ring.length - 1) / gain + 1 : 1;
    const Length length = checkedFigure(roundHalfEven64(1.0 * ring.length / pieces) + ring.lap);
    ringTieStep(work,
                {pieces, length, lengthText(work, radius) + " radius circle", radius, ring.lap, split.bars() == 1});
}

void appendCircle(Generation& work, const Donut& donut, Length radius) {
    RingRun ring = donut.bars;
    const double around = 2 * tradePi * radius;
    // A sector loses answer 8 twice from its arc and is rounded down, while a full circle is
    // rounded to the nearest figure.
    ring.length = checkedFigure(ring.sector ? floorToInt64(around * donut.degrees / 360 - 2.0 * work.input(8))
                                            : roundHalfEven64(around));
    // A circle of radius zero, or a sector used up by what is taken off it, is skipped without
    // stopping the other circles.
    if (ring.length <= 0) return;
    RingSplit split = ringStockSplit(work, ring);
    if (!ring.sector && work.shop.settings.shortPieceMinimum) return appendEqualPieces(work, ring, split, radius);

    const bool singleBar = split.bars() == 1 && !ring.sector;
    lengthenShortBar(split, ring, work);
    const std::string start = lengthText(work, radius) + " rad ";
    const std::string lap = " Lap " + wholeUnitsText(work, ring.lap);
    std::string note = start + (ring.sector ? "sector" : "circ") + lap;
    // A note too wide for print gives up the word for the shape and keeps the radius and the lap.
    if (note.size() > printedNoteWidth) note = start + lap;
    ringTieStep(work, {split.fullBars, split.stock, note, radius, ring.lap, singleBar});
    // The short bar refers to the line above only when full bars were put there. Without them it
    // is the circle's first line and keeps the whole note.
    if (split.fullBars > 0) note = lengthText(work, radius) + " rad, lap w/above";
    ringTieStep(work, {split.shortBars(), split.shortLength, note, radius, ring.lap, singleBar});
}

/// Ramanujan's approximation.
double ellipsePerimeter(double a, double b) {
    // Both arguments are half-axes. Equal ones of 10 give 3 * 20 - sqrt(40 * 40) = 20, times pi,
    // which is the circumference of a circle of radius 10.
    return tradePi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

/// An oval needs four arcs to keep its shape, so the stock is halved, down to 10 feet, until it has them.
RingSplit splitOval(Generation& work, RingRun oval) {
    RingSplit split = ringStockSplit(work, oval);
    while (split.bars() < 4) {
        oval.stock = roundHalfEven(split.stock / 2.0);
        // A halved stock that is under 10 feet or no longer than the lap is given up, and the last
        // split that passed is returned. Stock of 40 feet can thus go to 20 and 10 but not to 5,
        // and a small oval may end with fewer than four arcs.
        if (lenToQuarters(oval.stock, work.units) < 10 * quartersPerFoot || oval.stock <= oval.lap) break;
        split = ringStockSplit(work, oval);
    }
    return split;
}

/// 0 at the middle of a long side of the oval, 1 at either of its ends.
double nearnessToEnd(double along, double perimeter) {
    // Counts the quarters passed, then folds them into a rise and fall. On a perimeter of 400, a
    // distance of 50 gives 0.5, 100 gives 1, 150 gives 0.5 again and 200 gives 0.
    const double quarters = 4 * along / perimeter;
    return quarters <= 1 ? quarters : quarters <= 2 ? 2 - quarters : quarters <= 3 ? quarters - 2 : 4 - quarters;
}

std::string ovalNote(const Generation& work, int run, int bar) {
    // The notes are spread over the first three bars of the outer run: its name, the clearance,
    // then the spacing and lap. An inner run has a note on its first bar only.
    if (bar == 1) return run == 1 ? "outer run - center LW" : run == 2 ? "first inner ellipse" : "next inner ellipse";
    if (run > 1 || bar > 3) return {};
    if (bar == 2) return "clearance = " + shortLengthText(work, work.input(7));
    const std::string lap = "Lap " + shortLengthText(work, work.input(6));
    return work.input(4) > 0 ? "space @" + shortLengthText(work, work.input(4)) + ", " + lap : lap;
}

} // namespace

void generateDnut(Generation& work) {
    // A radius below zero is turned away before donutOf, which reads only zero as blank and would
    // otherwise sort the negative one into place.
    for (const int radius : {1, 2}) {
        if (work.input(radius) >= 0) continue;
        work.noBarsBecause(work.notAboveZero(radius));
        return;
    }
    const Donut donut = donutOf(work);
    if (donut.outer < 1) {
        work.noBarsBecause(work.inputLabel(1) + " and " + work.inputLabel(2) + " give no ring.");
        return;
    }
    const int circles = donut.outer == donut.inner ? 1 : barCountForSpan(donut.outer - donut.inner, donut.spacing);
    if (circles == 0) work.noBarsBecause(work.notAboveZero(3));
    work.functionLine.qty = checkedRunCount(circles);
    if (!work.units.estimating()) work.appendHeading(donutHeading(work, donut));
    // The last circle takes the inner radius itself, whatever the spacing leaves over. Four
    // circles from 100 in to 75 at a spacing of 10 have radii of 100, 90, 80 and 75.
    for (int circle = 0; circle < circles; ++circle)
        appendCircle(work, donut, circle + 1 == circles ? donut.inner : donut.outer - circle * donut.spacing);
    arcLinesFinish(work, donut.bars.lap, donut.bars.bendAll);
}

void generateElli(Generation& work) {
    if (work.input(1) < work.input(2)) std::swap(work.input(1), work.input(2));
    const double longAxis = 1.0 * work.input(1) - work.input(7);
    const double shortAxis = 1.0 * work.input(2) - work.input(7);
    if (longAxis < 1) {
        work.noBarsBecause(work.leavesNothing(1, ", less the clearance, leaves no ring."));
        return;
    }
    // Without its short half-axis an oval is flattened into a line, which no bars follow.
    if (shortAxis < 1) refuseNoBars(work.leavesNothing(2, ", less the clearance, leaves no ring."));
    // A blank span or spacing gives one run, but one typed below zero is a slip that would give one as well.
    for (const int typed : {3, 4}) {
        if (work.input(typed) < 0) refuseNoBars(work.notAboveZero(typed));
    }
    const int runs = std::max(1, barCountForSpan(lessBothEnds(work.input(3), work.input(7)), work.input(4)));
    work.functionLine.qty = checkedRunCount(runs);

    RingRun oval{0, work.input(5), work.input(6)};
    for (int run = 1; run <= runs; ++run) {
        const double inset = (run - 1.0) * work.input(4);
        // An inner run whose short half-axis has shrunk below zero is past the middle of the oval: the perimeter
        // would give it a length, or none at all, that no oval has.
        if (shortAxis - inset < 0) continue;
        oval.length = checkedFigure(roundHalfEven64(ellipsePerimeter(longAxis - inset, shortAxis - inset)));
        if (oval.length <= 0) continue;
        const RingSplit split = splitOval(work, oval);
        // The stock is handed on to the next run, whose splitting then starts from this length and
        // not from the typed one.
        oval.stock = split.stock;
        for (int bar = 1; bar <= split.bars(); ++bar) {
            const Length length = bar <= split.fullBars ? split.stock : split.shortLength;
            // Distance from the middle of the first full bar to the middle of this one, with the
            // first bar centred on a long side. With stock of 120 and a lap of 20, a full third
            // bar lies at 200, and a short one of 80 lies at 200 - 20 = 180.
            const double along = (bar - 1.0) * (1.0 * split.stock - oval.lap) + (1.0 * length - split.stock) / 2;
            // The radius slides from the long half-axis at the middle of a long side to the short
            // one at an end: half-axes of 100 and 60 give 80 halfway between.
            const Length radius = roundHalfEven(longAxis - nearnessToEnd(along, oval.length) * (longAxis - shortAxis));
            ringTieStep(work, {1, length, ovalNote(work, run, bar), radius, oval.lap});
        }
    }
    arcLinesFinish(work, oval.lap);
}

void generateCircularTies(Generation& work) {
    const Length clearance = work.input(7);
    const std::int64_t count = work.fcnBarCount(lessBothEnds(work.input(2), clearance), work.input(3), {2, 3, 6});
    if (count < 1) return;
    const Length diameter = lessBothEnds(work.input(1), clearance);
    if (diameter <= 0) refuseNoBars(work.leavesNothing(1, ", less the clearances, leaves no room for a tie."));
    const Length radius = roundHalfEven(diameter / 2.0);
    const Length lap = work.input(5);
    const RingSplit split =
        ringStockSplit(work, {checkedFigure(roundHalfEven64(diameter * tradePi)), work.input(4), lap});
    // All ties are alike, so one split serves for all and its pieces are multiplied by the count:
    // 10 ties of one full and one short bar give 10 of each.
    ringTieStep(work, {count * split.fullBars, split.stock, "", radius, lap, split.bars() == 1});
    ringTieStep(work, {count * split.shortBars(), split.shortLength, "", radius, lap, split.bars() == 1});
}

} // namespace torvik
