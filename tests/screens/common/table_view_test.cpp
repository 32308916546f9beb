#include "screens/common/table_view.h"
#include "screens/common/theme.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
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

} // namespace
} // namespace torvik
