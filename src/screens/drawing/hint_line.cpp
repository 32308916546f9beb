#include "screens/drawing/hint_line.h"

#include <QResizeEvent>

#include "screens/common/theme.h"

namespace torvik {
namespace {

/// `line` with whole words taken from its middle, where "…" stands, until it fits `room`: what it asks and how it
/// ends both show, and no word is cut. Where not even its first and last words fit, it is cut as a label is.
QString cutBetweenWords(const QString& line, const QFontMetrics& metrics, int room) {
    if (metrics.horizontalAdvance(line) <= room) return line;
    const QStringList words = line.split(' ');
    QStringList head = words.mid(0, (words.size() + 1) / 2);
    QStringList tail = words.mid(head.size());
    const auto widthOf = [&](const QStringList& part) { return metrics.horizontalAdvance(part.join(' ')); };
    while (head.size() > 1 || tail.size() > 1) {
        // From the longer side, so that both ends keep about as much.
        if (tail.size() <= 1 || (head.size() > 1 && widthOf(head) >= widthOf(tail)))
            head.removeLast();
        else
            tail.removeFirst();
        const QString shown = (head + QStringList{QString(QChar(0x2026))} + tail).join(' ');
        if (metrics.horizontalAdvance(shown) <= room) return shown;
    }
    return metrics.elidedText(line, Qt::ElideMiddle, room);
}

} // namespace

HintLine::HintLine(const QString& objectName, int lines) : lines_(lines) {
    makePrompt(*this, objectName);
    // Each line is cut to the room, never wrapped onto another.
    setWordWrap(false);
    ensurePolished();
    QStringList tallest;
    for (int each = 0; each < lines_; ++each) tallest << QStringLiteral("X");
    setText(tallest.join('\n'));
    setFixedHeight(sizeHint().height());
    setText({});
}

void HintLine::setHint(const QString& hint) {
    hint_ = hint;
    fit();
}

void HintLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) fit();
}

void HintLine::fit() {
    QStringList lines = hint_.split('\n');
    while (lines.size() > lines_) lines[0] += ' ' + lines.takeAt(1);
    const int room = contentsRect().width();
    bool cut = false;
    for (QString& line : lines) {
        const QString shown = cutBetweenWords(line, fontMetrics(), room);
        cut = cut || shown != line;
        line = shown;
    }
    setText(lines.join('\n'));
    setToolTip(cut ? hint_ : QString());
}

} // namespace torvik
