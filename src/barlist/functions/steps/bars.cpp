/*
 * Each step turns a spec into one bar line: it appends a straight line with the rounded tag length
 * and comment, then adds a type and dimensions where the bar is bent. The tag length comes from
 * the spec's length, plus the hook for hooked runs, and is not summed from the dimensions.
 */
#include "barlist/functions/steps/bars.h"

#include <cmath>

#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/standard_hooks.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"

namespace torvik {
namespace {

BarlineRecord& appendStraight(Generation& work, std::int64_t quantity, Length length, std::string_view description) {
    BarlineRecord& line = work.derivedLineAppend(quantity);
    line.tagLen = roundLenIfSet(length, work.units, work.shop);
    line.comment = description;
    return line;
}

/// A seismic hoop ends in two hooks.
void t3aTieSet(BarlineRecord& tie, const Generation& work) {
    // This replaces the type T3 set by the caller and adds equal hooks A and G; the dimensions O
    // and K that are already there stay.
    tie.typ = "T3A";
    tie.dim[Dim::A] = tie.dim[Dim::G] =
        standardHookDim(Dim::A, "T3A", leadingWholeNumber(tie.szGr), true, work.units, work.shop);
}

} // namespace

void derivedLineStep(Generation& work, const RunSpec& bars) {
    if (bars.quantity < 1) return;
    // The sum is formed in 64 bits before it is checked, so it cannot wrap. A length of 400 with a
    // hook of 40 gives 440 before rounding.
    BarlineRecord& line =
        appendStraight(work, bars.quantity, checkedFigure(std::int64_t{bars.length} + bars.hook), bars.description);
    if (bars.hook == 0) return;
    line.mark = bars.mark;
    line.typ = "2";
    line.dim = {{Dim::A, bars.hook}, {Dim::B, bars.length}};
}

void edgeBarStep(Generation& work, const RunSpec& bars, const EdgeBarShape& shape) {
    using enum Dim;
    if (bars.quantity < 1) return;
    BarlineRecord& line = appendStraight(work, bars.quantity, bars.length, bars.description);
    line.mark = sizeMark(work, "EB1");
    if (shape.type14) {
        // Both ends together make up one side and one lap: a side of 100 and a lap of 40 give ends
        // of 70.
        const Length end = roundHalfEven((shape.side + shape.lap) / 2);
        // The offset of a side that runs at 45 degrees: 71 for a side of 100.
        const Length offset = roundHalfEven(shape.side * std::cos(tradePi / 4));
        line.typ = "14";
        line.dim = {{A, end}, {B, shape.side}, {C, shape.side}, {D, shape.side}, {E, end}, {H, offset}, {K, offset}};
    } else {
        line.typ = "3";
        line.dim = {{C, shape.leg}, {D, shape.side}, {E, shape.leg}, {H, shape.rise}};
    }
}

void ringTieStep(Generation& work, const RingSpec& ring) {
    if (ring.quantity < 1) return;
    const Length diameter = checkedFigure(2 * std::int64_t{ring.radius});
    BarlineRecord& line = appendStraight(work, ring.quantity, ring.length, ring.description);
    if (ring.singleBar) {
        line.typ = "T3";
        line.dim = {{Dim::O, diameter}, {Dim::K, ring.lap}};
        // This must follow the assignment above, which replaces the whole set of dimensions and
        // would drop A and G.
        if (work.code == FunctionCode::Ctis) t3aTieSet(line, work);
    } else if (tradePi * ring.radius >= ring.length) {
        line.typ = "9";
        line.dim = {{Dim::B, ring.length}, {Dim::R, ring.radius}};
    } else {
        line.typ = arcTypeName(work.shop);
        line.dim = {{Dim::B, ring.length}, {Dim::O, diameter}, {Dim::R, ring.radius}};
    }
}

std::string sizeMark(const Generation& work, std::string_view suffix) {
    return work.functionLine.szGr.trimmed() + std::string(suffix);
}

} // namespace torvik
