/*
 * Appends trace lines to a file named by the environment, and turns keys and objects into the
 * words those lines hold.
 */
#include "platform/key_trace.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

namespace torvik::typing {

KeyTrace::KeyTrace() {
    const QString path = qEnvironmentVariable("TORVIK_KEY_TRACE");
    if (path.isEmpty()) return;
    file_.setFileName(path);
    // The stream gets its device only once the file is open, and on() tests for that device, so a
    // failed open leaves tracing off.
    if (file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) stream_.setDevice(&file_);
}

void KeyTrace::line(double moment, const QString& what) {
    if (!on()) return;
    stream_ << QString::number(moment, 'f', 1) << ' ' << what << '\n';
    // Flushing each line keeps it in the file even if the program then ends abruptly.
    stream_.flush();
}

QString quoted(QString text) {
    return '"' + text.replace('"', '\'') + '"';
}

QString keyName(const QKeyEvent& key) {
    QString name = QKeySequence(key.key()).toString();
    if (name.isEmpty()) name = QString("0x%1").arg(key.key(), 0, 16);
    // Spaces separate the fields of a line, so a name must contain none.
    return name.replace(' ', '_');
}

QString describe(const QObject* target) {
    if (!target) return "none";
    QString name = target->metaObject()->className();
    if (!target->objectName().isEmpty()) name += '#' + target->objectName();
    if (const auto* widget = qobject_cast<const QWidget*>(target))
        name += '@' + quoted(widget->window()->windowTitle());
    else if (const auto* window = qobject_cast<const QWindow*>(target))
        name += '@' + quoted(window->title());
    return name;
}

} // namespace torvik::typing
