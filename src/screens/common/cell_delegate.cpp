/*
 * Paints a grid cell in layers: background, rules, text, cursor frame and drop-down arrow, each
 * over the one before. Colours, font, alignment and choices come from the model's roles, while the
 * current cell, row brightness and rule colour come from the view. Qt's own item painting is not
 * called, so selection and focus look only as drawn here.
 */
#include "screens/common/cell_delegate.h"

#include "core/numbers/rounding.h"
#include "screens/common/table_view.h"
#include "screens/common/theme.h"

#include <QPainter>

#include <algorithm>

namespace torvik {
namespace {

QColor colorOr(const QVariant& value, const QColor& otherwise) {
    return value.isValid() ? value.value<QBrush>().color() : otherwise;
}

/// A text wider than its cell is written smaller, down to half its size, so that the cell shows all of it.
void fitFont(QPainter& painter, const QString& text, int width) {
    // A text of 200 pixels in a width of 150 at 12 pixels goes to min(11, 12 * 150 / 200) = 9. In
    // a width of 60 it would go to 3.6 and is held at 6, half of 12.
    constexpr double smallest = 0.5;
    const auto advance = [&] { return painter.fontMetrics().horizontalAdvance(text.trimmed()); };
    if (width <= 0 || advance() <= width) return;
    QFont font = painter.font();
    // Qt gives a pixel size of -1 for a font set in points, and such a font has to be resized in
    // points.
    const bool inPixels = font.pixelSize() > 0;
    const double full = inPixels ? font.pixelSize() : font.pointSizeF();
    for (double size = full; advance() > width && size > full * smallest;) {
        // Text widths do not shrink exactly with the font size, so each pass takes off at least
        // one pixel or half a point; otherwise the loop could stand still.
        size = std::max(full * smallest, std::min(size - (inPixels ? 1 : 0.5), size * width / advance()));
        if (inPixels)
            font.setPixelSize(std::max(1, floorToInt(size)));
        else
            font.setPointSizeF(size);
        painter.setFont(font);
    }
}

void drawText(QPainter& painter, const QStyleOptionViewItem& option, const QRect& room, const QModelIndex& index) {
    const QVariant font = index.data(Qt::FontRole);
    // Whatever the model's font leaves unset is taken from the view's font.
    painter.setFont(font.isValid() ? font.value<QFont>().resolve(option.font) : option.font);
    painter.setPen(colorOr(index.data(Qt::ForegroundRole), colors::text));
    const int sideways = index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
    const QString whole = index.data().toString();
    // The text may use the padding on the right before it is shrunk. TextDontClip lets it pass the
    // edge of the room, and paint() clips it at the cell.
    const int width = room.width() + CellDelegate::padding;
    fitFont(painter, whole, width);
    // A figure that lost digits unnoticed would be read as another figure, so what does not fit even so is marked.
    const QString text = painter.fontMetrics().elidedText(whole, Qt::ElideRight, width);
    painter.drawText(room, sideways | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
}

void drawDropArrow(QPainter& painter, const QRect& room) {
    // The arrow points down: its tip is 6 pixels in from the right, with a base 8 pixels wide
    // lying 5 above it.
    const QPointF tip(room.right() - 6, room.center().y() + 3);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colors::quietText));
    painter.drawPolygon(QPolygonF({tip, tip + QPointF(-4, -5), tip + QPointF(4, -5)}));
}

} // namespace

// The view is also the QObject parent and deletes the delegate with itself, so the reference does
// not outlive it.
CellDelegate::CellDelegate(TableView& view) : QStyledItemDelegate(&view), view_(view) {}

QColor CellDelegate::background(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QColor own = colorOr(index.data(Qt::BackgroundRole), option.palette.color(QPalette::Active, QPalette::Base));
    // The current cell is left out, so within a selection it keeps its own colour, shaded like its
    // row.
    if (option.state & QStyle::State_Selected && index != view_.currentIndex())
        return QColor(colors::heading).darker(108);
    if (index.row() != view_.currentIndex().row()) return own;
    // Brightness counts out of 255, which leaves a colour unchanged: at 230, a level of 200
    // becomes 200 * 230 / 255 = 180. Without a current cell the row is -1, and no row is shaded.
    const auto shaded = [&](int level) { return level * view_.currentRowBrightness() / 255; };
    return {shaded(own.red()), shaded(own.green()), shaded(own.blue())};
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect& cell = option.rect;
    // The extra pixel at the right and at the bottom is where the rules run.
    const QRect room = cell.adjusted(padding, 0, -padding - 1, -1);
    painter->save();
    painter->setClipRect(cell, Qt::IntersectClip);
    painter->fillRect(cell, background(option, index));
    painter->setPen(view_.ruleColor());
    // Each cell draws only its right and bottom rule, so neighbours share a single line.
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    drawText(*painter, option, room, index);
    if (index == view_.currentIndex() && view_.focusPolicy() != Qt::NoFocus) {
        const QColor frame(view_.hasFocus() ? colors::accent : colors::disabledText);
        // An inset of 1 goes with a pen 2 pixels wide; a tight row gets a 1 pixel frame right at
        // the cell's edge.
        const int inset = cell.height() >= option.fontMetrics.height() + 4 ? 1 : 0; // a tight row has no room to spare
        painter->setPen(QPen(frame, 1 + inset, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->drawRect(cell.adjusted(inset, inset, -1, -1));
    }
    if (index.data(ChoicesRole).isValid()) drawDropArrow(*painter, room);
    // Also undoes the clip, pen, font and antialiasing, which would otherwise carry over to the
    // next cell.
    painter->restore();
}

} // namespace torvik
