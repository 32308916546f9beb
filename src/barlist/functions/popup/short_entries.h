#pragma once

#include <optional>
#include <string_view>

#include "barlist/functions/prompts/prompt.h"

namespace torvik {

struct Shop;

/// The bar size behind a length of this line; 0 when the input that names it is blank.
int governingSize(const BarlineRecord& line, SizeInput size, Units units, const Shop& shop);

/// The bar size for a formula, a standard hook or a number of diameters typed at this prompt.
int formulaSize(const BarlineRecord& line, const Prompt& prompt, Units units, const Shop& shop);

/// The value behind "-", a number of diameters (48D) or a lap code, by the prompt's own rule.
/// Nothing where the prompt has no rule for the entry, or the bar size is missing.
std::optional<Length> elementInputKeyword(const BarlineRecord& line, const Prompt& prompt, std::string_view entry,
                                          bool coated, Units units, const Shop& shop);

/// The hook, 0 to 2 for 90, 180 and 135 degrees, that the line has chosen for a hook length.
int elementHookEntry(const BarlineRecord& line, const Prompt& prompt, Units units, const Shop& shop);

/// The spacing behind "Q10": the roundest that places so many bars across the line's span.
/// Nothing for another entry, another input than the code's spacing, or a line without a span.
std::optional<Length> fcnGridSpacingFromQty(const BarlineRecord& line, int input, std::string_view entry, Units units,
                                            const Shop& shop);

} // namespace torvik
