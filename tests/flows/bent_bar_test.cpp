/*
 * Draws one bent bar by double clicking its Typ cell and checks what that leaves behind: the
 * line's call number, the call record and the label's handle. The double click does not return
 * until the drawing has its points, so the prompt's answer and a timer that types the points are
 * set up first.
 */
#include "core/shop.h"
#include "support/bent_line.h"
#include "support/qt/running_program.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace torvik {
namespace {

using BentBarFlow = RunningProgram;

TEST_F(BentBarFlow, ADoubleClickOnATypeDrawsTheBarAsItsCallout) {
    BarlineRecord bar = bentLine("17", dimsOf("B48 C240 D48"));
    bar.qty = 4;
    bar.tagLen = 4 * 12 * 28;
    openRelease({bar});

    // The insertion point, then the alignment point, typed where the drawing asks for them.
    QStringList points{"10,100", "50,100"};
    QTimer hand;
    // Fires while the double click is still waiting; takeFirst removes a point before its keys go
    // out, so no later tick types it twice.
    QObject::connect(&hand, &QTimer::timeout, [&] {
        const QWidget* entry = QApplication::focusWidget();
        if (points.empty() || !entry || entry->objectName() != "drawingEntry") return;
        typeKeys(points.takeFirst().toStdString() + "{Enter}");
    });
    hand.start(1);
    dialogs.type("Draw bar in", "{Enter}");

    auto& grid = widgetNamed<QTableView>(window(), "zgrid");
    const QAbstractItemModel& page = *grid.model();
    int typeColumn = 0;
    while (typeColumn < page.columnCount() && page.headerData(typeColumn, Qt::Horizontal) != "Typ") ++typeColumn;
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(page.index(0, typeColumn)).center());

    EXPECT_TRUE(points.empty());
    const BarlineRecord& drawn = list()[1];
    EXPECT_EQ(drawn.callNo, 1);
    EXPECT_TRUE(drawn.calloutOnDrawing);
    const CallRecord* call = window().contents().companions.findCall(1);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->calloutFormat, 11);
    EXPECT_EQ(call->drawnView, 0);
    // The x of the first point typed, 10,100.
    EXPECT_EQ(call->referenceX, 10);
    EXPECT_EQ(call->pickedVertex, 0);
    EXPECT_FALSE(drawn.cadEntityHandle.blank()) << "the label";
}

} // namespace
} // namespace torvik
