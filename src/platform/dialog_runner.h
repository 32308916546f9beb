#pragma once

class QDialog;
class QWidget;

namespace torvik {

/// Runs a dialog modally, in place of `QDialog::exec`, and returns its result.
///
/// Detailers type well ahead of the screen. Qt drops the keys that are on their way to a window when a dialog opens
/// over it or closes; here none is lost, and they go in their order. A dialog takes only the keys typed once the
/// display has shown it: those typed before wait until it has closed, and then go to the window in front, the one
/// that they were typed at.
int runDialog(QDialog& dialog);

/// Takes in the keys typed while a notice stood in front. They were meant for the window behind it, so a dialog that
/// the program opens next does not answer to them: they wait until no dialog of the program's own is open.
void keepKeysTypedBehindNotice();

/// Shows a window as `runDialog` does, without waiting for it to close.
void showInFront(QWidget& window);

/// Hides a window so that it comes back where it stood; a desktop would otherwise place it afresh.
void hideInPlace(QWidget& window);

/// The window that the user is working in: the innermost dialog, else the active window. Null before the first opens.
QWidget* frontWindow();

} // namespace torvik
