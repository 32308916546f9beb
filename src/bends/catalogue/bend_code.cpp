/*
 * Decides which bend-type codes are known and to which families they belong, by looking them up in
 * blank-separated lists. A code is trimmed and given its hash bit once, when it is made; each
 * lookup first tests that bit against the list's bits and searches the text only when they meet.
 * Some questions compare the code exactly and others ignore its case, so the choice between `is`
 * and `isAnyCase` is part of each rule.
 */
#include "bends/catalogue/bend_code.h"

#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

// Known by name. The numbers of `isNumberedType` are known however they are written.
constexpr CodeList namedTypes =
    "39 40 49 74 75 80 81 82 83 84 111 112 555 "
    "1A 1B 2A 2B 2D 2E 4B 4C 5A 5B 6A 6B 6C 6D 6E 6F 7A 7B 7C 7D 9A 9B 9C 9D 9E 9F 9FX 9G 9H 9L 9M 12A 12B 12C "
    "13A 13B 13C 14X 20A 22A 24A 25B 26A 26B 26C 33A 33B 35A 35B 36A 36B 45A 46B 46C 48A 48B 48C 72A 72B 72C 74A "
    "74B 74C 74D 74E 80A 82A "
    "B1 B2 B2A B3 B4 B5 B5A B6 B7 B8 B9 B10 B11 B12 B13 B14 B15 B16 B17 B18 B19 "
    "H12 H13 H14 H15 H16 "
    "S1 S2 S2A S2B S2C S2D S3 S3B S4 S4A S4B S4C S4D S4E S5 S5A S5B S5C S6 S7 S7A S7B S8 S9 S9A S9B S9C S9D S9E "
    "S9F S9G S9H S9J S9K S9L S9M S9N S9P S9Q S9R S9S S9T S9U S10 S11 S12 S16 S19 S20 S21 S22 S23 S24 S25 S26 S27 "
    "S28 S29 S30 S31 S32 S34 "
    "T1 T1A T1B T2 T3 T3A T3B T3C T3D T3E T3F T3G T3H T3J T3K T3L T3M T3N T3P T4 T4A T5 T5A T5B T6 T7 T7A T7B T7C "
    "T7D T7E T7F T7G T8 T9 T9A T9B T10 T11 T12 T13 T14 T15 T17 T18 T19 T20 T21 T22 T23 T24 T25 T26 T27 T28 T29 "
    "T31 T32 T33 T34 T35 T36 T37 T38 T39 T40 T42 T43 T44 T45 T46 T47 T48 T50 T51 T52 T53 T54 T55 T56 T57 T58 T59 "
    "T60 T61 T62 T63 T66 T67 T87 T88 T89 T90 T91 T92 T93 T99 "
    "CU CX GU HJ LK9 LKX LKY LKZ OL SP SPR SPS SR ST UX";

// `findRow` reads the member `codes`, so a table searched with it needs that name.
struct SpecialType {
    CodeList codes;
    std::string_view label;
};

// The last row has an empty label: its codes count as special types, but there is nothing to print
// for them.
constexpr SpecialType specialTypes[] = {
    {"TR1 TR2", "THREADED"},
    {"DTS", "TERM EE"},
    {"DTT MT", "TERMINATOR BOTH ENDS"},
    {"DT DTB DTH RT GT DTF", "TERMINATOR"},
    {"DA UA AA", "STANDARD COUPLER"},
    {"UP AP DP DPB GP", "POSITION COUPLER"},
    {"NC NCB", "NATIONAL COARSE THREAD"},
    {"NLT", "NATIONAL COARSE 1 END ONLY"},
    {"LKY", "TERMINATOR TO LK"},
    {"LKZ", "TERMINATOR TO LK9"},
    {"RLX RLY", "SA FEMALE"},
    {"C A D E G U M N P W RL RR CB DAB DB 555 LK9 LKX 111 112", ""},
};

// The two groups overlap: 6A, 46B and 46C stand in both, so a true answer for one group does not
// rule out the other.
constexpr CodeList angleEntryGroupOne =
    "3 3A 3B 3C 3D 3E 3F 4 4A 4B 5 5A 5B 6 6A 6B 6C 6D 6E 6F 7 7A 7B 7C 7D 10C 12 12A 12C 15 16 19 21 25B 26B 27 "
    "33 33A 33B 34 35 35A 35B 36 36A 36B 46 46B 46C 48A 48B 48C 72A 74C 74D 74E H12 H13 H14 H15 H16 P RL RLX RLY "
    "RR RT S2B S2C S2D S3B S5B S5C S9A S9B S9D S9E S9F S9G S9H S9J S9K S9L S9M S9N S9P S9Q S9S S9T S9U S22 S23 "
    "S24 S25 S26 S27 S28 S29 S30 S31 S32 T3C T3D T3E T3F T3J T3K T3L T3M T3N T3P T7 T7A T7B T7C T7D T7E T7F T7G "
    "T8 T9B T11 T12 T13 T14 T25 T26 T29 T35 T37 T38 T39 T40 T41 T43 T44 T45 T46 T47 T48 T50 T51 T52 T53 T56 T57 "
    "T58 T61 T62 T63 T64 T66 T67 T87 T89 T90 T91 T92 T93 TR1 TR2";

