/*
 * Keeps the place of the next row on the page and starts a page when there is none or it is full.
 * No page exists until the first row is asked for.
 */
#include "print/barlist/list_cursor.h"

#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "print/barlist/line_cells.h"

namespace torvik {
namespace {

// A pre-printed form is ruled at six rows to the inch.
constexpr int firstFormRow = 12;
constexpr int rowsOnForm = 48;
constexpr int rowsOfCutSheetBlock = 3;

} // namespace

ListCursor::ListCursor(BarlistSheet& sheet, PageHeading& heading, std::string title, ListCells columnHeadings,
                       std::string note)
    : sheet_(sheet), heading_(heading), form_(sheet.list().form), title_(std::move(title)), note_(std::move(note)) {
    // Left unset for a printed form, so startPage() prints no column headings.
    if (!form_.fillsPrintedForm()) columnHeadings_ = std::move(columnHeadings);
}

void ListCursor::startPage() {
    heading_.startPage({.title = title_, .note = note_});
    // Only the first page carries the note.
    note_.clear();
    hasPage_ = true;
    rowsOnPage_ = heading_.hasCutSheetBlock() ? rowsOfCutSheetBlock : 0;
    // With firstRow 20 the headings stand at 20 and the first line at 22. A cut sheet block moves
    // them to 26 and 28.
    lastRow_ = form_.firstRow + 2 * rowsOnPage_;
    if (columnHeadings_)
        sheet_.printRow(sheet_.headingTexts(*columnHeadings_, lastRow_), lastRow_, sheet_.listFrame(true));
}

// Stricter than takeRow(), which checks only the room on the sheet. Totals and notes may therefore
// run past the page length where a new line may not.
void ListCursor::makeRoomForLine() {
    const bool full = form_.fillsPrintedForm() ? rowsOnPage_ >= rowsOnForm : lastRow_ >= form_.pageLength;
    if (!hasPage_ || full || !sheet_.hasRoom(nextRow())) startPage();
}

void ListCursor::startSection(std::string title) {
    title_ = std::move(title);
    columnHeadings_.reset();
    startPage();
}

double ListCursor::nextRow() const {
    // The first row of a printed form is at 12 * 8 / 6 = 16 eighths, the next at 17.33.
    return form_.fillsPrintedForm() ? (rowsOnPage_ + firstFormRow) * 8.0 / 6 : form_.firstRow + 2 + 2 * rowsOnPage_;
}

double ListCursor::takeRow() {
    if (!hasPage_ || !sheet_.hasRoom(nextRow())) startPage();
    lastRow_ = nextRow();
    ++rowsOnPage_;
    return lastRow_;
}

double ListCursor::printRow(const ListCells& cells, const ListColumns& columns, bool ruled) {
    const double y = takeRow();
    sheet_.printRow(sheet_.cellTexts(cells, columns, y), y, sheet_.listFrame(ruled));
    return y;
}

double ListCursor::printItemRow(const BarlineRecord& line, double indent) {
    const double y = takeRow();
    // The item is printed at a whole eighth, but the caller gets the unrounded y.
    torvik::printItemRow(sheet_, line, roundHalfEven(y), indent);
    return y;
}

void printItemRow(BarlistSheet& sheet, const BarlineRecord& line, double y, double indent) {
    RowFrame frame = sheet.listFrame(!lineIsAcc(line));
    frame.indent = indent;
    sheet.printRow(sheet.cellTexts(itemRowCells(line, sheet.list()), sheet.columns().items, y), y, frame);
}

} // namespace torvik
