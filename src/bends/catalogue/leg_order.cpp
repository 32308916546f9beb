/*
 * Finds the dimension letters that form a bend type's legs and returns them as an ordered list.
 * The letters of a custom type win over everything built in. Without one, the tables are tried
 * from the whole code to its leading number to its series, and a code that matches nothing gets an
 * empty list.
 */
#include "bends/catalogue/leg_order.h"

#include "bends/catalogue/bend_types.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

struct LegOrderRow {
    CodeList codes;
    std::string_view legs; ///< "-" is a place without a letter
};

// A row with an empty order is still a match and ends the search. Without the first row, 4A would
// take ABCDEFG from its number 4 and T3 would take ABCDEG from its series.
constexpr LegOrderRow namedOrders[] = {
    {"4A T3 T3A T3B T3C T3D T3E T3F T3G T3H T3J", ""},
    {"T47 T11 T99 T18 4B T1A T1B 14X B4 T33 45A S9C S4B S4C B7 B8 B9 T38 T39 3E S34 T64", "ABCDEFG"},
    {"T41 72C", "ABCDEF"},
    {"T35 T37 B5 S9B S9G S9R S28 S29 S9P S9S T57 T67 T28 B14 T63", "ABCDEG"},
    {"14 72B T43 T45 T51 TR2 S32 T58 T50", "ABCDE"},
    {"S4A 3A 3B 3C 3F 3D", "ABCDFG"},
    {"T5B T3L T3P T56 T66 T22 T23 T24 T25 T12 T13 S9A S5B S9N S9D S9K S9L S9F S2D S20 S21 S9M S9H S3B "
     "S2B S2C S9Q",
     "ABCDG"},
    {"T46 T52 83 S23", "ABCD"},
    {"T5A", "ABCE"},
    {"T3K T3M 5B 74C 74D 74E T9B 24A T32", "ABCG"},
    {"T44", "ABCO"},
    {"T5 T9 T9A 2D 2E", "ABG"},
    {"T40", "ACDEFG"},
    {"26C", "ACDEG"},
    {"S9J T3N", "ACDG"},
    {"T29", "ACD"},
    {"S5C 36B", "BCDEFG"},
    {"T53", "BCDEG"},
    {"33A 33B", "BCDEF"},
    {"S26 TR1 74 74A 74B S22 S30", "BCDE"},
    {"82 82A 72A", "BCDF-"},
    {"S24 S25", "BCD"},
    {"35A 35B", "ABCDEJ"},
    {"B17", "ABCDEJ--"},
    {"B6", "ABCDEFGJ"},
    {"S9E", "ABCDEFGJR"},
    {"B11 B16 B19", "ABCDEFGH"},
    {"B12", "ABCDEFGHK"},
    {"B1 B2", "ABCDEFGHJK"},
    {"B3 B13", "ABCDEFGHKJ"},
    {"B10", "ABCDEFGHKJR"},
    {"B15", "ABCDEFGJOHK"},
    {"B18", "ABCDEFGJOHKR"},
    {"B5A", "AKBCDEFG"},
    {"B2A", "AKBCDEFGHJO"},
    {"T93", "ABEGHOK"},
};

// By the number that the code starts with.
constexpr LegOrderRow numberedOrders[] = {
    {"3 4 22 23 25 26 35 75", "ABCDEFG"},
    {"7", "ACDEG"},
    {"42 43 44 45 46", "BCDEF"},
    {"1 2 8 24", "ABG"},
    {"5 6 10 11 12 13 16 17 18 19 20 21 27 33 34 36", "ABCDG"},
};

// A named row overrides the row of its number: 26C gives ACDEG, while 26 gives ABCDEFG.
std::string_view builtInOrder(const BendCode& code) {
    if (const LegOrderRow* row = findRow(namedOrders, code)) return row->legs;
    if (const LegOrderRow* row = findRow(numberedOrders, std::to_string(code.number()))) return row->legs;

    // A T or S code that no row names has legs only with a number from 1 to 10.
    const auto isCommon = [&](char series) {
        const int number = code.numberInSeries(series);
        return number >= 1 && number <= 10;
    };
    if (isCommon('T')) return "ABCDEG";
    return isCommon('S') ? "ABCDG" : "";
}

/// The letters of a custom type without those that measure offsets and radii.
std::string customOrder(const CustomBendTypeRecord& custom) {
    // Upper case comes first because the filter below knows only capitals: "abkc" becomes ABC.
    std::string letters = trimUpper(custom.dimLetters);
    std::erase_if(letters,
                  [](char letter) { return std::string_view("JOHKR").find(letter) != std::string_view::npos; });
    return letters;
}

} // namespace

std::vector<std::optional<Dim>> legOrder(const BendCode& code, const Shop& shop) {
    const CustomBendTypeRecord* custom = findCustomType(code, shop);
    std::vector<std::optional<Dim>> legs;
    // Both branches must be strings, since customOrder returns a new one; the loop keeps that
    // temporary alive until it ends.
    for (const char letter : custom ? customOrder(*custom) : std::string(builtInOrder(code))) {
        legs.push_back(dimOfLetter(letter));
    }
    return legs;
}

} // namespace torvik
