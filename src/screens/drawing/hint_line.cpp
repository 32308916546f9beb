/*
 * Keeps the whole hint and shows a version cut to the strip's width, made afresh by fit for each
 * new hint or width. The height is fixed once, in the constructor.
 */
#include "screens/drawing/hint_line.h"

#include <QResizeEvent>

#include "platform/waiting_line.h"
#include "screens/common/theme.h"

namespace torvik {
HintLine::HintLine(const QString& objectName, int lines) : lines_(lines) {
    makePrompt(*this, objectName);
    // Each line is cut to the room, never wrapped onto another.
    setWordWrap(false);
    // The style's font has to be in place before the height is measured.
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
    // In a strip of two lines, a hint of the lines a, b and c becomes "a b" and "c".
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
