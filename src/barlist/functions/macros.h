#pragma once

#include <string>
#include <string_view>

#include "barlist/functions/compute.h"

namespace torvik {

/// The bars of a formula that is used once and not stored: the MA entry of the quantity column.
/// `bars` gives the size, coating, F column and multipliers.
GeneratedLines popupMacroLines(std::string_view formula, int quantity, const BarlineRecord& bars,
                               const ReleaseRecord& release, Units units, const Shop& shop);

/// Shows the formula and usage note of the macro that a MACR line names.
void macroNoteShow(const BarlineRecord& line, const Shop& shop, Prompter& prompter);

} // namespace torvik
