#pragma once

class QLineEdit;
class QString;

namespace torvik {

/// Puts `text` into `box` as what the box proposes: all of it selected, so that what is typed replaces it. The
/// proposal stands until the user acts on it (a key that edits or moves in it, a click in it, other than the click
/// that gives its dialog the keyboard unless that one drags over it) or the program puts another text there, and the
/// first key typed at it finds it whole and selected, whatever befell the selection before: while a box comes up the
/// desktop may hand the keyboard to another window for a moment, and Qt drops the selection of a box that it finds
/// without the keyboard just after its window was activated. Enter, Tab and Esc leave it standing.
void propose(QLineEdit& box, const QString& text);

/// Set on a dialog to the window system's moment of the press that gave it the keyboard. A box that this press lands on
/// drops its selection, as on any press, but selects its proposal whole again on the release, unless the press was
/// dragged over it.
constexpr auto keyboardGivenByProperty = "keyboardGivenByPress";

} // namespace torvik
