#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvik {

/// Packs a short code into a number field, two decimal digits a character: "AB" is 6566.
/// Characters that do not fit into 32 bits are dropped, which leaves the last four.
std::int32_t numberFromChars(std::string_view text);

/// The code of up to four characters that numberFromChars() packed.
std::string charsFromNumber(std::int32_t number);

/// The hash of a material's short name that the shared materials file stores; 0 for a blank text.
std::int32_t textHashCode(std::string_view text);

/// The one-character code of an index: 1 to 10 are "0" to "9", 11 is "A", 36 is "Z".
std::string codeCharOfIndex(int index);

/// The index of such a code; 0 for a blank one.
int indexOfCodeChar(std::string_view code);

} // namespace torvik
