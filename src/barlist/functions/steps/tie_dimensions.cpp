/*
 * Works out the lettered dimensions of a tie from its bend type and the section it goes around.
 * pierTieBars() finds the type's row in a table, rounds the TieSpec into a Section and calls the
 * row's function, which gives each letter its leg. The letters mean different things from type to
 * type, so a new type needs a row that fits its own shape.
 */
#include <cmath>

#include "barlist/functions/steps/ties.h"
#include "bends/catalogue/bend_code.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

using enum Dim;

/// What a tie's legs are measured from.
struct Section {
    // pierTieBars() fills these by position, and all are of one type: a changed order would still
    // compile and would mix up the legs.
    Length hook, endHook;
    Length w, l; ///< Width and length of the rectangle.
    Length core; ///< The diameter of a pier's cage; 0 in any other member.
    Length lap;
};

Length part(Length length, double fraction) {
    // Exact halves go to the even number: half of 25 is 12, half of 27 is 14.
    return roundHalfEven(length * fraction);
}
Length half(Length length) {
    return part(length, 0.5);
}
Length third(Length length) {
    return part(length, 1 / 3.0);
}
Length twoThirds(Length length) {
    // Taken as the remainder, so that both parts always add up to the length: 100 gives 33 and 67.
    return length - third(length);
}

/// Equilateral, with its corners on the cage.
Dimensions triangle(const Section& s) {
    // The side of an equilateral triangle in a circle is the diameter times half the root of 3: a
    // core of 100 gives sides of 87, and K = 44.
    const Length side = part(s.core, std::sqrt(3.0) / 2);
    return {{A, s.hook}, {B, side}, {C, side}, {D, side}, {G, s.endHook}, {K, half(side)}};
}

struct TieRow {
    std::string_view codes;
    Dimensions (*legs)(const Section&);
};

// The ties that one bar makes of several loops divide the section evenly: their inner legs stand at its halves,
// thirds or quarters.
// clang-format off
constexpr TieRow tieRows[] = {
    {"T1 T2 T6 T7 T8 T10", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, s.w}, {C, s.l}, {D, s.w}, {E, s.l}, {G, s.endHook}}; }},
    {"T1A", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, s.w}, {C, s.l}, {D, s.w}, {E, s.l}, {F, s.w}, {G, s.endHook}}; }},
    {"S1 S2 S3 S4 S5 S6 S7 S8 S9", [](const Section& s) -> Dimensions {
         // Length comes first here, B and D, with the width once at C; the T types above begin
         // with the width.
         return {{A, s.hook}, {B, s.l}, {C, s.w}, {D, s.l}, {G, s.endHook}}; }},
    {"T5 T9 2 1 T17", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, s.w}, {G, s.endHook}}; }},
    {"T3", [](const Section& s) -> Dimensions {
         return {{O, s.core}, {K, s.lap}}; }},
    {"T3A T3B", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {G, s.endHook}, {O, s.core}, {K, s.lap}}; }},
    {"T4", [](const Section& s) -> Dimensions {
         // In a pier both figures are the cage's diameter; elsewhere they are the length and width
         // of the rectangle.
         return {{A, s.hook}, {G, s.endHook}, {H, s.core > 0 ? s.core : s.l}, {K, s.core > 0 ? s.core : s.w}}; }},
    {"T12", triangle},
    {"T20", [](const Section& s) -> Dimensions {
         // C and D share the length, E and J the width: 90 by 60 gives C 60, D 30, E 40 and J 20.
         return {{A, s.hook}, {B, s.w}, {C, twoThirds(s.l)}, {D, third(s.l)}, {E, twoThirds(s.w)}, {F, s.l},
                 {G, s.endHook}, {J, third(s.w)}}; }},
    {"T21", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, s.w}, {C, s.l}, {G, s.endHook}}; }},
    {"T28", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, twoThirds(s.l)}, {C, s.w}, {D, third(s.l)}, {E, s.l}, {G, s.endHook}}; }},
    {"B1", [](const Section& s) -> Dimensions {
         // G is a leg in B1, B2 and B3, so their end hook goes to J; B4 and B5 have it at G again.
         return {{A, s.hook}, {B, s.w}, {C, s.l}, {D, twoThirds(s.w)}, {E, third(s.w)}, {F, twoThirds(s.w)},
                 {G, twoThirds(s.l)}, {H, third(s.l)}, {J, s.endHook}}; }},
    {"B2", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, s.w}, {C, s.l}, {D, s.w}, {E, twoThirds(s.l)}, {F, third(s.l)},
                 {G, twoThirds(s.l)}, {H, half(s.w)}, {J, s.endHook}}; }},
    {"B3", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, part(s.l, 0.25)}, {C, s.w}, {D, part(s.l, 0.75)}, {E, part(s.l, 0.25)},
                 {F, half(s.l)}, {G, s.l}, {H, half(s.w)}, {K, s.l}, {J, s.endHook}}; }},
    {"B4", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, twoThirds(s.l)}, {C, s.w}, {D, third(s.l)}, {E, twoThirds(s.l)}, {F, s.l},
                 {G, s.endHook}}; }},
    {"B5", [](const Section& s) -> Dimensions {
         return {{A, s.hook}, {B, s.w}, {C, half(s.l)}, {D, s.l}, {E, half(s.w)}, {G, s.endHook}}; }},
};
// clang-format on

} // namespace

Dimensions pierTieBars(std::string_view type, const TieSpec& tie) {
    const BendCode code(type);
    const TieRow* row = findRow(tieRows, code);
    // The round types and the triangle have nothing to be measured from without a core. T4 is not
    // among them because it can fall back on the rectangle. The use of `row` below relies on
    // refuseInputs() not returning.
    if (!row || (code.is("T3 T3A T3B T12") && tie.coreDiameter <= 0))
        refuseInputs("No tie of bend type " + trimNulls(type) + " can be generated here.");
    // Without a G leg of its own, the tie ends in the same hook as it starts with.
    return row->legs({roundHalfEven(tie.hook), roundHalfEven(tie.gLeg > 0 ? tie.gLeg : tie.hook),
                      roundHalfEven(tie.innerWidth), roundHalfEven(tie.innerLength), roundHalfEven(tie.coreDiameter),
                      tie.hoopLap});
}

} // namespace torvik
