/*
 * Builds the leg list of flat bars whose middle recurs, as a head, a unit copied so many times and
 * a tail. `repeatingLegs` picks the builder by code and takes the count from a dimension or from
 * `pitchCount`. The builders hand their pieces to `repeated`, which turns down a count out of
 * range, so an empty result means that the dimensions make no such bar.
 */
#include "bends/geometry/repeating_shapes.h"

#include "bends/catalogue/repeating_runs.h"
#include "bends/legs/angles.h"
#include "bends/legs/shape_table.h"
#include "core/numbers/rounding.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;

/// `head`, then `unit` so many times, then `tail`.
std::optional<LegSequence> repeated(LegSequence head, const LegSequence& unit, int times, const LegSequence& tail) {
    // A caller that passes `pitches - 1` arrives with -1 when there are no pitches, and gets
    // nothing. A count of 0 is valid and joins the head to the tail.
    if (times < 0 || times > mostRepeats) return std::nullopt;
    for (int made = 0; made < times; ++made) head.insert(head.end(), unit.begin(), unit.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

/// Anything in R ends the bar inside its last crank, without the legs F and G.
bool endsOpen(const MeasuredBar& bar) {
    // R serves as a flag here: its size is not used as a length.
    return bar[R] != 0;
}

struct CrankedBar {
    Bend hook;
    Angle crank;
    /// The whole cranks before the one that ends the bar.
    int repeats;
};

std::optional<LegSequence> crankedLegs(const CrankedBar& shape, const LegSequence& tail, const MeasuredBar& bar) {
    // The bends of the unit cancel out, so that each copy starts in the direction of the one
    // before. With a crank of 45, B turns the bar to -45, C slopes down, D runs level, C climbs at
    // 45, E runs level and turns back to -45.
    return repeated(layOutLegs("AB", {shape.hook, cw(shape.crank)}, bar),
                    layOutLegs("CDCE", {ccw(shape.crank) * 2, cw(shape.crank) * 2}, bar), shape.repeats, tail);
}

std::optional<LegSequence> crankedLegs(const CrankedBar& shape, const MeasuredBar& bar) {
    return crankedLegs(shape,
                       endsOpen(bar) ? layOutLegs("CD", {ccw(shape.crank)}, bar)
                                     : layOutLegs("CDCFG", {ccw(shape.crank) * 2, cw(shape.crank), shape.hook}, bar),
                       bar);
}

struct TrussRow {
    CodeList codes;
    Bend hook;
};

constexpr TrussRow trusses[] = {{"3A 15", cw(180)}, {"3B", ccw(180)}, {"3C", cw(90)}, {"3F", ccw(90)}};

/// A truss that ends at the other level.
std::optional<LegSequence> legs3D(int pitches, const MeasuredBar& bar) {
    // The tail holds a single C, which goes down and is not climbed again. R is not consulted for
    // this type.
    if (pitches < 2) return std::nullopt;
    return crankedLegs({cw(90), CH, pitches - 1}, layOutLegs("CFG", {ccw(CH), cw(90)}, bar), bar);
}

std::optional<LegSequence> legsS4B(int pitches, const MeasuredBar& bar) {
    const LegSequence head = layOutLegs("AB", {ccw(90) * 2}, bar);
    const LegSequence unit = layOutLegs("DCEC", {ccw(90), cw(90) * 2, ccw(90)}, bar);
    // Both endings come to 4 * pitches + 7 legs: for 2 pitches, 2 + 12 + 1 when open and 2 + 8 + 5
    // when not.
    return endsOpen(bar) ? repeated(head, unit, pitches + 1, layOutLegs("D", {}, bar))
                         : repeated(head, unit, pitches, layOutLegs("DCEFG", {ccw(90), cw(90) * 3}, bar));
}

std::optional<LegSequence> legsS4C(int pitches, const MeasuredBar& bar) {
    // Without this test 0 pitches would still give the legs A, B, D, F, G when the bar does not
    // end open.
    if (pitches < 1) return std::nullopt;
    const LegSequence head = layOutLegs("ABD", {cw(90) * 3}, bar);
    const LegSequence unit = layOutLegs("CECD", {ccw(90) * 2, cw(90) * 2}, bar);
    return endsOpen(bar) ? repeated(head, unit, pitches - 1, layOutLegs("CE", {ccw(90)}, bar))
                         : repeated(head, unit, pitches, layOutLegs("FG", {cw(90)}, bar));
}

/// J arcs in a row, or two when J is not from 3 to 10.
std::optional<LegSequence> legs9FX(int count, const MeasuredBar& bar) {
    // A count out of range is not clamped to the nearest end: 12 gives 2 arcs, not 10.
    const int arcs = count >= 3 && count <= 10 ? count : 2;
    const Bend side = ccw(offChord<C, R>);
    const Bend arc = ccw(sweep<C, R>);
    return repeated(layOutLegs("A", {cw(90)}, bar),
                    layOutLegs("BRFBD", {side, arc, side, cw(90) * 2}, bar, {.arcs = "R"}), arcs - 1,
                    layOutLegs("BRFBE", {side, arc, side, cw(90)}, bar, {.arcs = "R"}));
}

/// Half a turn of a spiral seen from the side rises half a pitch C across the diameter B.
double halfTurnSlope(const MeasuredBar& bar) {
    return std::atan(bar[C] * 0.5 / bar[B]);
}

int halfTurnLength(const MeasuredBar& bar) {
    return floorToInt(std::hypot(bar[B], bar[C] * 0.5));
}

/// Three of a spiral's turns lie flat at its ends.
std::optional<LegSequence> zigzagLegs(int turns, const MeasuredBar& bar) {
    if (turns < 3 || !given<A, B, C>(bar)) return std::nullopt;
    // The slope is negated before rounding down, so the bend loses the fraction: B = 300 and C =
    // 80 slope at 7.59 degrees, which makes `end` 180 - 8 = 172 and `inner` 180 - 16 = 164.
    const int end = 180 + wholeDegreesDown(-halfTurnSlope(bar));
    const int inner = 180 + wholeDegreesDown(-2 * halfTurnSlope(bar));
    if (turns == 3) return layOutLegs("BB", {cw(end)}, bar);
    // Each turn beyond three adds two E legs: 6 turns give 2 * 2 from the units and 2 from the
    // tail.
    return repeated(layOutLegs("B", {cw(end)}, bar),
                    layOutLegs("EE", {ccw(inner), cw(inner)}, bar, {.derived = {{'E', halfTurnLength}}}), turns - 4,
                    layOutLegs("EEB", {ccw(inner), cw(end)}, bar, {.derived = {{'E', halfTurnLength}}}));
}

} // namespace

std::optional<LegSequence> repeatingLegs(const BendCode& code, const MeasuredBar& bar, Units units) {
    if (code.is("9FX")) return legs9FX(countHeldIn(bar[J], units), bar);
    if (code.is("SP T99")) return zigzagLegs(countHeldIn(bar[D], units), bar);

    const int pitches = pitchCount(code, bar.dimensions(), units);
    if (const TrussRow* truss = findRow(trusses, code)) return crankedLegs({truss->hook, CH, pitches - 1}, bar);
    if (code.is("3D")) return legs3D(pitches, bar);
    if (code.is("S4A")) return crankedLegs({cw(90), 90, pitches}, bar);
    if (code.is("S4B")) return legsS4B(pitches, bar);
    if (code.is("S4C")) return legsS4C(pitches, bar);
    return std::nullopt;
}

} // namespace torvik
