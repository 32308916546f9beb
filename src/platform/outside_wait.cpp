#include "platform/outside_wait.h"

#include "platform/dialog_runner.h"
#include "platform/keyboard_focus.h"
#include "platform/qt_text.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace torvik {
namespace {

constexpr int boxAfterMs = 1000;
constexpr int redrawMs = 250;

/// A progress box that runs as long as the wait: the keys typed while it stands in front wait for the window behind,
/// but for Esc, which presses its Cancel. Without Cancel, only the end of the wait takes it down.
class WaitBox : public QProgressDialog {
public:
    WaitBox(const std::string& title, const std::string& awaited, const QElapsedTimer& since, bool canBeLeft)
        : QProgressDialog(frontWindow()), awaited_(toQString(awaited)), since_(since), canBeLeft_(canBeLeft) {
        setObjectName("waitBox");
        setWindowTitle(toQString(title));
        if (canBeLeft) {
            auto* cancel = new QPushButton("Cancel");
            cancel->setObjectName("Cancel");
            setCancelButton(cancel);
        } else {
            setCancelButton(nullptr);
        }
        setRange(0, 0);
        setMinimumDuration(0);
        setAutoReset(false);
        setAutoClose(false);
        setMinimumWidth(360);
        // The box's own shortcut for Esc does not reach it on every desktop: Esc is a key like the others here.
        qDeleteAll(findChildren<QShortcut*>());
        connect(this, &QProgressDialog::canceled, this, &QDialog::reject);
        showTime();
        connect(&redraw_, &QTimer::timeout, this, &WaitBox::showTime);
        redraw_.start(redrawMs);
    }

    void reject() override {
        if (canBeLeft_) QProgressDialog::reject();
    }

protected:
    void keyPressEvent(QKeyEvent* key) override {
        if (key->key() == Qt::Key_Escape) return reject();
        QProgressDialog::keyPressEvent(key);
    }

private:
    void showTime() {
        const auto seconds = static_cast<int>(since_.elapsed() / 1000);
        setLabelText("Waiting for " + awaited_ + "\n\n" + toQString(OutsideWait::durationText(seconds)));
    }

    QString awaited_;
    const QElapsedTimer& since_;
    bool canBeLeft_;
    QTimer redraw_;
};

} // namespace

OutsideWait::OutsideWait(std::string title, std::string awaited, bool canBeLeft)
    : title_(std::move(title)), awaited_(std::move(awaited)), canBeLeft_(canBeLeft) {}

OutsideWait::~OutsideWait() = default;

void OutsideWait::end() {
    ended_ = true;
    if (quiet_) quiet_->quit();
    if (box_) box_->accept();
}

int OutsideWait::secondsWaited() const {
    return since_.isValid() ? static_cast<int>(since_.elapsed() / 1000) : 0;
}

bool OutsideWait::run() {
    since_.start();
    if (ended_) return true;
    KeysHeldForWait keys(toQString(title_));
    {
        QEventLoop quiet;
        quiet_ = &quiet;
        QTimer boxDue;
        boxDue.setSingleShot(true);
        boxDue.setTimerType(Qt::PreciseTimer);
        QObject::connect(&boxDue, &QTimer::timeout, &quiet, [&quiet] { quiet.exit(1); });
        boxDue.start(boxAfterMs);
        // Most waits end within this first second, before any box. The keys typed meanwhile are taken in and wait, so
        // that the screen shows them as they come, and the clicks wait with them until the wait is over or its box
        // stands.
        quiet.exec();
        quiet_ = nullptr;
    }
    if (ended_) return true;
    WaitBox box(title_, awaited_, since_, canBeLeft_);
    box_ = &box;
    keys.showsIn(box);
    // An end that came while the box was being made.
    QTimer::singleShot(0, &box, [this, &box] {
        if (ended_) box.accept();
    });
    runDialog(box);
    box_ = nullptr;
    return ended_;
}

std::string OutsideWait::durationText(int seconds) {
    const auto plural = [](int count, const char* unit) {
        return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
    };
    if (seconds < 60) return plural(seconds, "second");
    const std::string minutes = plural(seconds / 60, "minute");
    return seconds % 60 == 0 ? minutes : minutes + " " + plural(seconds % 60, "second");
}

} // namespace torvik
