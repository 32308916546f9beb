/*
 * Converts a bar line's bend type and dimensions into the type and fields of the exchange file.
 * The line's dimensions are first copied letter by letter, with F chosen between F and R, and then
 * at most one row of the rule table renames the type and rearranges the fields. Rules work on the
 * shape in place, so the order of their moves matters. A type-37 line is the exception that is
 * changed itself, before its dimensions are read.
 */
#include "exchange/asa/bend_translation.h"

#include "bends/lengths/compute_line.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/text/text.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace torvik {
namespace {

using F = AsaField;

/// The field takes the value when it fits 32 bits; otherwise it keeps what it held.
void assignChecked(AsaShape& shape, AsaField field, std::int64_t value) {
    if (value >= INT32_MIN && value <= INT32_MAX) shape[field] = static_cast<std::int32_t>(value);
}

void exchange(AsaShape& shape, AsaField a, AsaField b) {
    std::swap(shape[a], shape[b]);
}

void moveOver(AsaShape& shape, AsaField to, AsaField from) {
    shape[to] = shape[from];
}

/// C is the circumference of O, with the constant that stored lengths were made with.
void circumferenceIntoC(AsaShape& shape) {
    // The product is rounded down, and C keeps its earlier value when the result does not fit 32
    // bits.
    const double value = std::floor(shape[F::O] * tradePi);
    if (fitsInt32(value)) shape[F::C] = floorToInt(value);
}

/// The T3 variants fold into T3, whose far leg is G.
void foldT3(AsaShape& shape) {
    // G must reach B before K overwrites it: B, G, K of 10, 20, 30 become 20, 30, 0.
    moveOver(shape, F::B, F::G);
    moveOver(shape, F::G, F::K);
    shape[F::K] = 0;
}

struct LineFacts {
    const BarlineRecord& line;
    T3Choices choices;
    Units units;
};

using TypeRule = std::function<void(AsaShape&, const LineFacts&)>;

// The asaType is set before the rule runs, so a rule may still replace it, as those of types 19
// and 20 do.
struct TypeRow {
    std::string_view programType;
    std::string_view asaType; ///< Empty keeps the program type.
    TypeRule rule;
};

void keepOwnFields(AsaShape&, const LineFacts&) {}

/// A spiral: its turns' diameter, pitch and height move to the fields that the file keeps them in.
void spiralRule(AsaShape& s, const LineFacts& facts) {
    moveOver(s, F::H, F::A);
    moveOver(s, F::O, F::B);
    moveOver(s, F::F, F::C);
    if (facts.units.imperial()) {
        // Imperial J is in whole feet with halves going to the even number: a D of 120 quarter
        // inches is 2.5 feet and gives 2. Metric lines keep D unchanged.
        assignChecked(s, F::J, roundHalfEven64(s[F::D] / static_cast<double>(quartersPerFoot)));
    } else {
        moveOver(s, F::J, F::D);
    }
    for (const AsaField field : {F::K, F::A, F::B, F::C, F::D}) s[field] = 0;
}

// clang-format off
const TypeRow typeRows[] = {
    {"T1", "", [](AsaShape& s, const LineFacts&) { s[F::H] = 0; }},
    {"2", "", [](AsaShape& s, const LineFacts&) {
        if (s[F::A] == 0) { moveOver(s, F::A, F::G); s[F::G] = 0; }
    }},
    {"20", "", [](AsaShape& s, const LineFacts&) {
        if (s[F::B] == 0 || s[F::C] == 0 || s[F::D] == 0) s.asaType = "17";
    }},
    {"T11", "", [](AsaShape& s, const LineFacts&) {
        exchange(s, F::A, F::G); exchange(s, F::B, F::F); exchange(s, F::C, F::E);
    }},
    {"3A", "15", keepOwnFields},
    {"12A", "21", keepOwnFields},
    {"14", "", [](AsaShape& s, const LineFacts&) {
        // K is the other leg of a right triangle with hypotenuse B and leg H: 5 and 3 give 4. The
        // squares need 64 bits, and when H is longer than B, K keeps the line's own value.
        const std::int64_t square = std::int64_t{s[F::B]} * s[F::B] - std::int64_t{s[F::H]} * s[F::H];
        if (square >= 0) assignChecked(s, F::K, roundHalfEven64(std::sqrt(static_cast<double>(square))));
    }},
    {"19", "", [](AsaShape& s, const LineFacts&) {
        // Type 19 stays when D is zero or both pairs F, J and H, K match; K then takes F, which
        // has to happen before F is cleared. Otherwise the bar becomes type 29 with its own K.
        const bool staysNineteen = s[F::D] == 0 || (s[F::F] == s[F::J] && s[F::H] == s[F::K]);
        if (staysNineteen) moveOver(s, F::K, F::F); else s.asaType = "29";
        s[F::F] = 0;
        s[F::J] = 0;
    }},
    {"5A", "28", keepOwnFields},
    {"36", "30", [](AsaShape& s, const LineFacts&) {
        moveOver(s, F::G, F::A); s[F::A] = 0; exchange(s, F::B, F::C);
    }},
    {"72", "L32", [](AsaShape& s, const LineFacts&) {
        // The legs shift down one letter, from A onwards, so each is read before it is
        // overwritten.
        moveOver(s, F::A, F::B); moveOver(s, F::B, F::C); moveOver(s, F::C, F::D); moveOver(s, F::D, F::E);
        s[F::E] = 0;
    }},
    {"S11", "", [](AsaShape& s, const LineFacts& facts) {
        if (s[F::B] == 0 && s[F::O] > 0) s[F::B] = facts.line.tagLen;
    }},
    {"S12", "", [](AsaShape& s, const LineFacts& facts) {
        // What remains of the tag length after both ends: 400 with A 100 and G 60 gives 240.
        assignChecked(s, F::B, std::int64_t{facts.line.tagLen} - s[F::A] - s[F::G]);
    }},
    {"SP", "X", spiralRule},
    {"T99", "X", spiralRule},
    {"S9A", "S13", [](AsaShape& s, const LineFacts&) { exchange(s, F::H, F::K); }},
    {"S4A", "S14", keepOwnFields},
    {"T17", "T12", keepOwnFields},
    {"T12", "T13", keepOwnFields},
    {"T7A", "T14", keepOwnFields},
    {"T15", "", keepOwnFields},
    {"T18", "T16", keepOwnFields},
    {"33", "31", keepOwnFields},
    {"6A", "27", [](AsaShape& s, const LineFacts&) { s[F::J] = 0; }},
    {"T3A", "", [](AsaShape& s, const LineFacts& facts) {
        if (facts.choices.keepT3Types) return;
        // Without translateT3A the type stays T3A although its fields are folded.
        foldT3(s);
        if (facts.choices.translateT3A) { s.asaType = "T3"; circumferenceIntoC(s); }
    }},
    {"T3B", "", [](AsaShape& s, const LineFacts& facts) {
        if (facts.choices.keepT3Types) return;
        s.asaType = "T3";
        foldT3(s);
    }},
    {"T3G", "T3", [](AsaShape& s, const LineFacts&) { foldT3(s); }},
    {"T3H", "T3", [](AsaShape& s, const LineFacts&) { foldT3(s); }},
    {"T3", "", [](AsaShape& s, const LineFacts& facts) {
        if (facts.choices.keepT3Types) return;
        if (s[F::G] == 0) moveOver(s, F::G, F::K);
        s[F::K] = 0;
        circumferenceIntoC(s);
    }},
};
// clang-format on

/// The types that carry the bend radius R where others carry F.
bool carriesRadius(std::string_view programType) {
    return sameAsAny(programType, {"9", "10", "11", "13", "T3"});
}

/// A type-37 arc is written as the type-9 arc of the same bar: its O follows from the chord.
void arcAsTypeNine(BarlineRecord& line, Units units, const Shop& shop) {
    // The calculation runs on a copy, so the caller's line gets back just the type and O; its own
    // H and B stay.
    BarlineRecord copy = line;
    copy.typ = "9";
    copy.dim[Dim::H] = narrowToInt32(std::int64_t{line.dim[Dim::O]} - line.dim[Dim::H]);
    copy.dim[Dim::B] = 0;
    copy.dim[Dim::O] = 0;
    const ComputeResult computed = computeBarLineLengths(copy, units, shop);
    line.typ = "9";
    line.dim[Dim::O] = computed.line.dim[Dim::O];
}

} // namespace

