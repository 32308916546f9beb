#include "platform/waiting_line.h"

#include <QPainter>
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

WaitingLine::WaitingLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void WaitingLine::reserveFor(const QString& longest) {
    reserved_ = longest;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateGeometry();
}

int WaitingLine::roomAround() const {
    const QMargins margins = contentsMargins();
    return std::max(margins.left() + margins.right(), margins.top() + margins.bottom()) + 2 * frameWidth();
}

QStringList WaitingLine::laidOut(const QString& text, int width) const {
    QStringList lines;
    for (const QString& paragraph : text.split('\n'))
        lines << (wordWrap() ? wrapped(paragraph, fontMetrics(), width) : QStringList{paragraph});
    return lines;
}

int WaitingLine::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right() - 2 * frameWidth();
    const auto lines = static_cast<int>(laidOut(reserved_, inner).size());
    return lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom() + 2 * frameWidth();
}

QSize WaitingLine::sizeHint() const {
    return minimumSizeHint();
}

/// As narrow as its widest word, as a label that wraps is.
QSize WaitingLine::minimumSizeHint() const {
    int widest = 0;
    for (const QString& paragraph : reserved_.split('\n'))
        for (const QString& word : paragraph.split(' '))
            widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    const QMargins margins = contentsMargins();
    const int width = widest + margins.left() + margins.right() + 2 * frameWidth();
    return {width, reserved_.isEmpty() ? fontMetrics().lineSpacing() + roomAround() : heightForWidth(width)};
}

QStringList WaitingLine::shownLines(int width) const {
    const QFontMetrics metrics = fontMetrics();
    const int room = std::max(1, contentsRect().height() / metrics.lineSpacing());
    QStringList lines = laidOut(text(), width);
    // What is left over runs on from the last line shown, so that its cut says that there was more.
    const auto cutTo = [&](QStringList& cut, int kept) {
        const QString last = cut.mid(kept - 1).join(' ');
        cut = cut.mid(0, kept - 1);
        cut << metrics.elidedText(last + QChar(0x2026), Qt::ElideRight, width);
    };
    const qsizetype lastBreak = text().lastIndexOf('\n');
    const QStringList waits = lastBreak < 0 ? QStringList() : laidOut(text().mid(lastBreak + 1), width);
    if (lines.size() > room && !waits.isEmpty() && waits.size() <= room) {
        // The last of its lines, what waits and how much, stays whole; what it waits for is cut to the room left, or
        // runs into its first line.
        QStringList before = laidOut(text().left(lastBreak), width);
        const auto left = static_cast<int>(room - waits.size());
        if (left > 0) {
            cutTo(before, left);
            lines = before + waits;
        } else {
            lines = waits;
            const int besides = width - metrics.horizontalAdvance(' ' + waits.front());
            const QString cut = metrics.elidedText(before.join(' '), Qt::ElideRight, besides);
            if (besides > 0 && !cut.isEmpty()) lines.front() = cut + ' ' + waits.front();
        }
    } else if (lines.size() > room) {
        cutTo(lines, room);
    }
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}

void WaitingLine::paintEvent(QPaintEvent* event) {
    // The label's own painting would draw its text once more, whole: only the frame is drawn from it.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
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

} // namespace torvik
