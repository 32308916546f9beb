/*
 * Pins down how typed and stored arithmetic is evaluated, and how quantities are read from it.
 * Formulas may name the dimensions of a bar, and a part that cannot be worked out counts as 0
 * while the rest still gives a value. Quantities go through the same kind of text but end as whole
 * numbers below 100000, or are refused.
 */
#include "core/numbers/formula.h"

#include "core/numbers/quantity_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace torvik {
namespace {

TEST(Formula, GivesTheValuesThatStoredFormulasRelyOn) {
    const Dimensions dims{{Dim::A, 10}, {Dim::B, 3}, {Dim::E, 2}};
    // The operator > takes the larger side and binds more loosely than + and -: "0>B-A+9" is the
    // larger of 0 and 2, not 0 + 9. A quotient keeps five decimals, so 10/3X3 is 3.33333 x 3.
    // Dividing by zero gives 0, a missing parenthesis is tolerated, and 2(3) stays 23 rather than
    // 6, because stored formulas depend on these values.
    const std::pair<const char*, double> cases[] = {
        {"a + b*2", 16},  {"(A+B)*2", 26},     {"((A-B)X(E+1))/2", 10.5},
        {"A*B/4", 7.5},   {"10/3X3", 9.99999}, {"(10/3)X3", 9.99999},
        {"8/0", 0},       {"2+3>4", 5},        {"2>3+1", 4},
        {"0>B-A", 0},     {"0>B-A+9", 2},      {"B-A>B-5", -2},
        {"-2X3", -6},     {"1-2X3", -5},       {"5--3", 8},
        {"5X-3", -3},     {"SQRT(16)+1", 5},   {"SQRT16+1", 5},
        {"2SQRT9", 3},    {"COS0", 1},         {"ARCTAN1", 0.785398163397},
        {"ARCCOS(2)", 0}, {"PIX2", 6.28318},   {"(2+3", 5},
        {"2+3)", 5},      {"2(3)", 23},        {"1,000+1", 1001},
        {"", 0},          {"ARCFOO1+2", 2},
    };
    for (const auto& [formula, value] : cases) EXPECT_DOUBLE_EQ(evaluateFormula(formula, dims), value) << formula;
}

TEST(Formula, TellsWhatWentWrong) {
    EXPECT_TRUE(workOutFormula("SQRT(1-5)").negativeRoot);
    EXPECT_TRUE(workOutFormula("ARCFOO1").failed);
    const std::string huge(200, '9');
    // Each factor fits a double, but their product of about 1e400 does not. It counts as 0, which
    // leaves the 1 that was added.
    const FormulaResult overflow = workOutFormula(huge + "X" + huge + "+1");
    EXPECT_TRUE(overflow.failed);
    EXPECT_EQ(overflow.value, 1);
}

TEST(Formula, EndsOnAnyInput) {
    const char* const tokens[] = {"(", ")", "-", "+", ">", "X", "/", "ARC", "SIN", "SQRT", "TAN", "A", "9", ".", "Z"};
    // The fixed seed makes a failing or hanging formula come back on the next run.
    std::minstd_rand random(1);
    for (int round = 0; round < 5000; ++round) {
        std::string formula;
        for (auto left = random() % 12; left > 0; --left) formula += tokens[random() % std::size(tokens)];
        EXPECT_TRUE(std::isfinite(evaluateFormula(formula, {{Dim::A, -7}}))) << formula;
    }
}

// Text with dimension letters is not a formula of numbers, and neither is a plain number: it takes
// an operator or a root applied to numbers.
TEST(Formula, OfNumbersIsToldFromOtherText) {
    for (const char* text : {"3X4+2", "12/4", " sqrt16", "1.5*2.5"}) EXPECT_TRUE(isFormulaText(text)) << text;
    for (const char* text : {"12", "1.5", "A+B", "ARCSIN(1)", "X", ""}) EXPECT_FALSE(isFormulaText(text)) << text;
}

// The product is rounded, not its factors: 2.5x3 is 7.5 and becomes 8. An unreadable second factor
// is ignored, and zero or less gives an empty text without counting as refused. The limit applies
// to the leading number even when words follow it.
TEST(Quantity, IsANumberOrAProductBelowTheLimit) {
    const std::pair<const char*, const char*> cases[] = {{"12", "12 "},   {"12x4", "48 "}, {"12*4", "48 "},
                                                         {"2.5x3", "8 "}, {"12xa", "12 "}, {"99999", "99999 "},
                                                         {"0", ""},       {"-3", ""}};
    for (const auto& [typed, text] : cases) EXPECT_EQ(parseQuantity(typed).text, text) << typed;
    for (const char* typed : {"100000", "99999x99999", "200000 bars"})
        EXPECT_TRUE(parseQuantity(typed).refused) << typed;
}

// The second argument raises only a division: 84/2 goes from 42 to 43 with 0.5, while 3X4 stays 12
// even with 1.
TEST(Quantity, AsAFormulaIsRoundedUp) {
    EXPECT_EQ(parseQuantityShape("84/2", 0).value, 42);
    EXPECT_EQ(parseQuantityShape("84/2", 0.5).value, 43);
    EXPECT_EQ(parseQuantityShape("10/3", 0).value, 4);
    EXPECT_EQ(parseQuantityShape("3X4", 1).value, 12);
    EXPECT_EQ(parseQuantityShape("abc/", 1).value, 0);
    EXPECT_TRUE(parseQuantityShape("1000X100", 0).refused);
}

} // namespace
} // namespace torvik
