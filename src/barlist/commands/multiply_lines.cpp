/*
 * Scales one count of a range of bar lines, up or down, after the detailer has confirmed the range
 * and chosen the count by letter. A table ties each letter to a field through a member pointer, so
 * both directions work from the same choice. Multiplying treats each line by itself; dividing
 * tests the whole range first and writes only when every line passes.
 */
#include "barlist/commands/multiply_lines.h"

#include "core/doors/prompter.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

using Count = std::int32_t BarlineRecord::*;

struct CountChoice {
    std::string_view letter;
    Count count;
    Count insteadDivides; ///< Where the count is 0 or does not divide; null for none.
    std::string_view failure;
};

// With R or Q a division may move to the other count, as the line's pieces are their product. X
// has no such substitute, so the Times value itself must divide.
constexpr CountChoice countChoices[] = {
    {"X", &BarlineRecord::times, nullptr, "Times value (X Field)"},
    {"R", &BarlineRecord::req, &BarlineRecord::qty, "qty"},
    {"Q", &BarlineRecord::qty, &BarlineRecord::req, "qty"},
};

const CountChoice* askCount(const std::string& verb, std::string& lastChoice, Prompter& prompter) {
    const std::string text = fmt::format("\nX = {0} TIMES (X field) rather than Quantity\n\n"
                                         "R = {0} REQUIRED rather than Quantity\n\nQ = {0} QUANTITY\n\nC = CANCEL\n\n\n"
                                         "Please enter your choice below (X or R or Q or C)\n",
                                         verb);
    const InputRequest request{verb + " TIMES (X field) or REQUIRED or Quantity", text, lastChoice, Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        // The answer goes straight into the caller's string, which is how the next command comes
        // to propose it. C empties it again, so that a cancel is not proposed.
        lastChoice = trimUpper(prompter.inputOrEmpty(asked));
        for (const CountChoice& choice : countChoices)
            if (lastChoice == choice.letter) return &choice;
        if (lastChoice == "C") {
            lastChoice.clear();
            return nullptr;
        }
        prompter.playErrorSound();
        asked = askedAgain(request, noneOfChoices("X, R, Q or C", lastChoice));
        asked.proposal = lastChoice;
    }
}

/// A multiplier that is not given stands for 1. A product too large for the field leaves it as it is.
void multiply(BarlineRecord& line, Count count, int factor) {
    // Only the quantity is taken as it stands: 0 times 3 stays 0, while a Req of 0 counts as 1 and
    // becomes 3.
    const std::int64_t before = count == &BarlineRecord::qty ? line.qty : std::max(line.*count, 1);
    const std::int64_t product = before * factor;
    if (narrowToInt32(product) == product) line.*count = narrowToInt32(product);
}

/// The count that takes the division; null when the line's pieces cannot be divided.
Count countToDivide(const BarlineRecord& line, const CountChoice& choice, int divisor) {
    const auto divides = [&](Count count) { return isEvenlyDivisible(line.*count, divisor); };
    if (!choice.insteadDivides) return divides(choice.count) ? choice.count : nullptr;
    // Dividing by 3 with Q, a line of quantity 10 and Req 6 keeps its quantity and gets Req 2: 60
    // pieces become 20.
    for (const Count count : {choice.count, choice.insteadDivides})
        if (line.*count != 0 && divides(count)) return count;
    return line.qty == 0 ? &BarlineRecord::qty : nullptr;
}

bool divideAll(std::span<BarlineRecord> lines, const CountChoice& choice, int divisor, Prompter& prompter) {
    for (const BarlineRecord& line : lines) {
        if (countToDivide(line, choice, divisor)) continue;
        prompter.playErrorSound();
        prompter.tell(
            {"", fmt::format("Line {} {} is not divisible by {}. Must cancel.", line.line, choice.failure, divisor)});
        return false;
    }
    // The count is worked out anew here. It cannot be null, because the first pass found one for
    // each line and nothing has changed since.
    for (BarlineRecord& line : lines) line.*countToDivide(line, choice, divisor) /= divisor;
    return true;
}

} // namespace

ListCommandResult multiplyDivideLinesAsk(BarList& list, const MultiplyRequest& request, std::string& lastChoice,
                                         Prompter& prompter) {
    // Keeps a zero divisor out of the division further down.
    if (request.factor <= 0) {
        prompter.tell({"", "Invalid Factor. Must Cancel."});
        return {};
    }
    const LineRange range = limitedTo(list, request.lines);
    const std::string verb = request.multiply ? "Multiply" : "Divide";
    if (!confirmListCommand(lineRangeTitle(range, fmt::format("{} by {}", verb, request.factor)), prompter)) return {};
    const CountChoice* choice = askCount(verb, lastChoice, prompter);
    if (!choice) return {};

    const std::span<BarlineRecord> lines = list.rangeToChange(range.first, range.last);
    if (request.multiply)
        for (BarlineRecord& line : lines) multiply(line, choice->count, request.factor);
    else if (!divideAll(lines, *choice, request.factor, prompter))
        return {};
    return {.showLine = range.first};
}

} // namespace torvik
