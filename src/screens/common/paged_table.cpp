/*
 * Sizes a table in characters and whole pages, and keeps its first columns in view when it scrolls
 * sideways. The frozen columns are the ordinary ones drawn again where they stand: visualRect and
 * indexAt convert between the scrolled and the standing place, paintEvent draws the cells over the
 * grid, and a second header lies over the real one. Row height follows from the viewport's height
 * and the rows per page.
 */
#include "screens/common/paged_table.h"

#include "screens/common/cell_delegate.h"
#include "screens/common/theme.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace torvik {
namespace {

constexpr int rowsWhenNotSet = 25;

void styleHeader(QHeaderView& header) {
    header.setFont(QApplication::font());
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setSectionsClickable(false);
    header.setHighlightSections(false);
    // Lowers Qt's own floor, so that narrow columns and tight rows get the size that is set.
    header.setMinimumSectionSize(1);
}

QString headerStyle() {
    return QString("QHeaderView { background: %4; }"
                   "QHeaderView::section, QTableCornerButton::section { background: %1; color: %2; border: none;"
                   " border-right: 1px solid %3; border-bottom: 1px solid %3; }"
                   "QHeaderView::section:horizontal { padding: 3px 0; }"
                   "QHeaderView::section:vertical { padding: 0 4px; }")
        .arg(QColor(colors::heading).name(), QColor(colors::text).name(), QColor(colors::border).name(),
             QColor(colors::window).name());
}

} // namespace

PagedTable::PagedTable(QWidget* parent) : QTableView(parent), frozenHeader_(new QHeaderView(Qt::Horizontal, this)) {
    setStyleSheet(headerStyle());
    setFont(gridFont());
    setShowGrid(false); // the delegate rules the cells
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    // The bar's value is then a row number, not pixels, which topRow and setTopRow rely on.
    setVerticalScrollMode(ScrollPerItem);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader(), frozenHeader_}) styleHeader(*header);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This must follow setFont, as the height is measured in the grid's own font.
    verticalHeader()->setDefaultSectionSize(naturalRowHeight());
    frozenHeader_->hide();
}

void PagedTable::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozenHeader_->setModel(model);
}

void PagedTable::setColumnCharacters(int column, int characters) {
    // The model must be set before this is called. With digits 7 pixels wide, 8 characters take 56
    // pixels plus the padding on both sides; a wider title wins.
    const int forText = fontMetrics().horizontalAdvance(QString(characters, '0')) + 2 * CellDelegate::padding;
    const QString title = model()->headerData(column, Qt::Horizontal).toString();
    const int forTitle = horizontalHeader()->fontMetrics().size(0, title).width() + 4 * CellDelegate::padding;
    setColumnWidth(column, std::max(forText, forTitle));
}

void PagedTable::setFrozenColumns(int count) {
    frozenColumns_ = count;
    placeFrozenHeader();
}

int PagedTable::naturalRowHeight() const {
    return fontMetrics().height() + 6;
}

void PagedTable::setRowsPerPage(int rows) {
    rowsPerPage_ = rows;
    fitRows();
    updateGeometry();
}

void PagedTable::fitRows() {
    if (rowsPerPage_ <= 0) return;
    const int tightest = fontMetrics().height() + 1;
    // With a font 15 pixels high the limits are 16 and 42. A view of 500 pixels gives 20 for 25
    // rows, 42 instead of 50 for 10 rows, and 16 instead of 12 for 40 rows, of which 31 then fit.
    const int height = std::clamp(viewport()->height() / rowsPerPage_, tightest, 2 * naturalRowHeight());
    if (height != verticalHeader()->defaultSectionSize()) verticalHeader()->setDefaultSectionSize(height);
}

int PagedTable::pageRows() const {
    const int inView = std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
    if (rowsPerPage_ <= 0) return inView;
    // Until the grid is shown its viewport need not have its final height, so the number asked for
    // is taken as it is.
    return isVisible() ? std::min(inView, rowsPerPage_) : rowsPerPage_;
}

int PagedTable::topRow() const {
    return verticalScrollBar()->value();
}

void PagedTable::setTopRow(int row) {
    updateGeometries(); // rows may have been added since the scroll range was last worked out
    verticalScrollBar()->setValue(row);
}

QSize PagedTable::sizeHint() const {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int rowTitles = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
    const int titles = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    const int rows = rowsPerPage_ > 0 ? rowsPerPage_ : rowsWhenNotSet;
    return QSize(rowTitles + horizontalHeader()->length() + scrollBar, titles + rows * naturalRowHeight()) +
           QSize(2, 2) * (frameWidth() + 1);
}

