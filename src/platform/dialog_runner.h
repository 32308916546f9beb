#pragma once

#include "core/doors/prompter.h"
#include "platform/keys_held_for_wait.h"

#include <functional>
#include <memory>

class QDialog;
class QString;
class QWidget;

namespace torvik {

/// Runs a dialog modally, in place of `QDialog::exec`, and returns its result. `asked`: a box that is no question on
/// data nor the command's own prompt is one that a command always asks. Any but a prompt gains the line of what of the
/// typing waits for it, a question on data also how to answer it. Where each key and click goes meanwhile is decided
/// by typing::fateOf; with TORVIK_KEY_TRACE naming a file, each event is added to it as one line (key_trace.h).
int runDialog(QDialog& dialog, Asked asked = Asked::Always);

/// Makes a pick in a window a step, a command's own prompt, whether the window is modal or not.
void beginPickAt(QWidget& window);

/// Whether a click sent now, at a window that no question stands in front of, waits in its place behind the keys and
/// clicks sent before it that are still on their way in. Let through, it comes again once they have gone in.
bool clickWaitsForTyping();

/// Tells that what a window in front asked for has been given, though it stays shown a moment: keys pressed at it from
/// now on come too late for it. `left`: the user left it by an act that the program does not see, such as a click on
/// another window's title bar: what was typed before was for it, and what is typed from now on for what is in front.
void endStepOf(QWidget& window, bool left = false);

/// Where the screen tells in words of the keys typed ahead: `waiting` what waits behind a question, and an empty text
/// once nothing does; `dropped` what was not taken, each time. While a window in front hides `shownIn`, the widget
/// that shows them, or with none, what was not taken is told in that window too.
void tellOfKeysWith(std::function<void(const QString&)> waiting, std::function<void(const QString&)> dropped,
                    const QWidget* shownIn = nullptr);

/// Shows a window as `runDialog` does, without waiting for it to close: a box, such as a progress bar's, with the line
/// of what waits behind it.
void showInFront(QWidget& window);

} // namespace torvik
