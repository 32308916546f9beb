/*
 * Finds the standard hook length for one leg of a bend type by first settling the kind of hook and
 * then asking hookLength for its size. The kind comes from a chain of rules that runs from the
 * particular to the general: custom type, end treatment, named type, then the letter and the
 * series. The first rule with an answer holds, so the order of the steps is part of the result.
 * Apart from that, a hooked bar can be rewritten as type 17.
 */
#include "bends/catalogue/standard_hooks.h"

#include "bends/catalogue/bend_types.h"
#include "bends/catalogue/hook_lengths.h"
#include "core/numbers/whole_numbers.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace torvik {
namespace {

using enum HookKind;

// Each letter in a row stands for itself: "AG" gives the same hook to leg A and to leg G.
struct HookRow {
    CodeList codes;
    std::string_view letters;
    HookKind kind;
};

// Lets a row speak for whatever letter the rows above it left open.
constexpr std::string_view everyLetter = "ABCDEFGJOHKR";

constexpr HookRow endTreatmentHooks[] = {
    {"G GT GP N 111", "A", Hook180},
    {"TR2 RLY 112", "A", Hook90},
};

// Types that have the hooks of their rows and no others.
constexpr HookRow namedTypeHooks[] = {
    {"SPS", "EF", Tie135},
    {"T89 T92 T9B B12 B7 B8 B9 B10", "A", Tie135},
    {"S28 T56 T57 T7E B4 B5 B13 B19", "AG", Tie135},
    {"B11 B16", "AH", Tie135},
    {"B1 B2 B3", "AJ", Tie135},
    {"T66 T67 T7F 9G 9H T63 B5A", "AG", Tie90},
    {"T47 S7A S7B", "G", Tie90},
    {"B12", "K", Tie90},
    {"B2A", "AO", Tie90},
    {"B6", "AJ", Tie90},
    {"T46 T47 T50 T51 T52 T58 H16 S7A S7B", "A", Hook180},
    {"H15 T9B", "G", Hook180},
    {"S29", "AG", Hook180},
    {"B17", "AJ", Hook180},
    {"H15 H16 T56 T57 T58 T66 T67 T9B S7A S7B", "J", Hook180J},
    {"B17", "K", Hook180J},
    {"H14 H15", "A", Hook90},
    {"H16", "G", Hook90},
    {"9B 9E 9L 10A", "AG", Hook90},
    {"9M", "DE", Hook90},
    {"S9H", everyLetter, None},
};

// Departures from the rule of a series. The first row that names the code and the letter holds.
constexpr HookRow seriesExceptions[] = {
    {"3E", "A", Hook90},
    {"36B 1A 1B", "G", Hook90},
    {"3C 3D 3F 37A T34 T36 T60", "AG", Tie90},
    {"37C S2D S9R T3G T25", "A", Tie90},
    {"37B T35 T54 T55 T59", "AG", Tie135},
    {"37C", "G", Tie135},
    {"S2D", "E", Tie135},
    {"T90", "A", Tie135},
    {"S9R", "G", Hook180},
    {"T3H", "AG", Hook180},
    {"T23 T24", "A", Hook180},
    {"3E 37A 37B 37C S2D S9R T90", everyLetter, None},
    {"S9D S9E S9F S9J S9K S9M S9P S9Q", everyLetter, Tie90},
    {"S9B S9L S9S", everyLetter, Tie135},
    {"T37", everyLetter, Hook180},
};

// An empty result means that no row covers the leg, while None is an answer: the leg has no hook.
// Since the first match holds, S9R gets Tie90 on A and Hook180 on G, and None on other letters
// from a later row. Moving that later row up would hide the first two.
template <std::size_t Count>
std::optional<HookKind> hookInTable(const HookRow (&table)[Count], const BendCode& code, Dim letter) {
    for (const HookRow& row : table) {
        if (row.letters.find(letterOf(letter)) != std::string_view::npos && code.is(row.codes)) return row.kind;
    }
    return std::nullopt;
}

bool isOneOf(int number, std::initializer_list<int> numbers) {
    return std::ranges::find(numbers, number) != numbers.end();
}

/// A custom type names up to two hooks, each as a letter and an angle ("A90").
std::optional<HookKind> customHook(const CustomBendTypeRecord& custom, const BendCode& code, Dim letter) {
    // The first letter of the code decides what an angle of 90 means: a tie hook for S and T
    // types, a plain one for others.
    const bool isTie = code.text().starts_with('S') || code.text().starts_with('T');
    for (const auto& spec : custom.hookSpecs) {
        const std::string text = trimUpper(spec);
        if (!text.starts_with(letterOf(letter))) continue;
        const int angle = leadingWholeNumber(text.substr(1));
        if (angle == 90) return isTie ? Tie90 : Hook90;
        if (angle == 135) return Tie135;
        // An angle other than 90, 135 or 180 settles the leg as None. Only a leg that no entry
        // names returns empty and lets hookKind go on.
        return angle == 180 ? Hook180 : None;
    }
    return std::nullopt;
}

// Numbers outside both lists take Tie135.
HookKind stirrupHook(int number) {
    if (isOneOf(number, {7, 8, 9, 13})) return Hook180;
    return isOneOf(number, {4, 5, 6, 12}) ? Tie90 : Tie135;
}

HookKind tieHook(const BendCode& code, Dim letter) {
    const int number = code.numberInSeries('T');
    // Must come before the list below, which also holds 5: a T5 has Hook180 on A but Tie90 on G.
    if (letter == Dim::A && number == 5) return Hook180;
    // For some numbers the two ends differ: T6 and T8 are square on A only, T9 on G only.
    const bool squareHook = isOneOf(number, {2, 4, 5, 7, 10, 11, 12, 18}) ||
                            (letter == Dim::A && isOneOf(number, {6, 8})) || (letter == Dim::G && number == 9);
    if (!squareHook) return Tie135;
    return code.is("T9A") ? Hook180 : Tie90;
}

HookKind seriesHook(const BendCode& code, Dim letter) {
    // The exceptions come first because they name codes that the series rules below would answer
    // differently: T37 is Hook180 here but would be Tie135 by its series.
    if (const auto kind = hookInTable(seriesExceptions, is37abcType(code) ? code.upper() : code, letter)) return *kind;
    if (code.text().starts_with('S')) return stirrupHook(code.numberInSeries('S'));
    if (code.text().starts_with('T')) return tieHook(code, letter);
    if (code.number() == 41) return Tie135;
    // Numbered types outside the list get Hook180, so type 2 has Hook90 and type 1 Hook180.
    return code.numberIs("2 4 6 8 16 23 27 35") ? Hook90 : Hook180;
}

HookKind hookKind(Dim letter, const BendCode& code, const Shop& shop) {
    const CustomBendTypeRecord* custom = findCustomType(code, shop);
    // Legs that the custom type does not name go on through the fixed rules below, but never reach
    // the series rule at the end.
    if (const auto kind = custom ? customHook(*custom, code, letter) : std::nullopt) return *kind;
    if (isSpecialTypeCode(code)) return hookInTable(endTreatmentHooks, code, letter).value_or(None);
    if (code.is("46B 46C T53")) return None;

    const BendCode upper = code.upper();
    // The first lookup asks for the code alone, the second for code and letter. A named type is
    // thereby closed: B4 has hooks on A and G, and its H gets None instead of the general
    // Hook135H.
    if (findRow(namedTypeHooks, upper)) return hookInTable(namedTypeHooks, upper, letter).value_or(None);
    if (upper.is("T45") && (letter == Dim::A || letter == Dim::G)) return Tie90;

    // From here on, H and J stand for measures of a hook, its height and its width, so they are
    // settled before the series is asked.
    if (letter == Dim::H) return Hook135H;
    if (letter == Dim::J) return code.is("7C 7D 35B") ? None : Hook180J;
    return custom ? None : seriesHook(code, letter);
}

} // namespace

// A leg without a hook is not caught here: None is passed on, and hookLength supplies the zero.
Length standardHookDim(Dim letter, const BendCode& code, int size, bool variant, Units units, const Shop& shop) {
    return hookLength(hookKind(letter, code, shop), size, variant, units, shop);
}

// The order of the moves matters: B must reach C before A overwrites it. With A 6, B 40 and G 8,
// the result is B 6, C 40 and D 8, with A and G at 0. Earlier values in C and D are lost, and the
// other dimensions stay as they were.
void makeLineType17(BarlineRecord& line) {
    using enum Dim;
    line.typ = "17";
    line.dim[D] = std::exchange(line.dim[G], 0);
    line.dim[C] = line.dim[B];
    line.dim[B] = std::exchange(line.dim[A], 0);
}

} // namespace torvik