constexpr CodeList angleEntryGroupTwo = "14 22 22A 23 23A 6A T24 83 82A 48 37 37A 37B 37C 4C 46B 46C 82 S34";

// Finds whole codes only. Looking for "T4" in "T43 T4", the hit at 0 is refused because a 3
// follows it, and the search goes on to the hit at 4, which ends the list.
bool listHolds(std::string_view list, std::string_view word) {
    // An empty word would be found anywhere, and a word with a blank, such as "T43 T45", could
    // match across two neighbouring codes.
    if (word.empty() || word.find(' ') != std::string_view::npos) return false;
    for (auto start = list.find(word); start != std::string_view::npos; start = list.find(word, start + 1)) {
        const auto end = start + word.size();
        if ((start == 0 || list[start - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
    }
    return false;
}

/// Read by hand: a general number reader would take the E of "6E1" for an exponent.
int leadingDigits(std::string_view text) {
    // Nine digits give at most 999999999, which fits an int; further digits are ignored.
    constexpr std::size_t mostDigits = 9;
    int number = 0;
    for (const char digit : text.substr(0, mostDigits)) {
        if (!isDigit(digit)) break;
        number = number * 10 + (digit - '0');
    }
    return number;
}

/// "3", "03" and "3.0" are all type 3.
bool isNumberedType(const BendCode& code) {
    // Letters and minus signs are shut out first, so "6E1" and "-3" never reach the numeric test.
    if (code.text().find_first_not_of("0123456789.+") != std::string::npos || !isNumericText(code.text())) return false;
    const int number = leadingWholeNumber(code.text());
    const auto within = [number](int first, int last) { return number >= first && number <= last; };
    // Numbers between these ranges, such as 39 or 74, are known only through `namedTypes`, and so
    // only as spelled there: "39" is known, "039" is not.
    return within(1, 27) || within(32, 37) || within(41, 48) || within(71, 72);
}

} // namespace

// The only place that sets the text, and the bit must be set with it: `is` trusts the bit, and a
// stale one would make it miss codes that the list holds.
void BendCode::assign(std::string_view typ) {
    text_ = trimNulls(typ);
    bit_ = codeBit(text_);
}

// Goes through the constructor, so the copy gets the bit of its upper-case text.
BendCode BendCode::upper() const {
    return upperCase(text_);
}

int BendCode::number() const {
    return leadingDigits(text_);
}

int BendCode::numberInSeries(char series) const {
    // The case of `series` counts: "s9" gives 0 for 'S'. The rest is trimmed again, so "S 9" still
    // gives 9.
    return text_.starts_with(series) ? leadingDigits(trimNulls(std::string_view(text_).substr(1))) : 0;
}

bool BendCode::is(const CodeList& codes) const {
    // Different codes can share one of the 64 bits, so a match of bits proves nothing yet and the
    // text decides.
    return codes.mayHold(bit_) && listHolds(codes, text_);
}

bool BendCode::isAnyCase(const CodeList& codes) const {
    // Saves making an upper-case copy of a code that has no lower-case letters.
    const bool upperAlready = std::ranges::all_of(text_, [](char c) { return upperCase(c) == c; });
    return upperAlready ? is(codes) : upper().is(codes);
}

bool BendCode::numberIs(const CodeList& numbers) const {
    // Writing the number out again drops leading zeros: "03A" is looked up as "3". A code that
    // starts with no digit is looked up as "0".
    const std::string written = std::to_string(number());
    return numbers.mayHold(codeBit(written)) && listHolds(numbers, written);
}

bool isSpecialTypeCode(const BendCode& code) {
    return findRow(specialTypes, code) != nullptr;
}

std::string_view specialTypeLabel(const BendCode& code) {
    const SpecialType* special = findRow(specialTypes, code);
    return special ? special->label : "";
}

bool isThreeSeriesType(const BendCode& code) {
    return code.isAnyCase("3A 3B 3C 3F 15 3D");
}

bool isS4abcType(const BendCode& code) {
    return code.isAnyCase("S4A S4B S4C");
}

bool is37abcType(const BendCode& code) {
    return code.isAnyCase("37A 37B 37C");
}

bool isArc37Type(const BendCode& code) {
    return code.isAnyCase("37 9A");
}

bool isRoundSpiralType(const BendCode& code) {
    // Compared exactly, unlike the families above: "sp" is no round spiral here.
    return code.is("SP SPS T99");
}

bool bendTypeGroupOne(const BendCode& code) {
    return code.isAnyCase(angleEntryGroupOne);
}

bool bendTypeGroupTwo(const BendCode& code) {
    return code.isAnyCase(angleEntryGroupTwo);
}

bool isBuiltInBendType(const BendCode& code) {
    // The truss types 3A to 3F of that family are not in `namedTypes`, so they are known through
    // their own test, which also takes "3a"; a code such as "1a" is not known.
    return isNumberedType(code) || code.is(namedTypes) || isThreeSeriesType(code) || isSpecialTypeCode(code);
}

} // namespace torvik
