#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace torvik {

enum class TextOrder { Ascending, Descending, AscendingBlanksLast };

/// Sorts the texts in place and returns, for each, the position (from 0) that it came from.
/// Texts compare by character code, but as numbers when both are numbers and one has a decimal point.
/// The sort is not stable.
std::vector<std::size_t> shellSortStrings(std::vector<std::string>& texts, TextOrder order = TextOrder::Ascending);

/// Sorts numbers by their right-aligned texts, which is their order when none is negative.
void sortNumbersAsText(std::vector<double>& values, TextOrder order = TextOrder::Ascending);

} // namespace torvik