int PagedTable::frozenWidth() const {
    int width = 0;
    // Hidden columns add nothing, as Qt gives their width as 0.
    for (int column = 0; column < frozenColumns_; ++column) width += columnWidth(column);
    return width;
}

void PagedTable::placeFrozenHeader() {
    frozenHeader_->setVisible(frozenColumns_ > 0 && !horizontalHeader()->isHidden());
    for (int column = 0; column < frozenColumns_; ++column) {
        frozenHeader_->setSectionHidden(column, isColumnHidden(column));
        if (!isColumnHidden(column)) frozenHeader_->resizeSection(column, columnWidth(column));
    }
    // The second header has a section for each column of the model; its width cuts it off behind
    // the frozen ones.
    frozenHeader_->setGeometry({horizontalHeader()->pos(), QSize(frozenWidth(), horizontalHeader()->height())});
    frozenHeader_->raise();
}

QRect PagedTable::visualRect(const QModelIndex& index) const {
    // Scrolled by 120, a frozen cell that belongs at 40 is at -80 for Qt; adding the offset puts
    // it back at 40.
    return QTableView::visualRect(index).translated(index.column() < frozenColumns_ ? horizontalOffset() : 0, 0);
}

QModelIndex PagedTable::indexAt(const QPoint& point) const {
    // The reverse of visualRect: Qt adds the offset to the point, so it is taken off first for a
    // point over the frozen columns.
    return QTableView::indexAt(point - QPoint(point.x() < frozenWidth() ? horizontalOffset() : 0, 0));
}

void PagedTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || !isVisible()) return;
    // Read before Qt's scrollTo, which may move the bar.
    const int offset = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    // Qt knows nothing of the frozen columns, under which it would hide the cell.
    const int left = horizontalHeader()->sectionPosition(index.column());
    // With 100 pixels frozen, a view of 250 and a column at 300 that is 80 wide, the offset must
    // lie between 130 and 200: 0 becomes 130, 150 stays, 250 becomes 200. For a column too wide to
    // fit, `most` wins and its left edge shows. A frozen column has a `most` of 0, so going to one
    // scrolls the grid back to the left.
    const int most = std::max(0, left - frozenWidth());
    const int least = left + columnWidth(index.column()) - viewport()->width();
    horizontalScrollBar()->setValue(std::min(std::max(offset, least), most));
}

void PagedTable::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozenHeader();
}

// Qt would move every column sideways, and the frozen ones would then be painted again where they stay, over the
// whole grid. They are left standing instead: only the columns that scroll are painted again, and the rule that
// parts them from the frozen ones, which shows only while the grid stands scrolled.
void PagedTable::scrollContentsBy(int dx, int dy) {
    if (dx == 0 || frozenColumns_ == 0) return QTableView::scrollContentsBy(dx, dy);
    // The call below gets 0 for dx and leaves the header alone, so its offset is set here;
    // horizontalOffset reads it, and with it the painting and hit testing.
    horizontalHeader()->setOffset(horizontalScrollBar()->value());
    QTableView::scrollContentsBy(0, dy);
    const int rule = frozenWidth() - 1;
    viewport()->update(rule, 0, viewport()->width() - rule, viewport()->height());
}

void PagedTable::resizeEvent(QResizeEvent* event) {
    // The viewport has its new size by now; fitting the rows first lets Qt work out the scroll
    // range from the new height.
    fitRows();
    QTableView::resizeEvent(event);
}

void PagedTable::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // While the grid is not scrolled sideways, the frozen cells are already where they belong.
    if (frozenColumns_ == 0 || horizontalOffset() == 0) return;

    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row = topRow(); row < model()->rowCount() && rowViewportPosition(row) < viewport()->height(); ++row) {
        for (int column = 0; column < frozenColumns_; ++column) {
            const QModelIndex index = model()->index(row, column);
            // The overridden visualRect gives the standing place, over the scrolled cells that Qt
            // has just drawn.
            option.rect = visualRect(index);
            if (!isColumnHidden(column) && event->region().intersects(option.rect))
                itemDelegate()->paint(&painter, option, index);
        }
    }
    painter.setPen(QColor(colors::quietText));
    // The rule takes the last pixel of the frozen columns, which is why scrollContentsBy updates
    // from there.
    painter.drawLine(frozenWidth() - 1, 0, frozenWidth() - 1, viewport()->height());
}

} // namespace torvik
