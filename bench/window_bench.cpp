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

constexpr int entriesMade = 20;
/// Each round presses its key this many times, so that it lasts long enough to be timed well.
constexpr int keysARound = 2;

/// Presses keys at a table's window as the keyboard does, and sees that each ends in a repaint.
class Keyboard : public QObject {
public:
    explicit Keyboard(QTableView& table) : window_(*table.window()) {
        table.viewport()->installEventFilter(this);
        activate();
    }

    /// Gives the table's window the keyboard, and lets both windows repaint what that changed.
    void activate() {
        if (window_.isActiveWindow()) return;
        window_.activateWindow();
        for (int turn = 0; turn < 2; ++turn) QCoreApplication::processEvents();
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

    /// Hooked bars near the end of the list, each with a mark that no other line has, the last first.
    std::vector<LineNo> lateBentLines(std::size_t count) {
        std::vector<LineNo> lines;
        for (LineNo line = list().size() - 100; lines.size() < count; --line)
            if (sameText(list()[line].typ, "2") && nextLineWithMark(list()[line].mark, line, list().lines()) == 0)
                lines.push_back(line);
        return lines;
    }

private:
    Application application_;
};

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

/// A table of the grid's rows and columns, of its font and sizes, on a model that only repeats one page's texts.
class BareTable {
public:
    explicit BareTable(const BarListView& grid, LineNo rows) : model_(*grid.model(), rows) {
        table_.setModel(&model_);
        table_.setFont(grid.font());
        table_.verticalHeader()->hide();
        table_.verticalHeader()->setMinimumSectionSize(0);
        table_.verticalHeader()->setDefaultSectionSize(grid.rowHeight(0));
        table_.horizontalHeader()->setMinimumSectionSize(0);
        for (int column = 0; column < grid.model()->columnCount(); ++column)
            table_.setColumnWidth(column, grid.columnWidth(column));
        table_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table_.resize(grid.size());
        table_.setCurrentIndex(model_.index(0, 0));
        table_.show();
    }

    QTableView& table() { return table_; }
    /// Back to the first row once the next key could not turn a whole page.
    void turnBackNearTheEnd() {
        if (table_.currentIndex().row() + 2 * pageRows(table_) >= model_.rowCount({}))
            table_.setCurrentIndex(model_.index(0, 0));
    }

    static int pageRows(const QTableView& table) { return table.viewport()->height() / table.rowHeight(0); }

private:
    BareModel model_;
    QTableView table_;
};

/// Page Down on the grid, each commit and the callout's redraw, beside Page Down in a bare table: the same spell of
/// other work on the computer falls on both sides of each ratio. The grid goes back to its first line once the next key
/// could not turn a whole page, and each entry goes into a line of its own, outside the time.
void gridBesideBareTable(State& state, const Installation& site, CalloutRelease& callouts) {
    DetailingScreen screen(site);
    screen.shop().cad.totalRefreshMinutes = 1e-9; // so that the running weight is due at every line
    BareTable bare(screen.grid(), screen.list().size());
    Keyboard bareKeys(bare.table());
    Keyboard gridKeys(screen.grid());
    const DialogAccepter dialogs;
    const auto pageDown = [](Keyboard& keys, auto backNearTheEnd) {
        return Pass{.run = [&keys]() -> Refusal {
                        if (!keys.press(Qt::Key_PageDown)) return "Page Down painted nothing";
                        return passed;
                    },
                    .times = keysARound,
                    .before =
                        [&keys, backNearTheEnd] {
                            keys.activate();
                            backNearTheEnd();
                        }};
    };
    const std::vector<LineNo> lines = screen.lateBentLines(3);
    std::vector<BarlineRecord> before(lines.size());
    int entries = 0;
    // Times the key that ends the typing and leaves the line. The two texts take turns, so that each changes the cell.
    const auto commit = [&](std::size_t at, Field field, std::array<std::string_view, 2> texts) {
        return Pass{.run = [&, at]() -> Refusal {
                        const LineNo line = lines[at];
                        if (!gridKeys.press(Qt::Key_Down) || screen.window().cursorCell().line != line + 1)
                            return "the line was not left";
                        if (screen.list()[line] == before[at]) return "the entry changed nothing";
                        return passed;
                    },
                    .times = keysARound,
                    .before =
                        [&, at, field, texts] {
                            gridKeys.activate();
                            before[at] = screen.list()[lines[at]];
                            screen.scrollTo(lines[at]);
                            screen.click({lines[at], field});
                            gridKeys.type(texts[entries++ % 2]);
                        }};
    };
    std::vector<NamedPass> works = {
        {"barePageDown", pageDown(bareKeys, [&bare] { bare.turnBackNearTheEnd(); })},
        {"pageDown", pageDown(gridKeys,
                              [&screen] {
                                  const int rows = BareTable::pageRows(screen.grid());
                                  if (screen.window().cursorCell().line + 2 * rows >= screen.list().size())
                                      screen.click({1, Field::Qty});
                              })},
        {"commitQuantity", commit(0, Field::Qty, {"500", "600"})},
        {"commitDimension", commit(1, Field::DimB, {"27-3", "28-5"})},
        {"commitMark", commit(2, Field::Mark, {"N", "W"})},
        {"redrawCallout", redrawCallout(callouts)},
    };
    timeSideBySide(state, works);
    if (!dialogs.accepted().empty()) state.SkipWithError(qPrintable("asked: " + dialogs.accepted().front()));
}

} // namespace

void addWindowBenchmarks(Installation& installation, CalloutRelease& callouts) {
    const auto besideBareTable = [&callouts](State& state, const Installation& site) {
        gridBesideBareTable(state, site, callouts);
    };
    addBenchmark("gridBesideBareTable", besideBareTable, installation).Iterations(entriesMade);
}

} // namespace torvik
