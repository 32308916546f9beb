#include "screens/common/table_view.h"
#include "screens/common/theme.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace torvik {
namespace {

/// Gathers what a widget was asked to paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

/// An entry takes the focus into the cell's editor and back. Only the cursor cell shows the focus, so only it is
/// painted again, and its frame shows the focus again.
TEST(TableView, PaintsOnlyTheCursorCellWhenTheFocusLeavesForTheEditorAndComesBack) {
    QStandardItemModel model(12, 4);
    TableView table;
    table.setModel(&model);
    table.resize(400, 300);
    table.show();
    table.activateWindow();
    table.setFocus();
    table.setCurrentIndex(model.index(2, 1));
    QApplication::processEvents();
    ASSERT_TRUE(table.hasFocus());

    PaintWatch watch(*table.viewport());
    ASSERT_TRUE(table.beginEdit());
    table.commitEdit();
    QApplication::processEvents();
    ASSERT_TRUE(table.hasFocus());

    const QRect cursor = table.visualRect(model.index(2, 1));
    EXPECT_TRUE(watch.painted.contains(cursor.center()));
    EXPECT_FALSE(watch.painted.intersects(table.visualRect(model.index(6, 1))));
    EXPECT_FALSE(watch.painted.intersects(table.visualRect(model.index(2, 3))));
    const QImage shown = table.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixel(cursor.center().x(), cursor.top() + 1), colors::accent);

    // Away to another widget, the frame turns grey.
    QWidget other(&table);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    QApplication::processEvents();
    EXPECT_NE(table.viewport()->grab().toImage().pixel(cursor.center().x(), cursor.top() + 1), colors::accent);
}

/// What the table's window shows, as it was painted piece by piece.
QImage shownOnScreen(QWidget& window) {
    return window.screen()->grabWindow(window.winId(), 0, 0, window.width(), window.height()).toImage();
}

/// Sideways, the frozen columns stay where they are and only the others are painted again; the window then shows what
/// painting it whole would, at each step: out, further out, and back to the start.
TEST(TableView, PaintsOnlyTheColumnsThatScrollSidewaysAndShowsWhatAWholePaintWould) {
    QStandardItemModel model(20, 10);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            model.setItem(row, column, new QStandardItem(QString("%1-%2").arg(row).arg(column)));
    TableView table;
    table.setModel(&model);
    for (int column = 0; column < model.columnCount(); ++column) table.setColumnWidth(column, 60);
    table.setFrozenColumns(3);
    table.resize(400, 300);
    table.show();
    table.setCurrentIndex(model.index(4, 1));
    QApplication::processEvents();
    const int frozenWidth = 3 * 60;

    for (const int offset : {70, 240, 0}) {
        PaintWatch watch(*table.viewport());
        table.horizontalScrollBar()->setValue(offset);
        QApplication::processEvents();
        ASSERT_EQ(table.horizontalScrollBar()->value(), offset);
        EXPECT_FALSE(watch.painted.intersects(QRect(0, 0, frozenWidth - 1, table.viewport()->height()))) << offset;
        EXPECT_TRUE(watch.painted.contains(QPoint(frozenWidth + 5, 5))) << offset;
        EXPECT_TRUE(shownOnScreen(table) == table.grab().toImage()) << offset;
    }
}

} // namespace
} // namespace torvik