AsaShape asaTranslateBendType(BarlineRecord& line, T3Choices choices, Units units, const Shop& shop) {
    AsaShape shape;
    shape.programType = upperCase(trimNulls(line.typ));
    // This has to come before the dimensions are copied, so that field O receives the newly
    // computed value.
    if (shape.programType == "37") {
        arcAsTypeNine(line, units, shop);
        shape.programType = "9";
    }
    shape.asaType = shape.programType;

    const Dimensions& dim = line.dim;
    const std::pair<AsaField, Dim> defaults[] = {{F::A, Dim::A}, {F::B, Dim::B}, {F::C, Dim::C}, {F::D, Dim::D},
                                                 {F::E, Dim::E}, {F::G, Dim::G}, {F::J, Dim::J}, {F::O, Dim::O},
                                                 {F::H, Dim::H}, {F::K, Dim::K}};
    for (const auto& [field, letter] : defaults) shape[field] = dim[letter];
    // R stands in when F is zero and R positive: F 0 and R 24 give 24, F 30 and R 24 give 30. For
    // the types that carry a radius, R is taken even over a filled F.
    const bool ownF = (dim[Dim::F] != 0 || dim[Dim::R] <= 0) && !carriesRadius(shape.programType);
    shape[F::F] = ownF ? dim[Dim::F] : dim[Dim::R];

    const LineFacts facts{line, choices, units};
    for (const TypeRow& row : typeRows) {
        // The comparison uses the program type, not the translated one, and the search ends at the
        // first match. T17 therefore becomes T12 and does not go on to T13 through the T12 row.
        if (row.programType != shape.programType) continue;
        if (!row.asaType.empty()) shape.asaType = row.asaType;
        row.rule(shape, facts);
        break;
    }
    return shape;
}

} // namespace torvik
