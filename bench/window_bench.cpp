#include "app/application.h"
#include "barlist/check/same_mark.h"
#include "benchmarks.h"
#include "core/error.h"
#include "core/numbers/rounding.h"
#include "dialog_accepter.h"
#include "installation.h"
#include "limits.h"
#include "screens/detailing/bar_list_model.h"
#include "screens/detailing/bar_list_view.h"
#include "screens/detailing/detailing_window.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

namespace torvik {
namespace {

using benchmark::State;

constexpr int pagesTurned = 40;
constexpr int entriesMade = 20;
/// Each round presses its key this many times, so that it lasts long enough to be timed well.
constexpr int keysARound = 2;

/// Presses keys at a table's window as the keyboard does, and sees that each ends in a repaint.
class Keyboard : public QObject {
public:
    explicit Keyboard(QTableView& table) : window_(*table.window()) {
        table.viewport()->installEventFilter(this);
        window_.activateWindow();
        QCoreApplication::processEvents();
    }

    void type(std::string_view text) {
        for (const char character : text) QTest::keyClick(window_.windowHandle(), character);
        QCoreApplication::processEvents();
    }

    /// False when the table was not painted.
    bool press(Qt::Key key) {
        painted_ = false;
        QTest::keyClick(window_.windowHandle(), key);
        QCoreApplication::processEvents();
        return painted_;
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        painted_ = painted_ || event->type() == QEvent::Paint;
        return false;
    }

    QWidget& window_;
    bool painted_ = false;
};

/// The program with the installation's release open, and all the checks on a line that cost time switched on.
class DetailingScreen {
public:
    explicit DetailingScreen(const Installation& site) : application_(site.home.path()) {
        const DialogAccepter dialogs;
        if (!application_.start()) throw Error("Torvik", "it did not start");
        window().chooseFirstRelease();
        shop().settings.sameBarDifferentMarks = shop().settings.typedNextMark = true;
    }

    DetailingWindow& window() { return application_.window(); }
    BarListView& grid() { return dynamic_cast<BarListView&>(*window().findChild<QTableView*>("zgrid")); }
    const BarList& list() { return window().contents().list; }
    Shop& shop() { return application_.workstation().shop; }

    void scrollTo(LineNo top) { window().findChild<QScrollBar*>("vsbCurrenttopindex")->setValue(top); }

    void click(Cell cell) {
        const QModelIndex index = grid().page().indexOf(cell);
        grid().scrollTo(index);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(index).center());
    }

    /// A hooked bar near the end of the list, whose mark no other line has.
    LineNo lateBentLine() {
        for (LineNo line = list().size() - 100;; --line)
            if (sameText(list()[line].typ, "2") && nextLineWithMark(list()[line].mark, line, list().lines()) == 0)
                return line;
    }

private:
    Application application_;
};

void turnPages(State& state, QTableView& table) {
    Keyboard keyboard(table);
    keyboard.press(Qt::Key_PageDown);
    state.counters[passesCounter] = keysARound;
    for ([[maybe_unused]] auto round : state) {
        for (int key = 0; key < keysARound; ++key)
            if (!keyboard.press(Qt::Key_PageDown)) return state.SkipWithError("Page Down painted nothing");
    }
}

void pageDown(State& state, const Installation& site) {
    DetailingScreen screen(site);
    turnPages(state, screen.grid());
    if (screen.window().cursorCell().line < pagesTurned * keysARound * screen.grid().model()->rowCount())
        state.SkipWithError("the pages did not turn");
}

/// As many rows as the list has, which repeat the texts of one page of it.
class BareModel : public QAbstractTableModel {
public:
    BareModel(const QAbstractItemModel& page, int rows) : rows_(rows), columns_(page.columnCount()) {
        for (int row = 0; row < page.rowCount(); ++row)
            for (int column = 0; column < columns_; ++column) texts_.push_back(page.index(row, column).data());
    }

    int rowCount(const QModelIndex&) const override { return rows_; }
    int columnCount(const QModelIndex&) const override { return columns_; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? texts_[(index.row() * columns_ + index.column()) % texts_.size()] : QVariant();
    }

private:
    int rows_;
    int columns_;
    std::vector<QVariant> texts_;
};

void barePageDown(State& state, const Installation& site) {
    DetailingScreen screen(site);
    const BarListView& grid = screen.grid();
    BareModel model(*grid.model(), screen.list().size());
    QTableView table;
    table.setModel(&model);
    table.setFont(grid.font());
    table.verticalHeader()->hide();
    table.verticalHeader()->setMinimumSectionSize(0);
    table.verticalHeader()->setDefaultSectionSize(grid.rowHeight(0));
    table.horizontalHeader()->setMinimumSectionSize(0);
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        table.setColumnWidth(column, grid.columnWidth(column));
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.resize(grid.size());
    table.setCurrentIndex(model.index(0, 0));
    screen.window().hide();
    table.show();
    turnPages(state, table);
}

/// Times the key that ends the typing and leaves the line. The two texts take turns, so that each changes the cell.
auto commit(Field field, std::array<std::string_view, 2> texts) {
    return [=](State& state, const Installation& site) {
        DetailingScreen screen(site);
        screen.shop().cad.totalRefreshMinutes = 1e-9; // so that the running weight is due at every line
        const DialogAccepter dialogs;
        Keyboard keyboard(screen.grid());
        const LineNo line = screen.lateBentLine();
        screen.scrollTo(line);
        int entries = 0;
        state.counters[passesCounter] = keysARound;
        for ([[maybe_unused]] auto round : state) {
            for (int key = 0; key < keysARound; ++key) {
                state.PauseTiming();
                const BarlineRecord before = screen.list()[line];
                screen.click({line, field});
                keyboard.type(texts[entries++ % 2]);
                state.ResumeTiming();
                if (!keyboard.press(Qt::Key_Down) || screen.window().cursorCell().line != line + 1)
                    return state.SkipWithError("the line was not left");
                if (screen.list()[line] == before) return state.SkipWithError("the entry changed nothing");
            }
        }
        if (!dialogs.accepted().empty()) state.SkipWithError(qPrintable("asked: " + dialogs.accepted().front()));
    };
}

} // namespace

void addWindowBenchmarks(Installation& installation) {
    addBenchmark("barePageDown", barePageDown, installation).Iterations(pagesTurned);
    addBenchmark("pageDown", pageDown, installation).Iterations(pagesTurned);
    addBenchmark("commitQuantity", commit(Field::Qty, {"500", "600"}), installation).Iterations(entriesMade);
    addBenchmark("commitDimension", commit(Field::DimB, {"27-3", "28-5"}), installation).Iterations(entriesMade);
    addBenchmark("commitMark", commit(Field::Mark, {"N", "W"}), installation).Iterations(entriesMade);
}

} // namespace torvik
