/*
 * Works out which dimension letters a bend type has, and answers the questions that follow from
 * that. Control runs through bendTypeLetters, which cuts the code to three characters, lets a
 * custom type of the shop speak first and otherwise asks builtInLetters. That one tries the named
 * table, then the special cases that depend on settings, then the table by number, and falls back
 * on the full letter order. The use test and the step to the next dimension both start from the
 * resulting string, so a change in a table reaches them as well. Nothing is cached: each call
 * looks the type up again with the settings of that moment.
 */
#include "bends/letters/letters.h"

#include "bends/catalogue/bend_types.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

// One set of letters shared by several codes, which are listed with a space between them. The
// string is handed out as it stands, so its order counts: 12A gives J before H, while S20 gives H
// and K without a J.
struct LetterRow {
    std::string_view letters;
    CodeList codes;
};

// clang-format off
constexpr LetterRow namedTypes[] = {
    {"A",            "CB DAB DB DPB DT DTB DTF DTT LK9 LKX LKY LKZ NC NCB NLT U UA UP"},
    {"C",            "C"},
    {"D",            "D DA DP"},
    {"AB",           "112 555 A AA AP DTH N UX"},
    {"AG",           "G GP GT"},
    {"BC",           "E W"},
    {"HO",           "S11"},
    {"ABC",          "CX"},
    {"ABG",          "2A 2B M MT T9 T9A T17"},
    {"ABJ",          "111"},
    {"BCD",          "S10"},
    {"OHK",          "T42"},
    {"ABCD",         "2D 2E 12B 20A SP SR T27 T99"},
    {"ABCG",         "T32"},
    {"ABCO",         "DTS S19"},
    {"ABGJ",         "1A 1B T5"},
    {"ABHK",         "OL"},
    {"AGOK",         "T3A T3B T3G T3H"},
    {"AGHO",         "T15"},
    {"BCDE",         "43 72"},
    {"BCDH",         "44"},
    {"BHOR",         "9A"},
    {"CDHK",         "RL RR RT"},
    {"ABCDE",        "72B"},
    {"ABCDG",        "S4 S5 S6"},
    {"ABCDR",        "49"},
    {"ABCEJ",        "T5A"},
    {"ACGHK",        "T3C T3D T3E T3J"},
    {"BCDEF",        "26A 42 45"},
    {"BCDHK",        "36A P"},
    {"CDEHK",        "RLX"},
    {"ABCDEF",       "72C HJ S5A SPS"},
    {"ABCDEG",       "41 B5 T2 T6 T10 T21 T28 T54"},
    {"ABCDEJ",       "47"},
    {"ABCDGJ",       "S7A S7B T5B"},
    {"ABCDGH",       "S1 S2 S2A S3"},
    {"ABCDGK",       "T24"},
    {"ABCDGR",       "T60"},
    {"ABCDHK",       "83 S23"},
    {"ABCDRO",       "40"},
    {"ABCGJH",       "24A"},
    {"ABCGHK",       "T3M"},
    {"ABCOHK",       "12C"},
    {"ABCHKR",       "10C"},
    {"ABGHOR",       "9B 9E 9G 9H 9L"},
    {"ACDEGJ",       "26C"},
    {"ACDGHK",       "S9J T3N"},
    {"ACDHKJ",       "T29"},
    {"ACGHKO",       "T3F"},
    {"BCDEFG",       "75"},
    {"BCDEFK",       "71"},
    {"BCDEHK",       "74 74A 74B"},
    {"BCDOHR",       "81"},
    {"BCEFHK",       "GU"},
    {"ABCDEFG",      "45A B4 B7 B8 B9 T1A T1B T30 T31 T33"},
    {"ABCDEGJ",      "B14 S9R"},
    {"ABCDEGH",      "T1"},
    {"ABCDEGK",      "ST"},
    {"ABCDEGR",      "T36 T59"},
    {"ABCDEHK",      "H12 H13 H14 S2D S32"},
    {"ABCDGJH",      "S7 S8 S9"},
    {"ABCDGHK",      "S2B S3B S9A S9D S9F S9K S9L S9M S9Q S20 S21 T12 T13 T22 T23 T25"},
    {"ABCDJHK",      "12A"},
    {"ABCDHKO",      "RLY"},
    {"ABCDHKR",      "S31"},
    {"ABCGJHK",      "T9B"},
    {"ABCGOHR",      "80"},
    {"ABCGHKO",      "T3K"},
    {"ABGJHKR",      "9C 9D"},
    {"ABGOHKR",      "S12 S16"},
    {"BCDEFGK",      "S4D"},
    {"BCDEFHK",      "26B 48 72A 82 82A S5B"},
    {"BCDEJHK",      "T61"},
    {"BCDEHKO",      "TR1"},
    {"BCDFJHK",      "CU"},
    {"BCDOHKR",      "SP1"},
    {"ABCDEFGJ",     "B6 S4E T20"},
    {"ABCDEFGH",     "39 B11 B16 B19"},
    {"ABCDEFGK",     "B5A"},
    {"ABCDEFJG",     "T34 T55"},
    {"ABCDEFHK",     "S9N T41"},
    {"ABCDEGHK",     "S9B S9S T4 T4A T7 T7B T7C T7G T8 T35"},
    {"ABCDEJHK",     "T51"},
    {"ABCDEOKR",     "13B"},
    {"ABCDEHOR",     "9F"},
    {"ABCDEHKO",     "TR2"},
    {"ABCDFJHK",     "T52"},
    {"ABCDGJHK",     "T56 T66"},
    {"ABCDGOHK",     "6B 6C 6F"},
    {"ABCDGOHR",     "10A 80A"},
    {"ABCDGHKJ",     "T26"},
    {"ABCDGHKO",     "T3L T3P"},
    {"ABCDHKJR",     "S9T S9U"},
    {"ABCDHKRJ",     "48A 48B"},
    {"ABCEFGHK",     "T89 T92"},
    {"ABCGJOHK",     "5B"},
    {"ABCGJHKR",     "74C 74D 74E"},
    {"ABDEGHOR",     "9M"},
    {"ACDEGOHK",     "7A 7B"},
    {"BCDEFGHK",     "36B S5C"},
    {"BCDEJHKR",     "S26"},
    {"BCDEOHKR",     "S33"},
    {"BCDEHKRJ",     "48C"},
    {"BCDGHOKR",     "13A"},
    {"BCDJOHKR",     "S24 S25"},
    {"ABCDEFGJH",    "T19"},
    {"ABCDEFGJK",    "B17"},
    {"ABCDEFGHJ",    "B1 B2"},
    {"ABCDEFGHK",    "B12 S9C T11 T38 T64 T87"},
    {"ABCDEFJHK",    "T48"},
    {"ABCDEFOHK",    "6D 6E"},
    {"ABCDEGJHK",    "H15 H16 S9G T7A T14 T37 T57 T63 T67"},
    {"ABCDEJOKR",    "10B"},
    {"ABCDEJHKR",    "84 T43 T45 T58"},
    {"ABCDEOHKR",    "13C"},
    {"ABCDGJOHK",    "5A 6A"},
    {"ABCDGJHKR",    "S2C"},
    {"ABCJOHKRG",    "T44"},
    {"ACDEGJOHK",    "7C 7D"},
    {"BCDEFJHKR",    "25B"},
    {"BCDEJOHKR",    "S22 S30"},
    {"ABCDEFGJOR",   "S4A S4B S4C"},
    {"ABCDEFGJHK",   "B13"},
    {"ABCDEFGOHK",   "3E 4B 14X 23A T88"},
    {"ABCDEFGHJK",   "B3"},
    {"ABCDEGJHKR",   "S9P S28 S29"},
    {"ABCDEGHKJR",   "T7E T7F"},
    {"ABCDEJOHKR",   "9FX 46B 46C"},
    {"ABCDEKJOHR",   "T62"},
    {"ABCDFJOHKR",   "T46"},
    {"ACDEFGJHKR",   "T40"},
    {"BCDEFJOHKR",   "33A 33B"},
    {"ABCDEFGJOHK",  "3D B2A B15 SPR T18"},
    {"ABCDEFGJHKR",  "B10 S9H T39 T47 T90"},
    {"ABCDEFGOHKR",  "4A"},
    {"ABCDEFGHJOK",  "22A"},
    {"ABCDEFGHKJR",  "S27 T7D"},
    {"ABCDEFJOHKR",  "35A 35B T50"},
    {"ABCDEGJOHKR",  "T53"},
    {"ABCDEFGJOHKR", "2C 4C B18 S9E S34 T91 T93"},
};

