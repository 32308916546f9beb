#include "platform/dialog_runner.h"

#include "platform/keyboard_focus.h"
#include "platform/type_ahead.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace torvik {

namespace {

using typing::TypeAhead;

/// A window-modal window that has no owner counts as the dialog in front, yet Qt blocks nothing for it. The window
/// manager is still told its owner, each time it has shown.
void makeModalWithoutBlocking(QWidget& window) {
    TypeAhead::installed();
    // These desktops place and stack a dialog by its owner alone.
    if (QGuiApplication::platformName() == "windows" || QGuiApplication::platformName().startsWith("wayland"))
        return window.setWindowModality(Qt::ApplicationModal);
    window.setWindowModality(Qt::WindowModal);
    window.winId();
    window.windowHandle()->setTransientParent(nullptr);
    window.setProperty(typing::ownerToldProperty, true);
}

} // namespace

int runDialog(QDialog& dialog, Asked asked) {
    dialog.setProperty(typing::askedProperty, static_cast<int>(asked));
    if (asked != Asked::ByCommand) TypeAhead::installed().addTypingLine(dialog);
    QWidget* behind = frontWindow();
    // An owner that is not shown yet comes up while the dialog is open, and the keyboard then goes back to it.
    if (!behind && dialog.parentWidget()) behind = dialog.parentWidget()->window();
    const QPointer<QWidget> returnTo = behind == &dialog ? nullptr : behind;
    makeModalWithoutBlocking(dialog);
    dialog.winId();
    showWithoutKeyboardIfAway(dialog);
    // Not every desktop hands the keyboard to a new window, or back, by itself.
    QTimer::singleShot(0, &dialog, [&dialog] {
        askAttentionFor(dialog);
        if (QApplication::activeModalWidget() == &dialog && !userIsInAnotherProgram()) dialog.activateWindow();
    });
    const bool wasBusy = QApplication::overrideCursor() != nullptr;
    if (wasBusy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    TypeAhead::installed().runs(dialog, returnTo);
    const int result = dialog.exec();
    TypeAhead::installed().ran();
    if (wasBusy) QApplication::restoreOverrideCursor();
    if (returnTo && returnTo->isVisible() && !userIsInAnotherProgram()) returnTo->activateWindow();
    return result;
}

void beginPickAt(QWidget& window) {
    TypeAhead::installed().open(window, Asked::ByCommand);
}

bool clickWaitsForTyping() {
    return TypeAhead::installed().clickWaits();
}

void endStepOf(QWidget& window, bool left) {
    if (window.windowHandle()) TypeAhead::installed().stepEnded(*window.windowHandle(), left);
}

void tellOfKeysWith(std::function<void(const QString&)> waiting, std::function<void(const QString&)> dropped,
                    const QWidget* shownIn) {
    if (qApp) TypeAhead::installed().setNotices(std::move(waiting), std::move(dropped), shownIn);
}

void showInFront(QWidget& window) {
    if (auto* box = qobject_cast<QDialog*>(&window)) TypeAhead::installed().addTypingLine(*box);
    makeModalWithoutBlocking(window);
    showKeepingTheKeyboard(window);
}

} // namespace torvik
