#pragma once

#include <string>
#include <string_view>

#include "core/lengths/units.h"

namespace torvik {

struct Shop;

/// The lengths in a note, written in the other unit system; with `convert` off, the note as it is.
std::string lengthTextMaybe(bool convert, std::string_view note, Units units, const Shop& shop);
std::string convertNoteLengths(std::string_view note, Units units, const Shop& shop);

/// Where a length was found in a text: positions from 1, one past the search position. All 0 when none was.
struct FoundLength {
    int start = 0;
    int end = 0;
    Length value = 0;
};
FoundLength findInchValue(int after, std::string_view text);
FoundLength findFeetInchValue(int after, std::string_view text, Units units, const Shop& shop);
FoundLength findSpacingOrLapValue(int after, std::string_view text, Units units, const Shop& shop);

} // namespace torvik
