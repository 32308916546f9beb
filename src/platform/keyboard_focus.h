#pragma once

#include <functional>

class QString;
class QWidget;
class QWindow;

namespace torvik {

/// Whether the user works in another program: its window has the keyboard. Until one of the program's own windows has
/// first had the keyboard, the user is taken to have just started it, and from a return to a window shown without the
/// keyboard, by a click on it or the window manager, the user is back before the keyboard is. While this holds, the
/// program gives the keyboard to none of its windows and raises none, nor does a click that it handles late.
bool userIsInAnotherProgram();

/// Gives the keyboard to a shown window of the program's at once, while the user works in it. Under X nobody has the
/// keyboard from a window's going until the window manager has handed it on, and the keys typed meanwhile are lost:
/// handed over before the window in front goes, it passes straight from one to the other.
void handKeyboardTo(QWindow& window);

/// Shows the window that is about to be shown without taking the keyboard, when the user works in another program: it
/// asks for attention instead, and takes the keyboard once the user comes back, to another of the program's windows or
/// to this one (a click on it, the window manager's list of windows, a taskbar). Call before showing it, and
/// askAttentionFor() once it is shown.
void showWithoutKeyboardIfAway(QWidget& window);

/// A window that showWithoutKeyboardIfAway() left without the keyboard asks for the user's attention.
void askAttentionFor(QWidget& window);

/// Shows a whole screen, such as the detailing screen or the drawing's, as show() does, or, while the user works in
/// another program, as a box is shown then: without the keyboard, asking for attention, to take the keyboard once the
/// user comes back. A screen that already shows asks for attention too, and takes the keyboard on the return, as the
/// window that was to come to the front. Raising it and giving it the keyboard are left to the caller.
void showKeepingTheKeyboard(QWidget& window);

/// A pop-up takes the keyboard as it shows, from whatever program has it. While the user works in another program, the
/// pop-up that `show` shows, as a list or menu that a click or key handled late brings up, comes up instead as a window
/// of its own titled `title`, as showKeepingTheKeyboard() shows a window then; otherwise it pops up as it is.
void showPopUpKeepingTheKeyboard(QWidget& popUp, const QString& title, const std::function<void()>& show);

/// Keeps the pop-ups that Qt's own widgets bring up, a combo box's list, a completer's, the menu of a text box or a
/// scroll bar, from grabbing the keyboard as they show while the user works in another program: such a pop-up, which a
/// click or key handled late brings up, is closed before it maps, as if the click or key had not been given, and the
/// screen names that click or key as not taken. Call once, with the application made.
void keepLatePopUpsOffTheKeyboard();

/// The pop-up that takes the keys typed at the program: Qt's, or, while it is the active window, one that
/// showPopUpKeepingTheKeyboard() brought up as a window of its own; null without one.
QWidget* activePopUp();

/// Hides a window so that it comes back where it stood; a desktop would otherwise place it afresh.
void hideInPlace(QWidget& window);

/// The window that the user is working in: the innermost dialog, else the active window. Null before the first opens.
QWidget* frontWindow();

/// Marks a window in which nobody types, such as the drawing's: frontWindow() passes over it, though it is active for
/// a moment after a pick.
void markNotForTyping(QWidget& window);

/// Shift, Control, Meta, Alt, AltGr or a lock: a key that, by itself, neither types nor moves.
bool isModifierKey(int key);

} // namespace torvik
