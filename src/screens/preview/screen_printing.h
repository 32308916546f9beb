#pragma once

class QWidget;

namespace torvik {

struct Workstation;

/// Puts a picture of the window on the clipboard, as Alt+Print Screen does, and prints it on one landscape page.
void printScreen(QWidget& window, Workstation& workstation);

/// Prints the picture that is on the clipboard; an empty page when there is none.
void printScreenPicture(QWidget* parent, Workstation& workstation);

} // namespace torvik
