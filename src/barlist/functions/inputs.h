#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/barline_record.h"

namespace torvik {

struct Shop;

// The answers of a function line by their prompt number, wherever in the line they are kept.

/// A length, count or size. 0 for a blank answer and for a number that the line's code does not ask.
std::int32_t inputValue(const BarlineRecord& line, int input, Units units, const Shop& shop);

/// The answer to a prompt for a name, grade or other text, in capitals.
std::string inputText(const BarlineRecord& line, int input);

/// False, with the line as it was, when the answer does not fit its place in the line.
bool storeInputValue(BarlineRecord& line, int input, std::int32_t value, Units units, const Shop& shop);
bool storeInputText(BarlineRecord& line, int input, std::string_view text);

/// The two texts of a PANL line that others look for.
std::string panelKnockouts(const BarlineRecord& panel);
std::string panelId(const BarlineRecord& panel);

} // namespace torvik
