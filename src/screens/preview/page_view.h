#pragma once

#include "platform/page_painter.h"

#include <QAbstractScrollArea>

#include <functional>

namespace torvik {

/// Shows one page of a document, or all of them side by side. Only the pages in view are painted.
class PageView : public QAbstractScrollArea {
public:
    explicit PageView(const Document& document, QWidget* parent = nullptr);

    bool showsAll() const { return showsAll_; }
    /// From 1.
    int shownPage() const { return shownPage_; }
    void showPage(int number);
    void showAll();

    /// Page Up gives -1 and Page Down +1.
    std::function<void(int)> onPageKey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// The pages stand in equal cells, row by row.
    struct Arrangement {
        double pixelsPerTwip;
        QSize cell;
        int columns;
        QSize whole;
    };

    Arrangement arrange() const;
    QPoint corner(const Arrangement& arrangement) const;
    void updateScrollBars();
    void paintSheet(QPainter& painter, const Page& page, const QRect& cell, double pixelsPerTwip);

    const Document& document_;
    PagePainter pagePainter_;
    QSizeF largestSheet_{1, 1};
    bool showsAll_ = false;
    int shownPage_ = 1;
    int zoomSteps_ = 0;
};

} // namespace torvik
