#pragma once

#include "core/lines/function_codes.h"

#include <functional>
#include <optional>
#include <string>

class QPoint;
class QRect;
class QSize;
class QWidget;

namespace torvik {

class FunctionPopup;
class Prompter;

/// The list of function codes, over the detailing screen.
std::optional<FunctionCode> pickFunctionCodeFromList(QWidget& screen, Prompter& prompter);

/// Where a function line's questions go within `room`, `dialog` large with its frame: under the line's `row` or, where
/// the display ends too soon, above it; a tall grid covers it. Where that would cover `keptClear`, the box under the
/// grid that tells what the current answer takes, it goes beside that box, or above or under the row where that keeps
/// it clear.
QPoint placeBesideRow(const QRect& room, const QRect& row, QSize dialog, const QRect& keptClear);

/// Asks a function line's prompts in a grid, beside the place of the display that the line's `row` takes.
/// False when the answers are to be dropped. `showHint` is told what the current answer takes.
bool fcnPopupDrive(FunctionPopup& popup, QWidget& screen, const QRect& row, Prompter& prompter,
                   std::function<void(const std::string&)> showHint);

} // namespace torvik
