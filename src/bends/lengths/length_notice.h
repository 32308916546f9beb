#pragma once

#include <functional>
#include <string_view>

namespace torvik {

class Prompter;

/// What the computation of a line changed by itself, and the detailer should hear of.
enum class LengthNotice {
    ArcOverHalfCircle,  ///< type 9 became 37
    ArcUnderHalfCircle, ///< type 37 became 9
    TooManyTurns,       ///< a spiral's turns were cleared
};

/// Asked before the typed turns of a spiral are replaced by the computed ones.
using SpiralTurnsQuestion = std::function<bool(int typedTurns, int computedTurns)>;

void showLengthNotice(LengthNotice notice, Prompter& prompter);

bool askToChangeSpiralTurns(int typedTurns, int computedTurns, Prompter& prompter);

/// The error sound and one box with both lines; the "<" and ">" that frame them are shown as blanks.
void showTwoLineWarning(std::string_view first, std::string_view second, Prompter& prompter);

} // namespace torvik
