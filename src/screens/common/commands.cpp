/*
 * Turns the commands of a screen into buttons and runs them behind one guard that turns exceptions
 * into messages. A click goes from the button's `clicked` signal to runFrom, which stores open
 * edits and then runs the command, both inside `guarded`. The buttons hold the Prompter by
 * reference, so it must outlive them.
 */
#include "screens/common/commands.h"

#include "core/doors/prompter.h"
#include "core/files/shared_file.h"
#include "platform/qt_text.h"
#include "screens/common/table_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <cstdlib>

namespace torvik {
namespace {

class CommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* key) override {
        // makeButton switches auto-default off, after which QPushButton need not take Enter as a
        // click, so it is turned into one here.
        if (isEnterKey(*key)) return click();
        QPushButton::keyPressEvent(key);
    }
};

/// The command is taken by value because it may rebuild the very bar that holds its button.
void runFrom(QWidget& widget, std::function<void()> command, Prompter& prompter) {
    // Both steps share one guard: if storing the entry throws, the failure is reported and the
    // command does not run.
    guarded(prompter, [&] {
        commitOpenEdits(*widget.window());
        command();
    });
}

} // namespace

bool guarded(Prompter& prompter, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const QuitRequested&) {
        // This only asks the event loop to end; the caller still gets false and runs on until
        // control returns to the loop.
        QCoreApplication::exit(EXIT_FAILURE);
    } catch (const Error& error) {
        prompter.tell({"", "This could not be done.\n\n" + std::string(error.what()), Icon::Error});
    } catch (const std::exception& fault) {
        // A fault of our own must not cost the detailer the unsaved list.
        prompter.tell(
            {"", "This could not be done because of a fault in Torvik.\n\n" + std::string(fault.what()), Icon::Error});
    }
    return false;
}

bool reopenAfterRefusal(const QWidget& window, const char* what, const std::string& refusal, Prompter& prompter) {
    const std::string those(what);
    // A period is added where the refusal lacks one. True means that the rows are to be read
    // again, not that anything was saved.
    return prompter.askYes(
        {.title = fromQString(window.windowTitle()),
         .text = refusal + (refusal.ends_with('.') ? "" : ".") +
                 "\n\nNothing that was changed on this screen since the " + those +
                 " were last stored has been saved.\n\nYes: open the " + those +
                 " again, as they are stored now; what was changed here since is dropped.\nNo: leave this screen; what "
                 "was changed here since is not saved.",
         .icon = Icon::Warning,
         .defaultAnswer = Answer::Yes});
}

// Here `what` comes without its article, as "releases", whereas savedOrGivenUp takes "The jobs"
// whole.
bool confirmLeavingUnsaved(const QWidget& window, const char* what, Prompter& prompter) {
    return prompter.askYes({.title = fromQString(window.windowTitle()),
                            .text = "The " + std::string(what) + " have not been saved.\n\nLeave this screen anyway?",
                            .icon = Icon::Warning,
                            .defaultAnswer = Answer::No});
}

QPushButton* makeButton(Command command, Prompter& prompter) {
    auto* button = new CommandButton(command.caption);
    button->setObjectName(command.objectName);
    // In a dialog, push buttons are auto-default, and Enter pressed elsewhere could set one off.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, &prompter, run = std::move(command.run)] { runFrom(*button, run, prompter); });
    return button;
}

QHBoxLayout* makeButtonBar(std::vector<Command> commands, Prompter& prompter) {
    auto* bar = new QHBoxLayout;
    for (Command& command : commands) bar->addWidget(makeButton(std::move(command), prompter));
    return bar;
}

QGridLayout* makeButtonGrid(std::vector<Command> commands, int columns, Prompter& prompter) {
    auto* grid = new QGridLayout;
    int place = 0;
    for (Command& command : commands) {
        // The place is counted for a gap too: with 3 columns the fifth command has place 4, row 1,
        // column 1, whatever came before it. `columns` must be above 0.
        if (!command.caption.isEmpty())
            grid->addWidget(makeButton(std::move(command), prompter), place / columns, place % columns);
        ++place;
    }
    for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
    return grid;
}

BusyCursor::BusyCursor() {
    // Qt stacks override cursors, so nested objects each undo their own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace torvik
