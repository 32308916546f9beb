#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

struct LengthReading {
    std::optional<Length> length; ///< Nothing when the text is refused, or the calculator is cancelled.
    bool refused = false;         ///< The error has sounded.
};

/// Whether the text asks for the length calculator, by holding "--".
bool callsLengthCalculator(std::string_view text);

/// Reads a typed length, or opens the length calculator for it.
LengthReading lengthCalculator(std::string_view text, EditContext& context);
/// The same in other units than the job's.
LengthReading lengthCalculatorForm(std::string_view text, Units units, EditContext& context);

struct SpanSpacing {
    int count = 0;
    std::string note; ///< "spac 1-00", when the answer ended in N.
};

/// SS: asks for a span and its spacing, or list of spacings, and counts the bars of `line`. With `pickSpan` (SSP) the
/// span is first measured in the drawing.
SpanSpacing spanSpacingFunction(const BarlineRecord& line, bool pickSpan, EditContext& context);

} // namespace torvik
