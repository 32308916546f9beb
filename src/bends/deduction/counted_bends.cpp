/*
 * Turns a bar's type and dimensions into groups of bends that share an angle. countedBends first
 * tries the types whose count follows from a formula or a table row, and otherwise walks the cut
 * legs and takes one bend from each leg but the last. A custom type skips those rules and goes
 * straight to its legs, even when its code matches one of them. An empty optional comes only from
 * the repeating types, while a bar without cut legs gives an empty group list.
 */
#include "bends/deduction/counted_bends.h"

#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/repeating_runs.h"
#include "bends/legs/angles.h"
#include "bends/legs/cut_legs.h"
#include "core/numbers/rounding.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

using enum Dim;

/// Square bends: `always`, and one more for each of the legs `perLeg` that the bar has.
struct FixedCount {
    CodeList codes;
    int always;
    // Empty by default, so legsGiven adds 0 and the row counts `always` alone.
    std::string_view perLeg{};
};

// clang-format off
constexpr FixedCount fixedCounts[] = {
    {"B14 B17",                  6},
    {"B4 B5 B6 B11 B16 B19 T31", 7},
    {"B2 B7 T21 T54",            9},
    {"B12 B15",                  10},
    {"B5A B18",                  11},
    {"B1 B3",                    12},
    {"B2A B8 T20",               13},
    {"B13",                      14},
    {"B9",                       15},
    {"B10",                      17},
    {"82",                       0, "CE"},
    {"T22",                      0, "ABCD"},
    {"T23 T24 T25",              0, "CDG"},
    {"S12 S16",                  0, "AG"},
};
// clang-format on

CountedBends squareBends(std::int64_t count) {
    return {{{90, std::max<std::int64_t>(count, 0)}}};
}

std::int64_t legsGiven(std::string_view letters, const Dimensions& dims) {
    // Counts a negative leg too, since only 0 means absent. The letter lookup is dereferenced
    // unchecked, so every letter passed in must name a dimension.
    return std::ranges::count_if(letters, [&](char letter) { return dims[*dimOfLetter(letter)] != 0; });
}

/// The turns of all five runs of a square spiral.
std::int64_t turnsOfSpr(const Dimensions& dims, Units units) {
    std::int64_t turns = 0;
    for (const Dim run : {A, B, D, F, J}) turns += countHeldIn(dims[run], units);
    return turns;
}

/// The whole pitches J that O holds beside the given legs; 0 when they do not come out even.
std::int64_t pitchesBeside(std::initializer_list<Dim> legs, const Dimensions& dims) {
    std::int64_t span = dims[O];
    for (const Dim leg : legs) span -= dims[leg];
    const Length pitch = dims[J];
    // With O 100, legs adding up to 40 and J 20, the span of 60 holds 3 pitches; J 25 leaves 10
    // over and gives 0. Testing the pitch first keeps the remainder from dividing by zero.
    return pitch > 0 && span >= pitch && span % pitch == 0 ? span / pitch : 0;
}

std::optional<CountedBends> trussBends(const Dimensions& dims, int saved) {
    const std::int64_t pitches = pitchesBeside({B, D, F, K, K}, dims);
    if (pitches == 0 || dims[H] <= 0 || dims[K] <= 0) return std::nullopt;
    const int crank = wholeDegrees(std::atan2(dims[H], dims[K]));
    const std::int64_t count = 4 * pitches + 2 + legsGiven("BF", dims) - saved;
    // Three pitches with B and F given make 4 * 3 + 2 + 2 = 16 bends, 8 at each angle. If one is
    // saved, the 15 split into 7 at the crank and 8 at its complement.
    return CountedBends{{{crank, count / 2}, {90 - crank, count - count / 2}}};
}

std::optional<CountedBends> crankedStirrupBends(const BendCode& code, const Dimensions& dims, int saved) {
    const std::int64_t pitches = code.is("S4A")   ? pitchesBeside({B, D, F}, dims)
                                 : code.is("S4B") ? pitchesBeside({D, E}, dims)
                                                  : pitchesBeside({D}, dims);
    if (pitches == 0) return std::nullopt;
    return squareBends(4 * pitches + (code.is("S4C") ? 0 : 3) + legsGiven("ABFG", dims) - saved);
}

CountedBends bendsOfLegs(const std::optional<CutLegs>& cut, int saved) {
    if (!cut) return {};
    CountedBends counted{{}, cut->extraInches};
    // Four legs meet in three bends; a saved bend drops the last of these, leaving the angles of
    // the first two legs.
    const int count = countOf(cut->legs) - 1 - saved;
    for (int bend = 0; bend < count; ++bend) counted.bends.push_back({cut->legs[bend].angle, 1});
    return counted;
}

} // namespace

std::int64_t CountedBends::count() const {
    std::int64_t sum = 0;
    for (const EqualBends& equal : bends) sum += equal.count;
    return sum;
}

std::optional<CountedBends> countedBends(const BendCode& code, const Dimensions& dims, int barSize, Units units,
                                         const Shop& shop) {
    // A bar that ends on a partial crank has one bend less.
    const int saved = hasRepeatPitch(code, dims, units) ? 1 : 0;
    if (!findCustomType(code, shop)) {
        if (code.is("SPR")) return squareBends(turnsOfSpr(dims, units));
        if (code.is("9FX")) return squareBends(std::int64_t{2} * countHeldIn(dims[J], units));
        if (const FixedCount* row = findRow(fixedCounts, code)) {
            return squareBends(row->always + legsGiven(row->perLeg, dims));
        }
        if (code.is("25") || code.text().starts_with("26")) return squareBends(legsGiven("BCDE", dims));
        if (isThreeSeriesType(code)) return trussBends(dims, saved);
        if (isS4abcType(code)) return crankedStirrupBends(code, dims, saved);
    }
    return bendsOfLegs(legSequenceBending(code, dims, barSize, units, shop), saved);
}

} // namespace torvik
