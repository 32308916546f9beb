/*
 * Unpacks a footing line and appends a heading, the bottom mat, the top mat and the standees, in
 * that order, then applies the grade suffix. A mat in a square footing is one set of bars laid
 * both ways, while in any other footing each direction gets its own count, stock run and note. The
 * standees are sized from what the two mats leave between the covers and from the gaps in the
 * bottom mat.
 */
#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/grades.h"
#include "barlist/functions/steps/runs.h"
#include "barlist/functions/steps/standees.h"
#include "core/lengths/bar_count.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/nominal_diameter.h"

namespace torvik {
namespace {

std::string footingHeading(const Generation& work, const FpadInputs& pad) {
    const std::string size = pad.width == pad.length
                                 ? " SQ " + lengthText(work, pad.width)
                                 : " " + lengthText(work, pad.width) + " x " + lengthText(work, pad.length);
    return (isBlank(pad.name) ? "" : trimNulls(pad.name) + " NOTED AS ") + "SPREAD FTG" + size;
}

/// From the first bar of a mat to its last, across a side of the footing.
Length matSpan(const FpadInputs& pad, Length side) {
    // The set-in of the first bar is added to the side clearance before lessBothEnds, so both
    // count at each end.
    return lessBothEnds(side, std::int64_t{pad.clearance.sides} + pad.firstBarSetIn);
}

/// The bars that run `along` one side of the footing, laid `ways` times.
void appendBars(Generation& work, const FpadInputs& pad, const FpadInputs::Mat& mat, Length along, Length across,
                int ways, std::string_view place) {
    // A typed quantity wins over the spacing, which then serves only in the note.
    const int count = mat.quantity > 0 ? mat.quantity : barCountForSpan(matSpan(pad, across), mat.spacing);
    // The text of `place` decides which answers the reason names, so it must stay exactly the one
    // that fpadGenerate passes.
    if (count < 1) {
        // The quantity and the spacing of the top mat are answers 7 and 12, those of the bottom mat 9 and 13.
        const bool top = place == "Top";
        const int quantity = top ? 7 : 9;
        const int spacing = top ? 12 : 13;
        work.noBarsBecause(
            mat.spacing <= 0 ? work.inputLabel(spacing) + " is blank, and " + work.inputLabel(quantity) + " is blank."
                             : "the footing, less its clearances, is narrower than " + work.inputLabel(spacing) + ".");
        return;
    }
    const BarlineRecord source = work.lineOfSize(mat.size);
    // The length of a bar gives up only the side clearances. The set-in concerns where the first
    // bar lies across the mat, not how long it is.
    const StockRun run =
        runOfUsualStock(work, source, {lessBothEnds(along, pad.clearance.sides), 0, 0, mat.hook, mat.hook});
    // The quantity covers both ways while the note gives the count of one: 12 bars each way make
    // 24, noted as 12 with EW.
    const LappedRuns runs{run, splitRun(work, run), checkedFigure(std::int64_t{count} * ways),
                          hookAnglesOfCode(mat.hookCode)};
    std::string note = std::to_string(count) + (mat.spacing > 0 ? "@" + spacingText(work, mat.spacing) : "") +
                       (work.shop.variants.customerStyleStockRuns ? " Runs " : " Bars ") + (ways == 2 ? "EW " : "") +
                       std::string(place);
    if (runs.hasSplices()) note = withLapText(work, note, run.lap);
    appendRuns(work, source, runs, note, note);
}

void appendMat(Generation& work, const FpadInputs& pad, const FpadInputs::Mat& mat, std::string_view place) {
    // A mat without a size is left out, so a footing may have just one of the two.
    if (mat.size <= 0) return;
    if (pad.width == pad.length) return appendBars(work, pad, mat, pad.length, pad.width, 2, place);
    appendBars(work, pad, mat, pad.length, pad.width, 1, place);
    appendBars(work, pad, mat, pad.width, pad.length, 1, place);
}

/// A foot reaches across the widest gap of the bottom mat.
double standeeFoot(const Generation& work, const FpadInputs& pad) {
    // A typed quantity of n bars leaves n - 1 gaps, taken over the longer side: 10 bars over a
    // span of 108 are 12 apart. A single bar has no gap to measure, so it falls back on the
    // spacing, as a blank quantity does.
    const double gap = pad.bottom.quantity > 1
                           ? matSpan(pad, std::max(pad.width, pad.length)) / (pad.bottom.quantity - 1.0)
                           : pad.bottom.spacing;
    const CustomerVariants& variants = work.shop.variants;
    // This style has a fixed foot of 18 inches and is tested first, so the gap plays no part in
    // it.
    if (variants.customerStyleStockRuns) return 18 * work.unitsPerInch();
    // A gap of 10 inches gives a foot of 15 inches in the one style and 16 in the other.
    return variants.customerStyleEstimateSuffix ? 1.5 * gap : gap + 6 * work.unitsPerInch();
}

void appendStandees(Generation& work, const FpadInputs& pad) {
    const double betweenCovers = 1.0 * pad.depth - pad.clearance.top - pad.clearance.bottom;
    // The standee's height loses the top bar size twice, and the bottom bar size once, or twice
    // for the types that isType25 accepts.
    const double mats = 2 * lengthToInternalUnits(pad.top.size, work.units) +
                        (isType25(pad.standees) ? 2 : 1) * lengthToInternalUnits(pad.bottom.size, work.units);
    standeeStep(work, pad.standees,
                {lessBothEnds(std::max(pad.width, pad.length), pad.clearance.sides),
                 lessBothEnds(std::min(pad.width, pad.length), pad.clearance.sides), betweenCovers - mats,
                 standeeFoot(work, pad), 26, 5});
}

} // namespace

void fpadGenerate(Generation& work) {
    const FpadInputs pad = fpadInputsUnpack(work.functionLine, work.units);
    // The top and bottom mats, and the standees.
    work.refuseGroupsBelowZero({{8, {7, 12}}, {10, {9, 13}}, {26, {27}}});
    if (pad.width <= 0 || pad.length <= 0) refuseInputs("A spread footing needs its width and its length.");
    if (pad.top.size <= 0 && pad.bottom.size <= 0) work.noBarsBecause(work.blankAnswers({8, 10}));
    work.appendHeading(footingHeading(work, pad));
    appendMat(work, pad, pad.bottom, "Bot");
    appendMat(work, pad, pad.top, "Top");
    appendStandees(work, pad);
    gradeSuffixApply(work, 34);
}

} // namespace torvik
