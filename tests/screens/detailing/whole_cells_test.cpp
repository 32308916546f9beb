#include "core/numbers/rounding.h"
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QApplication>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextItem>

namespace torvik {
namespace {

/// The texts that a painter writes, with where each ends.
class TextRecorder : public QPaintDevice, private QPaintEngine {
public:
    struct Painted {
        QString text;
        double right;
        double left = 0;
    };

    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(this); }
    std::vector<Painted> painted;

private:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 2000;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return floorToInt(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        painted.push_back({item.text(), at.x() + item.width(), at.x()});
    }
    Type type() const override { return User; }
};

class WholeCells : public RunningProgram {
protected:
    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    QModelIndex cellUnder(const QString& header, int line) {
        for (int column = 0; column < grid().model()->columnCount(); ++column)
            if (grid().model()->headerData(column, Qt::Horizontal).toString() == header)
                return grid().model()->index(line - 1, column);
        return {};
    }
    /// What the grid's own painting writes into the cell, and whether it stays inside it.
    TextRecorder::Painted paintedIn(const QModelIndex& cell) {
        TextRecorder recorder;
        QPainter painter(&recorder);
        QStyleOptionViewItem option;
        option.initFrom(grid().viewport());
        option.font = grid().font();
        option.fontMetrics = QFontMetrics(grid().font());
        option.rect = grid().visualRect(cell);
        grid().itemDelegateForIndex(cell)->paint(&painter, option, cell);
        painter.end();
        QString text;
        double right = 0;
        for (const TextRecorder::Painted& piece : recorder.painted) {
            text += piece.text;
            right = std::max(right, piece.right);
        }
        EXPECT_LE(right, option.rect.right() + 1) << text.toStdString();
        return {text.trimmed(), right};
    }
};

// Lengths from 100 feet are longer than the six characters that a cell can take typed: the grid shows each whole,
// smaller where it must, rather than without its last digits.
TEST_F(WholeCells, ALengthIsShownWholeInItsCell) {
    const struct {
        Length tagLen;
        const char* shown;
    } cases[] = {
        {25 * 48 + 2 * 4 + 2, "25-022"},
        {100 * 48 + 2, "100-002"},
        {9999 * 48 + 9 * 4, "9999-09"},
        {12345 * 48 + 11 * 4 + 3, "12345-113"},
    };
    std::vector<BarlineRecord> lines;
    for (const auto& c : cases) lines.push_back(straightLine(1, "5", c.tagLen));
    openRelease(lines);
    for (std::size_t at = 0; at < std::size(cases); ++at) {
        const QModelIndex cell = cellUnder("TagLen", static_cast<int>(at) + 1);
        ASSERT_TRUE(cell.isValid());
        EXPECT_EQ(paintedIn(cell).text.toStdString(), cases[at].shown);
    }
}

// The boxes under the grid are wide enough for the largest figures: a list of the most lines that it can hold, 32,767,
// each of 99,999 #18 bars of 1,000 feet, weighs 32,767 x 99,999 x 1,000 x 13.6 = 44,562,674,368,800 lb.
TEST_F(WholeCells, TheBoxesUnderTheGridShowTheirWholeFigures) {
    openRelease(std::vector<BarlineRecord>(32767, straightLine(99999, "18", 1000 * 48)));
    QApplication::processEvents();
    for (const auto& [box, shown] :
         {std::pair{"txtWtrunningtotal", "44,562,674,368,800 lbs"}, std::pair{"txtWhichline", "32767 Lines"}}) {
        const auto& label = widgetNamed<QLabel>(window(), box);
        EXPECT_EQ(label.text().trimmed().toStdString(), shown);
        // Painted inside the border and the padding of the box.
        TextRecorder recorder;
        const_cast<QLabel&>(label).render(&recorder);
        ASSERT_EQ(recorder.painted.size(), 1U) << box;
        const QRect room = label.contentsRect();
        EXPECT_GE(recorder.painted.front().left, room.left()) << box;
        EXPECT_LE(recorder.painted.front().right, room.right() + 1) << box;
    }
}

} // namespace
} // namespace torvik
