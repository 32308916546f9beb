#include "dialog_accepter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>

#include <cstdio>
#include <cstdlib>

namespace torvik {
namespace {

/// Ends the program with its answer, and without the time or the questions of an orderly exit.
[[noreturn]] void answer(const QByteArray& text) {
    std::puts(text.constData());
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}

/// Answers once the window of that objectName has been painted.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QString window) : window_(std::move(window)) { qApp->installEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The turn of the event loop that paints a window also paints all that is in it.
        if (event->type() == QEvent::Paint && watched->objectName() == window_)
            QTimer::singleShot(0, this, [] { answer("painted"); });
        return false;
    }

    QString window_;
};

/// Opens the release that the picker proposes, saves it, and answers with the most kilobytes held so far.
class MemoryProbe : public QObject {
public:
    MemoryProbe() { startTimer(200); }

private:
    void timerEvent(QTimerEvent*) override {
        if (dialogs_.accepted().empty() || QApplication::activeModalWidget()) return;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            auto* save = window->findChild<QAbstractButton*>("cmdSavefile");
            if (!save) continue;
            save->click();
            answer(peakKilobytes());
        }
    }

    static QByteArray peakKilobytes() {
        QFile status("/proc/self/status");
        if (!status.open(QIODevice::ReadOnly)) return {};
        const QByteArrayList words = status.readAll().simplified().split(' ');
        return words.value(words.indexOf("VmHWM:") + 1);
    }

    DialogAccepter dialogs_;
};

} // namespace

/// Watches a Qt program from within: start it with "-plugin probe:memory", or "-plugin probe:" and a window's name.
class ProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject* create(const QString&, const QString& subject) override {
        if (subject == "memory") return new MemoryProbe;
        return new PaintProbe(subject);
    }
};

} // namespace torvik

#include "probe.moc"
