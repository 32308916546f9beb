#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace torvik {

/// Runs a dialog modally, in place of `QDialog::exec`, and returns its result.
///
/// Detailers type well ahead of the screen, and every key that the window system sends is given its place by one rule
/// (the architecture page tells it). Each dialog, and each pick in the drawing, is a step; the screen is the first.
/// A key belongs to the step that the user saw in front when it was pressed: a step counts from a quarter of a second
/// after the display first showed it until a quarter of a second after it ended. The keys go in their order, one a
/// turn. A key goes to its step when that one is in front. A step that came after the key stands in its way until it
/// ends, and the key waits. When its step has ended by a key typed before it, the key goes on to the step that came in
/// front then; when it has ended otherwise (a click, a pick, the program), the key is dropped with the error sound.
///
/// With TORVIK_KEY_TRACE naming a file, each event of this is added to it as one line, the time first, in
/// milliseconds on one monotonic clock, then the event and its fields:
///
///     <ms> open step=<n> window="<title>"           a dialog or pick shown
///     <ms> seen step=<n>                             first shown on the display
///     <ms> end step=<n> by=key|other handed=<n>|-    ended; by a key, its later keys go to step <handed>
///     <ms> key id=<k> key=<name> press|release typed=<ms> arrived=<where> step=<n>
///     <ms> wait id=<k> front=<n>                     the key, and those after it, wait for step <n> to end
///     <ms> deliver id=<k> to=<where>[ as-sent]       given to that widget; as-sent: as the window system sent it
///     <ms> drop id=<k> step=<n>[ no-window]          dropped: its step had ended
///
/// `<where>` is the class, `#` and object name when it has one, then `@` and the title of its window in quotes.
int runDialog(QDialog& dialog);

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
