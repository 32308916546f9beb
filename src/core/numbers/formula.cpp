#include "core/numbers/formula.h"

#include "core/numbers/geometry.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace torvik {
namespace {

constexpr std::size_t none = std::string::npos;

/// No real formula comes near this many operations; junk that feeds on its own results is stopped here.
constexpr int mostOperations = 10000;

bool isNumberChar(char c) {
    return isDigit(c) || c == '.';
}

/// A sign, digits and a point at the start of the text. A letter E or D after them is a dimension, no exponent.
double plainNumber(std::string_view text) {
    const std::size_t digitsStart = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    return leadingNumber(text.substr(0, text.find_first_not_of("0123456789.", digitsStart)));
}

/// How the value of a dimension, a bracket or a function is written back into the formula.
std::string longForm(double value) {
    return value == 0 ? "0" : formatNumberText(value, "0.############");
}

/// How the value of an operator is written back.
std::string shortForm(double value) {
    return formatNumberText(plainNumber(longForm(value)), "#.#####");
}

/// A minus is a sign only at the start of the text and after ">", where 0>A-B leaves one.
bool isSign(std::string_view text, std::size_t at) {
    return at < text.size() && text[at] == '-' && (at == 0 || text[at - 1] == '>');
}

/// Where the number that ends before `at` begins. A first character of the text goes with it, whatever it is.
std::size_t leftOperandStart(std::string_view text, std::size_t at) {
    while (at > 1 && isNumberChar(text[at - 1])) --at;
    if (at <= 1) return 0;
    return isSign(text, at - 1) ? at - 1 : at;
}

/// Just past the number that begins at `at`. A last character of the text goes with it, whatever it is.
std::size_t rightOperandEnd(std::string_view text, std::size_t at) {
    if (isSign(text, at)) ++at;
    while (at + 1 < text.size() && isNumberChar(text[at])) ++at;
    return at + 1 >= text.size() ? text.size() : at;
}

double operatorValue(char symbol, double left, double right) {
    switch (symbol) {
    case 'X': return left * right;
    case '/': return right == 0 ? 0 : left / right;
    case '+': return left + right;
    case '-': return left - right;
    default: return std::max(left, right);
    }
}

class Evaluator {
public:
    explicit Evaluator(const Dimensions& dims) : dims_(dims) {}

    FormulaResult run(std::string_view formula) {
        std::string text = upperCase(formula);
        std::erase_if(text, [](char c) { return c == ',' || c == ' '; });
        std::ranges::replace(text, '*', 'X');
        while (text.find('(') != none) resolveInnermostBracket(text);
        const double value = plainNumber(longForm(flatValue(text)));
        result_.value = operations_ < mostOperations ? checked(value) : fail();
        return result_;
    }

private:
    void resolveInnermostBracket(std::string& text) {
        const std::size_t first = text.find('(');
        const std::size_t close = text.find(')', first);
        if (close == none) {
            text[first] = '0';
            return;
        }
        const std::size_t open = text.rfind('(', close);
        text.replace(open, close - open + 1, longForm(flatValue(text.substr(open + 1, close - open))));
    }

    double flatValue(std::string text) {
        while (applyFirstFunction(text)) {
        }
        text = replaceAll(text, "PI", "3.14159");
        for (const Dim dim : allDims) {
            const char letter = letterOf(dim);
            if (text.find(letter) != none) text = replaceAll(text, std::string(1, letter), longForm(dims_[dim]));
        }
        while (apply(text, text.find_first_of("X/"), 1)) {
        }
        while (applyFirstSum(text)) {
        }
        return checked(plainNumber(text));
    }

    bool applyFirstFunction(std::string& text) {
        for (const std::string_view name : {"SQRT", "ARC", "SIN", "COS", "TAN"}) {
            const std::size_t at = text.find(name);
            if (at != none) return apply(text, at, name == "ARC" ? 6 : name.size());
        }
        return false;
    }

    bool applyFirstSum(std::string& text) {
        text = replaceAll(text, "--", "+");
        std::size_t sum = text.find_first_of("+-");
        while (isSign(text, sum)) sum = text.find_first_of("+-", sum + 1);
        if (sum != none) return apply(text, sum, 1);
        return text.find('>', 1) != none && apply(text, text.find('>'), 1);
    }

    /// Replaces the operation at `at`, and its operands, by its value. False when there is none to do.
    bool apply(std::string& text, std::size_t at, std::size_t nameLength) {
        if (at == none || ++operations_ >= mostOperations) return false;
        const std::string_view view = text;
        const std::size_t start = leftOperandStart(view, at);
        const std::size_t end = rightOperandEnd(view, at + nameLength);
        const double left = plainNumber(view.substr(start, at - start));
        // After a function's name this reaches past `end`, so that a function sees the sign of its argument.
        const double right = plainNumber(view.substr(std::min(at + nameLength, view.size()), end - at - 1));
        const std::string value = nameLength == 1
                                      ? shortForm(checked(operatorValue(view[at], left, right)))
                                      : longForm(checked(functionValue(view.substr(at, nameLength), right)));
        // A minus after a stray character would come back as itself for ever.
        const bool stuck = view.substr(start, end - start) == value;
        text.replace(start, end - start, stuck ? longForm(fail()) : value);
        return true;
    }

    double functionValue(std::string_view name, double argument) {
        if (name == "SQRT") {
            result_.negativeRoot = result_.negativeRoot || argument < 0;
            return std::sqrt(std::max(argument, 0.0));
        }
        if (name == "SIN") return std::sin(argument);
        if (name == "COS") return std::cos(argument);
        if (name == "TAN") return std::tan(argument);
        if (name == "ARCSIN") return arcSine(argument);
        if (name == "ARCCOS") return arcCosine(argument);
        if (name == "ARCTAN") return std::atan(argument);
        return fail();
    }

    double checked(double value) { return std::isfinite(value) ? value : fail(); }

    double fail() {
        result_.failed = true;
        return 0;
    }

    const Dimensions& dims_;
    FormulaResult result_;
    int operations_ = 0;
};

} // namespace

FormulaResult workOutFormula(std::string_view formula, const Dimensions& dims) {
    return Evaluator(dims).run(formula);
}

double evaluateFormula(std::string_view formula, const Dimensions& dims) {
    return workOutFormula(formula, dims).value;
}

bool isFormulaText(std::string_view text) {
    const std::string formula = trimUpper(text);
    std::string rest = formula;
    for (const std::string_view operation : {"+", "-", "*", "X", "/", "SQRT", "SIN", "COS", "TAN"}) {
        rest = replaceAll(rest, operation, "");
    }
    return rest != formula && isNumericText(replaceAll(rest, ".", ""));
}

} // namespace torvik
