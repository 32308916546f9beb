/*
 * Exchanges numbers at one to three random places in an input. Four zero bytes in a row mark the
 * input as binary, and four-byte values are written over it; in other input a whole written number
 * is replaced. The random numbers start from the seed, so the same input and seed give the same
 * result.
 */
#include "fuzz/number_mutation.h"

#include <cstdint>
#include <random>

namespace torvik {
namespace {

constexpr const char* numberCharacters = "0123456789.-";

constexpr const char* writtenNumbers[] = {
    "0",       "1",        "2",        "3",         "4",          "9",           "12",     "60",    "400",
    "-1",      "-001",     ".001",     "9999",      "32767",      "-32768",      "99999",  "-9999", "999999",
    "9999999", "-9999999", "44739242", "999999999", "2147483647", "-2147483648", "1E-300", "1E300",
};

constexpr std::uint32_t binaryNumbers[] = {1, 48, 0x7FFF, 0x8000, 100'000, 0x4000'0000, 0x7FFF'FFFF, 0x8000'0000, ~0U};

void replaceWrittenNumber(std::string& input, std::size_t from, const char* number) {
    const std::size_t digit = input.find_first_of("0123456789", from);
    if (digit == std::string::npos) return;
    // From the 2 in "A1 -12.5 B" this goes back to the minus and replaces all of "-12.5". With
    // nothing else before the number, npos + 1 wraps to 0.
    const std::size_t start = input.find_last_not_of(numberCharacters, digit) + 1;
    input.replace(start, input.find_first_not_of(numberCharacters, digit) - start, number);
}

void overwriteBinaryNumber(std::string& input, std::size_t at, std::uint32_t number) {
    // Low byte first, and cut off at the end, so the size never changes.
    for (std::size_t byte = 0; byte < sizeof number && at + byte < input.size(); ++byte)
        input[at + byte] = static_cast<char>(number >> 8 * byte);
}

} // namespace

std::string withOtherNumbers(std::string input, unsigned seed) {
    std::mt19937 random(seed);
    const auto oneOf = [&](const auto& values) { return values[random() % std::size(values)]; };
    const bool isBinary = input.find(std::string(4, '\0')) != std::string::npos;
    for (auto changes = 1 + random() % 3; changes > 0; --changes) {
        // The input must not be empty here.
        const std::size_t at = random() % input.size();
        if (isBinary)
            overwriteBinaryNumber(input, at, oneOf(binaryNumbers));
        else
            replaceWrittenNumber(input, at, oneOf(writtenNumbers));
    }
    return input;
}

} // namespace torvik
