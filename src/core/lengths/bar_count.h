#pragma once

#include "core/lengths/units.h"

namespace torvik {

/// The bars over a span: one at each end and one at every full spacing between.
/// 0 without a spacing, or when the span is shorter than it.
int barCountForSpan(Length span, Length spacing);
int barCountForSpanReal(Length span, double spacing);

struct BarCount {
    int count = 0;
    bool beep = false; ///< the span was too short for the spacing; the caller beeps
};

/// As barCountForSpan(), but at least one bar whenever there is a spacing.
BarCount barCountForSpanBeep(Length span, Length spacing);

} // namespace torvik
