#pragma once

#include "core/doors/prompter.h"
#include "platform/keys_held_for_wait.h"

#include <functional>
#include <memory>

class QDialog;
class QString;
class QWidget;

namespace torvik {

/// Runs a dialog modally, in place of `QDialog::exec`, and returns its result. `asked` tells which of the two kinds of
/// step it is.
///
/// Detailers type well ahead of the screen, and every key that the window system sends is given its place by one rule
/// (the architecture page tells it), in TypeAhead. Each dialog, and each pick in the drawing, is a step; the screen is
/// the first. There are two kinds of step:
/// - a command's own prompt (Asked::ByCommand: a function code's size and inputs, a pick in the drawing, the view of a
///   bar, the release box of the picker) always follows the key or click that asked for it, and takes the keys typed
///   after that, in order, as a command line takes typed points;
/// - a question that comes up only on some data (Asked::OnData: a warning, a check, an offer, a notice) takes no key
///   pressed before it had stood on the display for 0.6 s (readMs), and none of a run of typing that goes on through
///   its showing: it counts from the first key after the typing has stopped, for longer than the gaps of that run.
/// A key belongs to the step that the user saw in front when it was pressed, by its own timestamp, until a quarter of a
/// second after that one ended. The keys go in their order, one a turn. A key goes to its step when that one is in
/// front, or on to a prompt above it that takes it. A question in its way that a key brought up (or the answer to
/// one) stands there until it, and every question that its answer brings up, is answered; the key waits, and then goes
/// on where it was typed, as if no question had come. A key pressed after the typing had stopped, before the question
/// in front could be read, is an answer given too soon: it is typed nowhere, and the question waits for it again.
/// Keys are dropped only when what they were typed for is gone: their step ended by a click elsewhere or by the
/// program (the release left, a command ended by a click, a window closed), or a box that a click or the program
/// brought up came in their way. A dropped key sounds, and the screen tells in words what was not taken; while keys
/// wait, it tells that they wait (tellOfKeysWith). A key that a dialog has no use for was not typed at it, and waits.
/// What brought a step up is what the program was handling when it opened: a key, a click, or the answer to the step
/// before it that the same handling waited for. Keys typed during a wait for something outside the program
/// (KeysHeldForWait) go where they were typed once it is over.
///
/// With TORVIK_KEY_TRACE naming a file, each event of this is added to it as one line (key_trace.h tells them).
int runDialog(QDialog& dialog, Asked asked = Asked::OnData);

/// Makes a pick in a window a step, a command's own prompt, whether the window is modal or not.
void beginPickAt(QWidget& window);

/// Tells that what a window in front asked for has been given, though it stays shown for a moment: keys pressed at it
/// from now on come too late for it.
void endStepOf(QWidget& window);

/// What sounds when a key is dropped.
void soundDroppedKeysWith(std::function<void()> sound);

/// Where the screen tells in words, needing no answer, of the keys typed ahead: `waiting` is told what waits behind a
/// question while it waits, and an empty text once nothing does; `dropped` what was not taken, each time.
void tellOfKeysWith(std::function<void(const QString&)> waiting, std::function<void(const QString&)> dropped);

/// Shows a window as `runDialog` does, without waiting for it to close.
void showInFront(QWidget& window);

/// Hides a window so that it comes back where it stood; a desktop would otherwise place it afresh.
void hideInPlace(QWidget& window);

/// The window that the user is working in: the innermost dialog, else the active window. Null before the first opens.
QWidget* frontWindow();

} // namespace torvik
