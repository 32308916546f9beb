#pragma once

#include <array>
#include <string_view>

#include "bends/entry/length_entry.h"

namespace torvik {

/// What a stored macro calls L1 to L8.
using MacroLengths = std::array<Length, 8>;

/// The length that a macro formula gives, 0 when it cannot be read or comes to nothing.
///
/// On top of plain arithmetic (see workOutFormula) a macro knows lengths and lap codes in square brackets, L1 to L8,
/// the standard hooks S90, S135 and S180, and diameters such as 48D: "S90+1.33X[23-6]+48D".
Length evaluateMacroFormula(std::string_view formula, const MacroLengths& lengths, const EntryBar& bar, Units units,
                            const Shop& shop);

/// A formula typed for one use, in which a plain sum of lengths needs no brackets: "23-6+2-4".
Length popupMacroCompute(std::string_view formula, const EntryBar& bar, Units units, const Shop& shop);

/// Whether typed text is a formula rather than one length.
bool isMacroExpression(std::string_view text);

} // namespace torvik
