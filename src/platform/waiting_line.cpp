#include "platform/waiting_line.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace torvik {
namespace {

/// Greedily, at the spaces: a word wider than the line is left to be cut.
QStringList wrapped(const QString& paragraph, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(' ')) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

} // namespace

WaitingLine::WaitingLine(int lines, QWidget* parent) : QLabel(parent), lines_(lines) {
    setTextFormat(Qt::PlainText);
    if (lines > 0)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    fixHeight();
}

void WaitingLine::reserveWidthFor(const QString& widest) {
    reserved_ = widest;
    updateGeometry();
}

QSize WaitingLine::sizeHint() const {
    return minimumSizeHint();
}

QSize WaitingLine::minimumSizeHint() const {
    int width = 0;
    for (const QString& line : reserved_.split('\n')) width = std::max(width, fontMetrics().horizontalAdvance(line));
    if (const QScreen* shownOn = screen()) width = std::min(width, shownOn->availableGeometry().width() * 2 / 3);
    const QMargins margins = contentsMargins();
    const int lines = std::max(lines_, 1);
    return {width + margins.left() + margins.right() + 2 * frameWidth(),
            lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom() + 2 * frameWidth()};
}

QStringList WaitingLine::shownLines(int width) const {
    const QFontMetrics metrics = fontMetrics();
    const int room = lines_ > 0 ? lines_ : std::max(1, contentsRect().height() / metrics.lineSpacing());
    QStringList lines;
    for (const QString& paragraph : text().split('\n'))
        lines << (wordWrap() ? wrapped(paragraph, metrics, width) : QStringList{paragraph});
    if (lines.size() > room) {
        // What is left over runs on from the last line shown, so that its cut says that there was more.
        const QString last = lines.mid(room - 1).join(' ');
        lines = lines.mid(0, room - 1);
        lines << metrics.elidedText(last + QChar(0x2026), Qt::ElideRight, width);
    }
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}

void WaitingLine::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect room = contentsRect();
    const QStringList lines = shownLines(room.width());
    const int spacing = fontMetrics().lineSpacing();
    const int height = static_cast<int>(lines.size()) * spacing;
    int top = room.top();
    if (alignment() & Qt::AlignVCenter) top += std::max(0, (room.height() - height) / 2);
    if (alignment() & Qt::AlignBottom) top += std::max(0, room.height() - height);
    QPainter painter(this);
    for (const QString& line : lines) {
        const QRect place(room.left(), top, room.width(), spacing);
        style()->drawItemText(&painter, place, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), line,
                              foregroundRole());
        top += spacing;
    }
}

void WaitingLine::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fixHeight();
}

void WaitingLine::fixHeight() {
    if (lines_ > 0) setFixedHeight(minimumSizeHint().height());
}

} // namespace torvik
