/*
 * Holds what certain bend types say about their dimension letters: which are no lengths, which
 * escape metric rounding and which copy the opposite side of the bar. roundMetricLineLengths()
 * asks dimEscapesMetricRounding() about the dimensions, and that asks dimIsNotLength(), so a
 * letter exempted there is exempt from rounding too. mirrorSymmetricDim() works from a table and
 * alters the line in place.
 */
#include "core/lines/dimension_rules.h"

#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/barline_record.h"

#include <algorithm>

namespace torvik {
namespace {

struct MirrorRule {
    std::string_view types;
    std::string_view filled; ///< each of these letters takes the value of...
    std::string_view source; ///< ...the letter in the same place here
};

// Both letter strings of a rule must be equally long, as a letter's place in one picks its source
// in the other: for type 25, B takes F and C takes E. Types 17 and 20 copy one way, D from B, so
// asking for B finds no mirror.
constexpr MirrorRule mirrorRules[] = {
    {"17 20", "D", "B"},
    {"3 4 4B", "CE", "EC"},
    {"S1 S2 S2A S3 S3B S4 S5 S6 S7 S7A S7B S8 S9 S10", "BD", "DB"},
    {"T1 T1A T1B T2 T6", "BCDE", "DEBC"},
    {"25 26", "BCEF", "FECB"},
};

// Compares whole words, so T1 does not match T1A.
bool isOneOf(std::string_view bendType, std::string_view types) {
    return std::ranges::count(split(types, ' '), trimmedView(bendType)) > 0;
}

/// In a type 25 the rise H is twice the run K.
void fillType25Slope(Dim dim, Dimensions& dims) {
    if (dims[dim] != 0) return;
    if (dim == Dim::H) dims[Dim::H] = roundHalfEven(2.0 * dims[Dim::K]);
    if (dim == Dim::K) dims[Dim::K] = roundHalfEven(dims[Dim::H] / 2.0);
}

} // namespace

int dimLetterGridColumn(Dim dim) {
    constexpr int columnOfA = 15;
    return columnOfA + static_cast<int>(std::string_view("ABCDEFGHKOJR").find(letterOf(dim)));
}

bool isDimLetterOrder(std::string_view text) {
    return std::ranges::is_permutation(trimUpper(text), dimLetterOrder);
}

bool dimIsNotLength(std::string_view bendType, Dim dim) {
    const std::string_view type = trimmedView(bendType);
    if (type == "9FX") return dim == Dim::J;
    if (type == "SPR") return contains("ABDFJ", letterOf(dim));
    return dim == Dim::D && isOneOf(type, "T99 SP SPS");
}

bool dimEscapesMetricRounding(std::string_view bendType, Dim dim) {
    return dimIsNotLength(bendType, dim) ||
           (dim == Dim::R && isOneOf(upperCase(bendType), "3A 3B 3C 3D 3F 15 S4A S4B S4C"));
}

void roundMetricLineLengths(BarlineRecord& line, Units units) {
    if (!units.metric()) return;
    line.tagLen = roundDownToFive(line.tagLen);
    line.cutLen = roundDownToFive(line.cutLen);
    for (const Dim dim : allDims) {
        if (!dimEscapesMetricRounding(line.typ, dim)) line.dim[dim] = roundDownToFive(line.dim[dim]);
    }
}

bool mirrorSymmetricDim(Dim dim, BarlineRecord& line) {
    std::string type = trimUpper(line.typ);
    // Any type that begins with 26 follows the rule for 26.
    if (type.starts_with("26")) type = "26";
    if (type == "25") fillType25Slope(dim, line.dim);

    for (const MirrorRule& rule : mirrorRules) {
        const std::size_t place = rule.filled.find(letterOf(dim));
        if (place == std::string_view::npos || !isOneOf(type, rule.types)) continue;
        // Overwrites whatever the dimension held, even with a 0. The letter lookup is dereferenced
        // unchecked, so a source may name real dimension letters only.
        line.dim[dim] = line.dim[*dimOfLetter(rule.source[place])];
        return true;
    }
    return false;
}

} // namespace torvik
