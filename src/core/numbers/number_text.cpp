/*
 * Converts between texts and numbers without regard to the locale. leadingNumber() uses the
 * scanner to collect a cleaned-up number, free of white space, and hands that to std::from_chars.
 * The other two functions go the opposite way.
 */
#include "core/numbers/number_text.h"

#include "core/text/text.h"

#include <fmt/core.h>

#include <charconv>

namespace torvik {
namespace {

/// Walks a text as if its white space were not there.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : rest_(text) {}

    // `wanted` must be a capital, as the text's character is raised before comparing. White space
    // is dropped even when there is no match.
    bool take(char wanted) {
        if (upperCase(peek()) != wanted) return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::string takeSignedDigits() {
        if (take('-')) return "-" + takeDigits();
        // A plus is passed over and not kept, because from_chars accepts none at the start.
        take('+');
        return takeDigits();
    }

    std::string takeDigits() {
        std::string digits;
        for (; isDigit(peek()); rest_.remove_prefix(1)) digits += rest_.front();
        return digits;
    }

private:
    char peek() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t' || rest_.front() == '\n'))
            rest_.remove_prefix(1);
        return rest_.empty() ? '\0' : rest_.front();
    }

    std::string_view rest_;
};

} // namespace

double leadingNumber(std::string_view text) {
    NumberScanner scanner(text);
    std::string number = scanner.takeSignedDigits();
    if (scanner.take('.')) number += "." + scanner.takeDigits();
    // Both letters become "e", the one from_chars knows. Without digits after it, as in "5E", the
    // exponent is ignored and 5 is read.
    if (scanner.take('E') || scanner.take('D')) number += "e" + scanner.takeSignedDigits();

    // Stays 0 when from_chars finds no number or one out of range.
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value == 0 ? 0 : value; // never minus zero
}

std::string numberText(double value) {
    return value == 0 ? "0" : fmt::format("{:.15G}", value);
}

std::string signedNumberText(double value) {
    // The sign is taken off first so that the zero is also found in negative values: -0.5 gives
    // "-.5".
    std::string digits = numberText(value < 0 ? -value : value);
    if (digits.starts_with("0.")) digits.erase(0, 1);
    return (value < 0 ? "-" : " ") + digits;
}

} // namespace torvik
