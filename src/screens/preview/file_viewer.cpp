/*
 * Shows lines of text for reading, in a grid that cuts each line into one to three columns.
 * viewFile reads a file and passes its lines to viewLines, which runs the dialog. The cuts and the
 * longest line give the slices; these set the widths of the columns and tell the model which
 * characters each cell holds. A file that cannot be read is reported, and the viewer then opens
 * with no lines.
 */
#include "screens/preview/file_viewer.h"

#include "core/doors/prompter.h"
#include "core/files/text_file.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"
#include "screens/common/table_view.h"
#include "screens/common/theme.h"
#include "screens/preview/screen_printing.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace torvik {
namespace {

/// The characters of each line that a column shows, from column 1.
struct Slice {
    // Counted from 1, so the first slice starts at 1 and not at 0.
    int start;
    int width;
};

/// The last column is widened for the longest line, so that no report loses its end.
std::vector<Slice> slicesOf(const ViewFileRequest& request, const std::vector<std::string>& lines) {
    std::vector<Slice> slices;
    int start = 1;
    for (const int cut : {request.firstCut, request.secondCut}) {
        // A cut that does not reach the current start ends the cutting, so a first cut of 0 also
        // switches off the second. Cuts of 20 and 50 give characters 1 to 20 and 21 to 50, and
        // leave the rest from 51.
        if (cut < start) break;
        slices.push_back({start, cut - start + 1});
        start = cut + 1;
    }
    // What a cut leaves over takes only the room that it needs, so that a narrow chart does not scroll sideways.
    int width = !slices.empty() ? 1 : request.columnChars > 0 ? request.columnChars : 81;
    // If the last slice starts at 51 and the longest trimmed line has 60 characters, the width
    // becomes 60 - 51 + 1 = 10. Shorter lines give zero or less here and cannot shrink the
    // starting width, so the column keeps at least one character.
    for (const std::string& line : lines) width = std::max(width, countOf(rTrimNulls(line)) - start + 1);
    slices.push_back({start, width});
    return slices;
}

class LinesModel : public QAbstractTableModel {
public:
    LinesModel(std::vector<std::string> lines, std::vector<Slice> slices, QObject* parent)
        : QAbstractTableModel(parent), lines_(std::move(lines)), slices_(std::move(slices)) {
        // A form feed would take up a position and push the rest of its line past the cuts. The
        // slices were measured with it still there, so a column can only come out wider than
        // needed.
        for (std::string& line : lines_) std::erase(line, '\f');
    }

    int rowCount(const QModelIndex&) const override { return countOf(lines_); }
    int columnCount(const QModelIndex&) const override { return countOf(slices_); }

