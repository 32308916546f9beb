#pragma once

#include "core/doors/prompter.h"
#include "platform/keys_held_for_wait.h"

#include <functional>
#include <memory>

class QDialog;
class QString;
class QWidget;

namespace torvik {

/// Runs a dialog modally, in place of `QDialog::exec`, and returns its result. `asked` tells which of the three kinds
/// of step it is: a screen or a box that is no question on data is one that a command always asks, unless it is the
/// command's own prompt. Any but a prompt gains the line that tells what of the typing waits for it, a question on
/// data also how to answer it.
/// Where each key and click goes meanwhile is decided by the one rule of typing::fateOf.
///
/// With TORVIK_KEY_TRACE naming a file, each event of this is added to it as one line (key_trace.h tells them).
int runDialog(QDialog& dialog, Asked asked = Asked::Always);

/// Makes a pick in a window a step, a command's own prompt, whether the window is modal or not.
void beginPickAt(QWidget& window);

/// Whether a click that the window system sends now, at a window that no question stands in front of, waits in its
/// place among the keys and clicks that it sent before and that are still on their way in. Let through, it comes again
/// once they have gone in.
bool clickWaitsForTyping();

/// Tells that what a window in front asked for has been given, though it stays shown for a moment: keys pressed at it
/// from now on come too late for it. `left`: the user left it instead, by an act that the program does not see, such
/// as a click on another window's title bar: what is typed from now on is for the window that stands in front then,
/// and what was typed before was for this one.
void endStepOf(QWidget& window, bool left = false);

/// Where the screen tells in words, needing no answer, of the keys typed ahead: `waiting` is told what waits behind a
/// question while it waits, and an empty text once nothing does; `dropped` what was not taken, each time. `shownIn` is
/// the widget that shows them: while a window in front hides it, or with none, what was not taken is told in that
/// window too.
void tellOfKeysWith(std::function<void(const QString&)> waiting, std::function<void(const QString&)> dropped,
                    const QWidget* shownIn = nullptr);

/// Shows a window as `runDialog` does, without waiting for it to close: a box, such as a progress bar's, with the line
/// of what waits behind it.
void showInFront(QWidget& window);

} // namespace torvik
