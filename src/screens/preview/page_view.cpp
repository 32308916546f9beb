/*
 * Scales pages to the viewport and paints them on a desk background. arrange() works out scale,
 * cell size and grid afresh from the viewport, the zoom steps and the mode, so painting, scrolling
 * and zooming agree without a stored layout. Whatever changes one of those inputs must then call
 * updateScrollBars(), which also asks for the repaint. The document is held by reference and must
 * outlive the view.
 */
#include "screens/preview/page_view.h"

#include "core/numbers/rounding.h"
#include "screens/common/theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

constexpr int gap = 16;
constexpr double zoomStep = 1.4;
constexpr int mostZoomSteps = 4;
/// A page opens as wide as the window, but no larger than this times its real size.
constexpr double largestOpeningSize = 1.25;
constexpr double thumbnailSize = 0.4;

} // namespace

// Cells take the size of the largest sheet, so mixed papers still line up. The 1 by 1 starting
// size keeps arrange() from dividing by zero when there are no pages.
PageView::PageView(const Document& document, QWidget* parent) : QAbstractScrollArea(parent), document_(document) {
    for (const Page& page : document.pages)
        largestSheet_ = largestSheet_.expandedTo({page.paper.width(), page.paper.height()});
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) bar->setSingleStep(3 * gap);
}

// Zoom carries over from page to page, but not from the thumbnails, whose steps count from a
// smaller size. The number is not checked here, and painting uses it as an index, so the caller
// must pass a page that exists.
void PageView::showPage(int number) {
    if (showsAll_) zoomSteps_ = 0;
    showsAll_ = false;
    shownPage_ = number;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
}

void PageView::showAll() {
    showsAll_ = true;
    // Painting counts on from the shown page, so all pages must start at 1.
    shownPage_ = 1;
    zoomSteps_ = 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
}

PageView::Arrangement PageView::arrange() const {
    const double realSize = logicalDpiX() / twipsPerInch;
    // A viewport 1000 wide gives 1000 - 32 - 1 = 967 for the sheet; with a gap on both sides the
    // whole is 999, which needs no sideways scrolling. The lower bound keeps the scale positive in
    // a very narrow window.
    const double fillsWidth = std::max(gap, viewport()->width() - 2 * gap - 1) / largestSheet_.width();
    const double opening = std::min(fillsWidth, realSize * (showsAll_ ? thumbnailSize : largestOpeningSize));
    // Four steps either way give about 0.26 to 3.84 times the opening size.
    const double scale = opening * std::pow(zoomStep, zoomSteps_);

    const QSize cell = (largestSheet_ * scale).toSize() + QSize(gap, gap);
    const int pages = showsAll_ ? std::max(1, document_.pageCount()) : 1;
    const int columns = std::clamp((viewport()->width() - gap) / cell.width(), 1, pages);
    // Rounds up: 7 pages in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (pages + columns - 1) / columns;
    return {scale, cell, columns, {columns * cell.width() + gap, rows * cell.height() + gap}};
}

/// Where the top left corner of the whole arrangement lies in the viewport.
QPoint PageView::corner(const Arrangement& arrangement) const {
    const int centring = std::max(0, (viewport()->width() - arrangement.whole.width()) / 2);
    return {centring - horizontalScrollBar()->value(), -verticalScrollBar()->value()};
}

void PageView::updateScrollBars() {
    const QSize hidden = arrange().whole - viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, hidden.width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, hidden.height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void PageView::resizeEvent(QResizeEvent*) {
    updateScrollBars();
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(colors::desk));

    const Arrangement arrangement = arrange();
    const QPoint first = corner(arrangement) + QPoint(gap, gap);
    // Zero for an empty document, so the page lookup below is never reached.
    const int pages = showsAll_ ? document_.pageCount() : std::min(1, document_.pageCount());
    for (int place = 0; place < pages; ++place) {
        const QPoint offset(place % arrangement.columns * arrangement.cell.width(),
                            place / arrangement.columns * arrangement.cell.height());
        const QRect cell(first + offset, arrangement.cell);
        if (!cell.intersects(event->rect())) continue;
        const Page& page = document_.pages[shownPage_ - 1 + place];
        paintSheet(painter, page, cell, arrangement.pixelsPerTwip);
    }
}

void PageView::paintSheet(QPainter& painter, const Page& page, const QRect& cell, double pixelsPerTwip) {
    const QRect sheet(cell.topLeft(), (QSizeF(page.paper.width(), page.paper.height()) * pixelsPerTwip).toSize());
    painter.fillRect(sheet.translated(3, 3), QColor(colors::desk).darker(140));
    painter.fillRect(sheet, Qt::white);
    // The clip and the scale belong to this sheet alone; without the restore they would carry over
    // to the next one.
    painter.save();
    painter.setClipRect(sheet);
    painter.translate(sheet.topLeft());
    painter.scale(pixelsPerTwip, pixelsPerTwip);
    pagePainter_.paint(painter, page);
    painter.restore();
}

/// The spot that was clicked stays under the pointer.
void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    const Arrangement before = arrange();
    const QPointF spot = event->pos() - corner(before);
    const int step = event->button() == Qt::RightButton ? -1 : +1;
    zoomSteps_ = std::clamp(zoomSteps_ + step, -mostZoomSteps, mostZoomSteps);
    updateScrollBars();

    const QSize whole = arrange().whole;
    // The spot moves in proportion to the whole. Clicked at 300 with the bar at 200, it lies at
    // 500; if the whole grows from 1000 to 1400 it lies at 700, so the bar goes to 400. The new
    // ranges must be set first, or the old ones would cut the value short.
    horizontalScrollBar()->setValue(roundHalfUp(spot.x() * whole.width() / before.whole.width()) - event->pos().x());
    verticalScrollBar()->setValue(roundHalfUp(spot.y() * whole.height() / before.whole.height()) - event->pos().y());
}

void PageView::keyPressEvent(QKeyEvent* event) {
    const bool turnsPage = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (turnsPage && onPageKey) return onPageKey(event->key() == Qt::Key_PageUp ? -1 : +1);
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace torvik