// By the number that a code starts with, so that 17B has the letters of 17.
constexpr LetterRow numberedTypes[] = {
    {"ABGJ",        "1 24"},
    {"ABG",         "2 8"},
    {"ABCDEFGJOHK", "3"},
    {"ABCDEFGOHK",  "4 23"},
    {"ABCDGJOHK",   "5"},
    {"ABCDGOHK",    "6 27"},
    {"ACDEGJOHK",   "7"},
    {"BHOR",        "9 37"},
    {"ABCOR",       "10"},
    {"ABCDJOHR",    "11"},
    {"ABCDEJOHK",   "12"},
    {"BCDGJHOKR",   "13"},
    {"ABCDEHOK",    "14"},
    {"ABCDHK",      "16"},
    {"BCD",         "17 20"},
    {"ABCJ",        "18"},
    {"ABCDJHK",     "21"},
    {"ABCDEFGHJOK", "22"},
    {"BCDEFHK",     "25"},
    {"BCDEF",       "26"},
    {"ABCDHJOKR",   "32"},
    {"BCDOHK",      "33"},
    {"BCDFJHK",     "34"},
};
// clang-format on

std::string_view lettersByNumber(const BendCode& code, const Settings& settings) {
    // These numbers have no row in the table below, because a setting of the shop chooses their
    // letters. Suffixed codes with a row of their own, such as 35A, 35B, 36A and 36B, were
    // answered before this point and do not feel these settings.
    switch (code.number()) {
    case 19: return settings.customerStyle101 ? "BCDHOK" : "BCDFHJOK";
    case 35: return settings.alternateBendSet ? "ABCDEJOHKR" : "ABCDEFJOHKR";
    case 36: return settings.type36WithoutA ? "BCHK" : "ABCHK";
    default: break;
    }
    // The rows share no number, so the order of the search does not matter. A suffixed code comes
    // here when it has no named row: 24A has one and gets ABCGJH, while plain 24 takes ABGJ from
    // this table.
    for (const LetterRow& row : numberedTypes) {
        if (code.numberIs(row.codes)) return row.letters;
    }
    // A number without a row, such as 15 or 28, gets the full order. This keeps the result from
    // being empty, and the user can then fill in whichever dimension the bend needs.
    return dimLetterOrder;
}

