#pragma once

#include <string>
#include <string_view>

namespace torvik {

struct Shop;

/// Turns "1/4%%", "1/2%%" and "3/4%%" into the drawing's fraction marks.
std::string fractionCodes(std::string_view text, const Shop& shop);

/// Writes out "\1" to "\9" as the notes that the shop keeps under them, and then the fraction codes.
std::string shorthandMaybe(std::string_view text, const Shop& shop);

} // namespace torvik
