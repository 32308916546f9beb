/*
 * Expands one function line into the bar lines that it stands for. The code of the line picks a
 * generator from a table, which fills the shared Generation; lengths and weight are then worked
 * out and, outside estimating, marks are applied. An Error thrown while generating or computing
 * lengths comes back as a refusal with the original function line, not as an exception. Lines
 * derived from another can take over its shared fields through derivedLineCopyHeader.
 */
#include "barlist/functions/compute.h"

#include <algorithm>

#include "barlist/functions/generators/generators.h"
#include "barlist/marks/next_mark.h"
#include "bends/lengths/compute_line.h"
#include "core/error.h"
#include "core/lines/line_weight.h"
#include "core/shop.h"

namespace torvik {
namespace {

// Several codes may share a generator, but a code should have one row, as the lookup stops at the
// first match.
struct GeneratorRow {
    FunctionCode code;
    void (*generate)(Generation&);
};

// NONE and the comment code stand for no bars, and those of RANG come from the drawing.
constexpr GeneratorRow generators[] = {
    {FunctionCode::Line, generateLine},
    {FunctionCode::Grid, generateGrid},
    {FunctionCode::Grix, generateGrid},
    {FunctionCode::Vary, generateVary},
    {FunctionCode::Mlen, generateMlen},
    {FunctionCode::Macr, macroLineCompute},
    {FunctionCode::Rti, generateRectangularTies},
    {FunctionCode::Rtis, generateRectangularTies},
    {FunctionCode::ThreeRt, generateRectangularTies},
    {FunctionCode::ThreeRts, generateRectangularTies},
    {FunctionCode::Bdt, generateRectangularTies},
    {FunctionCode::Bdts, generateRectangularTies},
    {FunctionCode::Dnut, generateDnut},
    {FunctionCode::Elli, generateElli},
    {FunctionCode::Cti, generateCircularTies},
    {FunctionCode::Ctis, generateCircularTies},
    {FunctionCode::Circ, generateCirc},
    {FunctionCode::Radi, generateRadi},
    {FunctionCode::Sprl, generateSprl},
    {FunctionCode::Hexa, generatePolygonMat},
    {FunctionCode::Octa, generatePolygonMat},
    {FunctionCode::Mesh, generateMesh},
    {FunctionCode::Colv, generateColv},
    {FunctionCode::Cmuv, generateCmuv},
    {FunctionCode::Beam, generateBeam},
    {FunctionCode::Panl, generatePanl},
    {FunctionCode::Colm, generateColm},
    {FunctionCode::Stif, generateStif},
    {FunctionCode::Drpr, generateDrpr},
    {FunctionCode::Fcon, generateFcon},
    {FunctionCode::Fpad, fpadGenerate},
};

void copyMultipliers(BarlineRecord& derived, const BarlineRecord& source) {
    derived.plusMinus = source.plusMinus;
    derived.req = source.req;
    derived.times = source.times;
    derived.estMult = source.estMult;
}

/// A code that stands for bars and makes none says why, with the first reason that its generator found.
void refuseWithoutBars(const Generation& work) {
    // Lines with a quantity of 0 don't count as bars, so a generator that leaves only such lines
    // is refused too.
    if (std::ranges::any_of(work.lines, [](const BarlineRecord& line) { return line.qty > 0; })) return;
    refuseNoBars(work.noBarsReason);
}

void computeLengths(Generation& work) {
    const bool pier = work.code == FunctionCode::Drpr;
    for (std::size_t i = 0; i < work.lines.size(); ++i) {
        BarlineRecord& line = work.lines[i];
        // A pier's spiral has several pitches, so only its generator knows its length.
        const bool computed = i < work.linesComputed || (pier && sameText(line.typ, "T99"));
        // Replaces the whole line, so the multipliers of a pier are copied afterwards. The first
        // linesComputed lines stay as generated, which obliges a generator to put its finished
        // lines at the front.
        if (!computed) line = computeBarLineLengths(line, work.units, work.shop).line;
        if (pier) copyMultipliers(line, work.functionLine);
        // Lines with a quantity of 0 are exempt from this check and the next.
        if (line.qty > 0 && line.tagLen < 0) refuseInputs("The clearances leave no length for the bars.");
        if (line.qty > 0 && sameText(line.szGr, "0")) refuseInputs("Some of these bars have no bar size.");
        work.weight += lineWeight(line, work.units, work.shop);
    }
}

void applyMarkStyle(Generation& work) {
    const Settings& settings = work.shop.settings;
    const bool unmarked = (work.code == FunctionCode::Panl && settings.panelClearMarks) ||
                          (work.code == FunctionCode::Beam && settings.beamClearMarks);
    for (BarlineRecord& line : work.lines) {
        // Clearing comes first, so a mark style can still fill the mark in again. When the
        // automatic text is empty, the mark stays as it is at that point.
        if (unmarked) line.mark = "";
        if (settings.markStyle <= 0) continue;
        if (const std::string mark = autoMarkText(line, work.release, work.units, work.shop); !mark.empty())
            line.mark = mark;
    }
}

} // namespace

GeneratedLines fcnLineCompute(const BarlineRecord& functionLine, const ReleaseRecord& release, Units units,
                              const Shop& shop, const DiagonalBarChoices& diagonals) {
    Generation work(functionLine, release, units, shop);
    work.diagonalBarChoices = diagonals;
    try {
        const auto* row = std::ranges::find(generators, work.code, &GeneratorRow::code);
        // A code without a row runs no generator and is not refused for making no bars.
        if (row != std::end(generators)) {
            row->generate(work);
            refuseWithoutBars(work);
        }
        computeLengths(work);
    } catch (const Error& refused) {
        // Lines and weight gathered before the refusal are dropped with the work.
        return {.functionLine = functionLine, .refusal = refused.cause()};
    }
    // When estimating, the function line keeps its quantity and the marks stay as generated.
    if (!units.estimating()) {
        work.functionLine.qty = 0;
        applyMarkStyle(work);
    }
    // Moves out only the GeneratedLines part of the work; the rest ends with this call.
    return std::move(static_cast<GeneratedLines&>(work));
}

// Leaves the quantity, bend, lengths and mark of the derived line as they were.
void derivedLineCopyHeader(BarlineRecord& derived, const BarlineRecord& source) {
    derived.fab = source.fab;
    derived.fColumnRelease = source.fColumnRelease;
    derived.lab = source.lab;
    derived.ep = source.ep;
    derived.szGr = source.szGr;
    copyMultipliers(derived, source);
}

} // namespace torvik