// The order of the tests is part of the result, since one code can satisfy several of them; each
// test sees just the codes that the ones above it let through.
std::string_view builtInLetters(const BendCode& code, const Settings& settings) {
    // The named rows come first so that a code with an A in it, such as 12A or 26C's neighbour
    // 26A, gets its own letters and not the full order that the test for an A gives below.
    if (const LetterRow* row = findRow(namedTypes, code)) return row->letters;
    // This must stay ahead of the test for an A, which would otherwise give the full order to any
    // of these types that carries that letter.
    if (is37abcType(code)) return "ABGHOR";
    if (code.is("T3")) return settings.typeT3WithoutG ? "OK" : "GOK";
    // Plain 46 is meant here; 46B and 46C have a named row and are already answered.
    if (code.is("46")) return settings.alternateBendSet ? "ABCDGHK" : "BCDEFHK";
    // An A without a named row rules out borrowing the letters of the number: 17A gets the full
    // order, although 17B gets BCD.
    if (isThreeSeriesType(code) || contains(code.text(), 'A')) return dimLetterOrder;
    return lettersByNumber(code, settings);
}

} // namespace

std::string bendTypeLetters(const BendCode& code, const Shop& shop) {
    // The custom types and the built-in tables are both searched by at most three characters, and
    // no code in the named table is longer. T12X, for example, is looked up as T12 and gets
    // ABCDGHK.
    const BendCode stored = safeLeft(code.text(), 3);
    const CustomBendTypeRecord* custom = findCustomType(stored, shop);
    // A custom type with letters wins over a built-in type of the same code. One whose letters are
    // blank does not hide the built-in ones: the search goes on as if it were not there.
    if (custom && !custom->dimLetters.blank()) return custom->dimLetters.trimmed();
    return std::string(builtInLetters(stored, shop.settings));
}

bool bendTypeUsesDim(const BendCode& code, Dim dim, const Shop& shop) {
    return contains(bendTypeLetters(code, shop), letterOf(dim));
}

// Steps through the dimensions by calling it again with the last result until it gives nothing.
// The dimension passed in need not belong to the type, so a caller can also go on from a slot that
// the type skips.
std::optional<Dim> nextDimOfType(const BendCode& code, std::optional<Dim> after, const Shop& shop) {
    const std::string letters = bendTypeLetters(code, shop);
    // The walk follows the slots and not the string, so the J and G in T44's ABCJOHKRG come up at
    // their slots. It finds the nearest later dimension because allDims runs in ascending order.
    for (const Dim dim : allDims) {
        if ((!after || dim > *after) && contains(letters, letterOf(dim))) return dim;
    }
    return std::nullopt;
}

bool lineHasDims(const BarlineRecord& line) {
    // One dimension above 0 is enough; zero and negative values count as empty. The line's bend
    // type is not consulted, so a value in a slot that the type does not use counts too.
    return std::ranges::any_of(allDims, [&](Dim dim) { return line.dim[dim] > 0; });
}

} // namespace torvik
