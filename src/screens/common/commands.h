#pragma once

#include <QString>

#include <functional>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace torvik {

class Prompter;

/// The one guard around every command of a screen: a failure is shown to the user, and the result is false.
bool guarded(Prompter& prompter, const std::function<void()>& command);

/// For a window whose save on closing has failed: whether the user gives up `what` ("releases") and leaves.
bool confirmLeavingUnsaved(const QWidget& window, const char* what, Prompter& prompter);

/// For a window whose save on leaving was refused, as another workstation had changed the rows since: true when the
/// user would read `what` ("releases") again and stay, false when he leaves without saving them.
bool reopenAfterRefusal(const QWidget& window, const char* what, const std::string& refusal, Prompter& prompter);

/// A row in a screen's table of buttons.
struct Command {
    QString objectName;
    QString caption;
    std::function<void()> run;
};

/// The button first stores any entry that is being typed in its window's grids, then runs its command in the guard.
/// A click leaves the keyboard where it was, and Enter presses the button only while it has the focus.
QPushButton* makeButton(Command command, Prompter& prompter);

/// Buttons side by side from the left. Add a stretch, or further widgets, as the screen needs.
QHBoxLayout* makeButtonBar(std::vector<Command> commands, Prompter& prompter);

/// Buttons of equal width in so many columns, filled row by row. A command without a caption leaves a gap.
QGridLayout* makeButtonGrid(std::vector<Command> commands, int columns, Prompter& prompter);

/// Shows the hourglass for as long as it lives.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace torvik
