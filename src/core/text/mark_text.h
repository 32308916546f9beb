#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torvik {

/// The mark cut before a coating letter that stands just before its dash: "12E-3" gives "12".
std::string markDropCoatingLetter(std::string_view mark);

/// How many characters stand before the mark's number, up to and including its last letter; 0 without a letter.
/// A letter at the very end is a coating letter and does not count.
std::size_t markNumberStart(std::string_view mark);

/// How many characters stand before the first dash; all of them when there is none.
std::size_t markDashPrefixLen(std::string_view mark);

struct MarkPieces {
    std::string prefix;
    std::string number; ///< empty when the mark has none
    std::string tail;
};

/// The trimmed mark cut around its number: all that follows its last letter, or else its first run of digits.
MarkPieces markDigitRun(std::string_view mark);

/// The 8 characters by which marks are sorted: "5-1" gives "5-000001".
std::string markZeroPad(std::string_view mark);

} // namespace torvik
