#pragma once

#include "platform/keys_held_for_wait.h"

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace torvik {

/// Runs a dialog modally, in place of `QDialog::exec`, and returns its result.
///
/// Detailers type well ahead of the screen, and every key that the window system sends is given its place by one rule
/// (the architecture page tells it). Each dialog, and each pick in the drawing, is a step; the screen is the first.
/// A key belongs to the step that the user saw in front when it was pressed: a step counts from a quarter of a second
/// after the display first showed it, and from the first key after the typing has stopped for that long since, until a
/// quarter of a second after it ended. The keys go in their order, one a turn. A key goes to its step when that one is
/// in front. A step that a key pressed no later than it brought up stands in its way until it ends, and the key waits.
/// When its step has ended by a key typed before it, the key goes on to the step that came in front then. Otherwise (a
/// pick, a step ended by a click or by the program, or one that a click, the program or a later key brought up in its
/// way) the key is dropped, with the error sound. A key that a dialog has no use for was not typed at it, and waits.
/// What brought a step up is what the program was handling when it opened: a key, or the answer to the step before it
/// that the same handling waited for. Keys typed during a wait for something outside the program (KeysHeldForWait) go
/// where they were typed once it is over.
///
/// With TORVIK_KEY_TRACE naming a file, each event of this is added to it as one line (key_trace.h tells them).
int runDialog(QDialog& dialog);

/// Makes a pick in a window a step, whether the window is modal or not: the keys typed at it are for it alone, and
/// those still on their way when it ends are dropped, however it ended.
void beginPickAt(QWidget& window);

/// Tells that what a window in front asked for has been given, though it stays shown for a moment: keys pressed at it
/// from now on come too late for it.
void endStepOf(QWidget& window);

/// What sounds when a key is dropped.
void soundDroppedKeysWith(std::function<void()> sound);

/// Shows a window as `runDialog` does, without waiting for it to close.
void showInFront(QWidget& window);

/// Hides a window so that it comes back where it stood; a desktop would otherwise place it afresh.
void hideInPlace(QWidget& window);

/// The window that the user is working in: the innermost dialog, else the active window. Null before the first opens.
QWidget* frontWindow();

} // namespace torvik
