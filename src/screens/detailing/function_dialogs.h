#pragma once

#include "core/lines/function_codes.h"

#include <optional>

class QPoint;
class QWidget;

namespace torvik {

class FunctionPopup;
class Prompter;

/// The list of function codes, over the detailing screen.
std::optional<FunctionCode> pickFunctionCodeFromList(QWidget& screen, Prompter& prompter);

/// Asks a function line's prompts in a grid, which stands at `corner` of the display as far as it fits there.
/// False when the answers are to be dropped.
bool fcnPopupDrive(FunctionPopup& popup, QWidget& screen, QPoint corner, Prompter& prompter);

} // namespace torvik
