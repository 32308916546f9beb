#pragma once

#include "core/lines/function_codes.h"

#include <functional>
#include <optional>
#include <string>

class QRect;
class QWidget;

namespace torvik {

class FunctionPopup;
class Prompter;

/// The list of function codes, over the detailing screen.
std::optional<FunctionCode> pickFunctionCodeFromList(QWidget& screen, Prompter& prompter);

/// Asks a function line's prompts in a grid, beside the place of the display that the line's `row` takes.
/// False when the answers are to be dropped. `showHint` is told what the current answer takes.
bool fcnPopupDrive(FunctionPopup& popup, QWidget& screen, const QRect& row, Prompter& prompter,
                   std::function<void(const std::string&)> showHint);

} // namespace torvik
