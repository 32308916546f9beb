/*
 * Works out formulas that mix arithmetic with bar lengths. The text is cut into tokens from the
 * left, each length token is replaced by its whole number in the job's unit, and the resulting
 * arithmetic goes to workOutFormula. Formulas typed for one use first pass through bracketTerms,
 * then take the same path with L1 to L8 all zero. Failure at any stage comes out as 0.
 */
#include "bends/entry/macro_formula.h"

#include <algorithm>

#include "core/lengths/laps.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/formula.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

constexpr std::string_view arithmeticWords[] = {"ARCSIN", "ARCCOS", "ARCTAN", "SQRT", "SIN", "COS", "TAN", "PI"};
constexpr std::string_view lengthWords[] = {"S90", "S135", "S180", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
constexpr std::string_view operators = "+-X*/>()";

/// A piece of a formula: either arithmetic, which passes through, or something that stands for a length.
struct Token {
    std::string_view text; ///< Empty where the formula cannot be read.
    bool isLength = false;
};

// Expects text that is not empty, upper-cased and without blanks. A bracket that is never closed,
// or a character that starts no known piece, gives an empty token, on which the evaluator stops.
Token firstToken(std::string_view formula) {
    if (formula.starts_with('[')) {
        const std::size_t close = formula.find(']');
        return close == std::string_view::npos ? Token{} : Token{formula.substr(0, close + 1), true};
    }
    for (const std::string_view word : arithmeticWords) {
        if (formula.starts_with(word)) return {word};
    }
    // L12 matches as L1 with 2 left over, which the evaluator then refuses.
    for (const std::string_view word : lengthWords) {
        if (formula.starts_with(word)) return {word, true};
    }
    if (contains(operators, formula.front())) return {formula.substr(0, 1)};
    // Figures directly followed by D form one length token, 48D; without the D they are a bare
    // factor such as 1.33.
    const std::string_view number = formula.substr(0, formula.find_first_not_of("0123456789."));
    const bool diameters = !number.empty() && formula.substr(number.size()).starts_with('D');
    return {formula.substr(0, number.size() + (diameters ? 1 : 0)), diameters};
}

bool isPlainLength(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789.-") == std::string_view::npos &&
           std::ranges::count(text, '-') <= 1;
}

std::optional<Length> lengthOfToken(std::string_view token, const MacroLengths& lengths, const EntryBar& bar,
                                    Units units, const Shop& shop) {
    // Brackets are dropped first, so [L1] and L1 mean the same.
    if (token.starts_with('[')) token = token.substr(1, token.size() - 2);
    // L3 picks index 2 of the array.
    if (token.size() == 2 && token[0] == 'L' && token[1] >= '1' && token[1] <= '8') return lengths[token[1] - '1'];
    if (lapCodeIsValid(token)) {
        const Length lap = lapLength(token, bar.size, bar.coated, units);
        return lap > 0 ? std::optional(lap) : std::nullopt;
    }
    if (isPlainLength(token)) return lengthOfText(token, units, shop);
    // A macro makes a straight bar, so its S90 is never the short hook of a tie.
    return specialLength(token, {bar.size, bar.coated}, false, units, shop);
}

std::string withoutBlanks(std::string_view formula) {
    return replaceAll(trimUpper(formula), " ", "");
}

// Without brackets the dash of 23-6 would be worked out as a subtraction. 23-6+2-4 becomes
// [23-6]+[2-4], while terms such as S90 stay as they are.
std::string bracketTerms(std::string_view sum) {
    std::vector<std::string> terms = split(sum, '+');
    for (std::string& term : terms) {
        if (isPlainLength(term) || lapCodeIsValid(term)) term = "[" + term + "]";
    }
    return join(terms, "+");
}

} // namespace

Length evaluateMacroFormula(std::string_view formula, const MacroLengths& lengths, const EntryBar& bar, Units units,
                            const Shop& shop) {
    const std::string text = withoutBlanks(formula);
    std::string arithmetic;
    // The tokens are views into text, which must therefore stay unchanged until the loop ends.
    for (std::string_view rest = text; !rest.empty();) {
        const Token token = firstToken(rest);
        if (token.text.empty()) return 0;
        rest.remove_prefix(token.text.size());
        if (!token.isLength) {
            arithmetic += token.text;
            continue;
        }
        // Figures side by side would be read as one: 2L1 is not twice L1, and must not pass for it.
        const bool touchesFigure =
            (!arithmetic.empty() && isDigit(arithmetic.back())) || (!rest.empty() && isDigit(rest.front()));
        const std::optional<Length> length = lengthOfToken(token.text, lengths, bar, units, shop);
        if (!length || touchesFigure) return 0;
        // In an imperial job 1.33X[23-6] becomes 1.33X1128, as 23-6 is 282 inches or 1128
        // quarters.
        arithmetic += std::to_string(*length);
    }
    const FormulaResult result = workOutFormula(arithmetic);
    // The range is tested before rounding, because the result must fit a 32-bit length.
    if (result.failed || result.negativeRoot || result.value <= 0 || !fitsInt32(result.value)) return 0;
    return roundLenIfSet(roundHalfEven(result.value), units, shop);
}

Length popupMacroCompute(std::string_view formula, const EntryBar& bar, Units units, const Shop& shop) {
    const std::string text = withoutBlanks(formula);
    // One bracket anywhere turns the automatic bracketing off: in [23-6]+2 the 2 stays a bare
    // number.
    return evaluateMacroFormula(contains(text, '[') ? text : bracketTerms(text), {}, bar, units, shop);
}

// A plus sign or a pair of brackets decides, so 48D alone counts as a single length.
bool isMacroExpression(std::string_view text) {
    return (contains(text, '[') && contains(text, ']')) || contains(text, '+');
}

} // namespace torvik