    QVariant data(const QModelIndex& index, int role) const override {
        // Other roles get an empty answer, which leaves fonts, colours and alignment to the view.
        if (role != Qt::DisplayRole) return {};
        const Slice& slice = slices_[static_cast<std::size_t>(index.column())];
        const std::string& line = lines_[static_cast<std::size_t>(index.row())];
        // Nulls inside the text become spaces one for one, so what follows them keeps its place in
        // the column.
        return toQString(rTrimNulls(safeMid(line, slice.start, slice.width))).replace(QChar(0), ' ');
    }

private:
    std::vector<std::string> lines_;
    std::vector<Slice> slices_;
};

/// For reading only: Enter leaves the window, where it has an Exit button.
class LinesView : public TableView {
public:
    // Stays empty unless there is an Exit button; it is tested before each call, as calling an
    // empty std::function throws.
    std::function<void()> onEnter;

protected:
    bool handleKey(const QKeyEvent& key) override {
        if (isEnterKey(key) && onEnter) onEnter();
        // Enter counts as handled even when nothing is set to run, so it does not act on the grid
        // or the dialog.
        return isEnterKey(key);
    }
};

class FileViewer : public QDialog {
public:
    FileViewer(std::vector<std::string> lines, const ViewFileRequest& request, Workstation& workstation,
               QWidget* parent)
        : QDialog(parent), grid_(new LinesView) {
        setObjectName("frmViewfilebig");
        setWindowTitle(toQString(request.title) + "  --  View File, then " +
                       (request.showExit ? "Press ENTER KEY to Exit" : "Click on X to Exit"));
        // Counted now, because the lines are moved away in the next step.
        const int lineCount = countOf(lines);
        fillGrid(std::move(lines), request);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(grid_);
        // The grid gets the focus first; makeButtons then moves it to the Exit button if there is
        // one.
        grid_->setFocus();
        if (request.showExit || request.showPrintScreen) layout->addLayout(makeButtons(request, workstation));

        const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
        // Three rows are added to those of the lines: 10 lines at 18 pixels ask for 13 * 18 = 234.
        // Above 1000 lines the height asked for grows no further.
        const int fitted = (std::min(lineCount, 1000) + 3) * rowHeight;
        fitToScreen(*this, {sizeHint().width(), request.fitHeight ? fitted : screen()->size().height()});
    }

protected:
    /// The list can be scrolled while the Exit button holds the focus.
    void keyPressEvent(QKeyEvent* key) override {
        if (key->key() == Qt::Key_PageDown) return grid_->setTopRow(grid_->topRow() + grid_->pageRows());
        if (key->key() == Qt::Key_PageUp) return grid_->setTopRow(grid_->topRow() - grid_->pageRows());
        QDialog::keyPressEvent(key);
    }

private:
    void fillGrid(std::vector<std::string> lines, const ViewFileRequest& request) {
        // Has to be measured before the lines are moved into the model.
        const std::vector<Slice> slices = slicesOf(request, lines);
        grid_->setObjectName("zgrid");
        // The grid is the model's parent and deletes it. The model gets a copy of the slices,
        // since their widths are still needed below.
        grid_->setModel(new LinesModel(std::move(lines), slices, grid_));
        // Tab then leads out of the grid to the buttons instead of going from cell to cell.
        grid_->setTabKeyNavigation(false);
        grid_->horizontalHeader()->hide();
        grid_->verticalHeader()->hide();
        // The constructor reads this height back to work out the height of the window.
        grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 3);
        int column = 0;
        for (const Slice& slice : slices) grid_->setColumnCharacters(column++, slice.width);
    }

    QLayout* makeButtons(const ViewFileRequest& request, Workstation& workstation) {
        auto* buttons = new QVBoxLayout;
        if (request.showExit) {
            QPushButton* exit = makeButton({"cmdExit", "Press Enter", [this] { accept(); }}, workstation.prompter);
            // The button joins the window before it asks for the focus, because focus is kept by
            // window.
            exit->setParent(this);
            exit->setFocus();
            buttons->addWidget(exit);
            connect(grid_, &QTableView::clicked, exit, [exit] { exit->setText("EXIT"); });
            // With this, Enter closes the window from the grid as well as from the button.
            grid_->onEnter = [this] { accept(); };
        }
        if (request.showPrintScreen) {
            // Holds a reference to the workstation, which the caller keeps alive for as long as
            // the dialog runs.
            const auto print = [this, &workstation] { printScreen(*this, workstation); };
            buttons->addWidget(makeButton({"cmdPrintscreen", "Print Screen", print}, workstation.prompter));
        }
        buttons->addStretch();
        return buttons;
    }

    LinesView* grid_;
};

} // namespace

void viewLines(std::vector<std::string> lines, const ViewFileRequest& request, Workstation& workstation,
               QWidget* parent) {
    FileViewer viewer(std::move(lines), request, workstation, parent);
    runDialog(viewer, Asked::ByCommand);
}

void viewFile(std::string_view path, const ViewFileRequest& request, Workstation& workstation, QWidget* parent) {
    const std::optional<std::vector<std::string>> lines = readLines(path, workstation.disk);
    if (!lines) workstation.prompter.tell({"", "file missing"});
    // A missing file becomes an empty list of lines, so the viewer still opens after the message.
    viewLines(lines.value_or(std::vector<std::string>{}), request, workstation, parent);
}

} // namespace torvik
