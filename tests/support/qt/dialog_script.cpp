/*
 * Answers modal dialogs from a queue of steps while the code under test waits in them. The
 * application-wide event filter notices a dialog being shown and schedules serve(), which checks
 * the dialog against the front step, runs that step and closes the dialog if it is still open.
 * Mismatches, dialogs left open and steps never reached become test failures.
 */
#include "support/qt/dialog_script.h"

#include "core/text/text.h"
#include "support/qt/user.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace torvik {
namespace {

std::string descriptionOf(const QDialog& dialog) {
    return dialog.objectName().toStdString() + '\n' + shownText(dialog);
}

} // namespace

DialogScript::DialogScript() {
    qApp->installEventFilter(this);
}

DialogScript::~DialogScript() {
    for (const Step& step : steps_) ADD_FAILURE() << "this dialog never opened: " << step.part;
}

DialogScript& DialogScript::expect(std::string part, std::function<void(QDialog&)> step) {
    steps_.push_back({std::move(part), std::move(step)});
    return *this;
}

DialogScript& DialogScript::type(std::string part, std::string keys) {
    return expect(std::move(part), [keys = std::move(keys)](QDialog&) { typeKeys(keys); });
}

bool DialogScript::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous() || watched->inherits("QProgressDialog")) return false;
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isModal()) return false;
    // The show event comes before the dialog's own event loop runs, so the step waits for the next
    // turn of a loop; by then the dialog may be gone, which the QPointer tells.
    QTimer::singleShot(0, this, [this, dialog] {
        if (dialog && dialog->isVisible()) serve(*dialog);
    });
    return false;
}

void DialogScript::serve(QDialog& dialog) {
    const QPointer<QDialog> alive = &dialog;
    // An exception must not escape into Qt's event loop, which makes this call.
    try {
        runNextStep(dialog);
        if (alive && dialog.isVisible()) ADD_FAILURE() << "this dialog was left open: " << descriptionOf(dialog);
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    // Past the dialog's own closing rules, which might refuse.
    if (alive && dialog.isVisible()) dialog.QDialog::done(QDialog::Rejected);
}

void DialogScript::runNextStep(QDialog& dialog) {
    const std::string description = descriptionOf(dialog);
    if (steps_.empty()) throw std::logic_error("this dialog was not expected: " + description);
    if (!contains(description, steps_.front().part))
        throw std::logic_error("expected \"" + steps_.front().part + "\", but this opened: " + description);

    // Taken off the queue before it runs, because a dialog opened within the step must find the
    // next one at the front.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    dialog.activateWindow();
    QCoreApplication::processEvents();
    step.run(dialog);
}

} // namespace torvik
