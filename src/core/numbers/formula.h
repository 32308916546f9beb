#pragma once

#include "core/records/dimensions.h"

#include <string_view>

namespace torvik {

struct FormulaResult {
    double value = 0;
    bool failed = false;       ///< an operation could not be done, and counted as 0
    bool negativeRoot = false; ///< the root of a negative value counted as 0; the user hears the error sound
};

/// Works out a formula over the dimension letters, such as "(A+B)X2" or "SQRT(HXH+KXK)".
///
/// X, * and / bind tighter than + and -, and those tighter than > (the greater of two). SQRT, SIN, COS, TAN and
/// the ARC functions work in radians, and PI is 3.14159. Stored formulas and macros rely on the evaluation being
/// a rewriting of the text: an operator's result keeps five decimals, a minus after an operator is no sign
/// (5X-3 is -3), values side by side join (2(3) is 23), and division by 0 gives 0.
FormulaResult workOutFormula(std::string_view formula, const Dimensions& dims = {});

/// The value that workOutFormula() finds.
double evaluateFormula(std::string_view formula, const Dimensions& dims = {});

/// Whether typed text is a formula of plain numbers, such as "3X4+2".
bool isFormulaText(std::string_view text);

} // namespace torvik
