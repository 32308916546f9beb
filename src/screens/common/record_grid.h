#pragma once

#include "screens/common/record_table.h"
#include "screens/common/table_view.h"
#include "screens/common/theme.h"

#include <functional>
#include <vector>

namespace torvik {

class Prompter;
class RecordModel;

/// The habits in which the record grids differ.
struct RecordGridOptions {
    int rowsPerPage = 25;
    int frozenColumns = 0;
    bool showsLineTitles = true;
    /// Numbered empty rows follow the list, and Down on a page's last row goes to the first column.
    bool grows = false;
    bool enterMovesDown = false;
    /// "+" goes to the start of the next line, except in the field `plusIsTextIn`.
    bool plusStartsNextLine = false;
    int plusIsTextIn = -1;
    /// Home, End and the page keys go to this field instead of the first column.
    int homeField = -1;
    QRgb cellColor = colors::cell;
};

/// The grid of jobs, releases, materials, prices, macros, stock and lap, and the preferences.
///
/// Enter and Tab go to the next cell; Home and End to the top and bottom of the page and, pressed twice, of the
/// list; the list scrolls by pages. Esc stores an open entry and goes on to the window.
class RecordGrid : public TableView {
public:
    /// The table is not asked anything before the first `refresh` or `moveTo`, so it may still be under construction.
    RecordGrid(RecordTable& table, std::vector<GridColumn> columns, RecordGridOptions options, Prompter& prompter,
               QWidget* parent = nullptr);

    const std::vector<GridColumn>& columns() const;
    /// The label shows the prompt of the cursor's column from now on.
    void setPromptLabel(QLabel* label);

    /// Call after changing the list from outside the grid's own commands. The cursor stays inside the list.
    void refresh();

    /// Line 0 while the list is empty.
    GridCell currentCell() const;
    /// Refreshes, and puts the cursor on a cell, turning to its page. Called from `editCell`, it overrules the key
    /// that ended the edit.
    void moveTo(GridCell cell);
    int topLine() const { return topRow() + 1; }

protected:
    void cellEdited(const QModelIndex& index, const QString& text) override;
    bool handleKey(const QKeyEvent& key) override;
    bool endsEdit(const QKeyEvent& key) const override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runCommand(const std::function<void()>& command);
    bool startsNextLine(const QKeyEvent& key) const;
    std::function<void()> commandFor(const QKeyEvent& key, bool repeated);

    int visibleColumnFrom(int column, int step) const;
    int firstColumn() const;
    int homeColumn() const;
    void stepSideways(int step, bool wraps);
    void stepDown();
    void stepUp();
    void turnPage(int direction);
    void goToPageEdge(bool bottom, bool ofWholeList);
    void clickCell(int row, int column);
    void userMove(int row, int column);
    void placeCursor(int row, int column);
    void holdPromptHeight();
    void turnToPageOf(int row);

    RecordTable& table_;
    RecordGridOptions options_;
    Prompter& prompter_;
    RecordModel* model_;
    QWidget* pageFoot_;
    QLabel* promptLabel_ = nullptr;
    int lastKey_ = 0;
};

} // namespace torvik
