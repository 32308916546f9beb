#include "dialog_accepter.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace torvik {
namespace {

constexpr int lookEveryMs = 20;
constexpr int mostPresses = 200;

} // namespace

DialogAccepter::DialogAccepter() {
    // A timer stands still during its own call, and the key may open the next dialog: the press is a call apart.
    timer_.callOnTimeout([this] { QTimer::singleShot(0, &timer_, [this] { pressEnter(); }); });
    timer_.start(lookEveryMs);
}

void DialogAccepter::pressEnter() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    accepted_ << dialog->windowTitle();
    if (accepted_.size() > mostPresses) qFatal("Enter does not get past \"%s\"", qPrintable(dialog->windowTitle()));
    QTest::keyPress(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
}

} // namespace torvik
