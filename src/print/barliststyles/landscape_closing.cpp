/*
 * Prints the tail of a landscape copy: the lines sorted into other_, then the notes and the
 * received-by text. Each of the two parts sets section_, weighs what it has to print against the
 * lines left on the sheet and calls newListPage when the page will not do. Lines are placed at
 * sheet_.lineY(), so lineCount must go up after each printed line and for each gap. The closing
 * block measures notes and receipt together before it prints either.
 */
#include "print/barliststyles/landscape_copy.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "bends/catalogue/bend_code.h"
#include "core/dates/date_text.h"
#include "core/lines/accessories.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/numbers/number_format.h"
#include "core/text/text.h"
#include "print/barlist/line_cells.h"
#include "print/barlist/printout_texts.h"
#include "print/barliststyles/landscape_heading.h"

#include <algorithm>

namespace torvik::landscapeList {

namespace {

// The four caption lines that printReceipt adds under the date when the customer signs its own
// receipt.
constexpr int deliveryLines = 4;

} // namespace

// Takes the record by value because the accessory conversion replaces it, while lines_ keeps the
// original. The caller raises lineCount.
void LandscapeCopy::printOtherLine(BarlineRecord line) {
    if (settings_.styledListAccessoryUnits && lineIsAccessory(line, units_.job, shop_))
        line = accessoryQtyText(line, lineCalcWeight(line, list_.release, units_.job, shop_), units_.job, shop_);
    LineCells cells;
    const double weight = printedLineWeight(line, list_);
    cells[1] = numberField(line.qty, 5);
    // A zero weight leaves the cell empty; weightText also gives an empty text when weights are
    // hidden.
    if (weight != 0) cells[weightCell] = weightText(weight);
    const double y = sheet_.lineY();
    if (lineIsAcc(line)) {
        // The accessory text stands alone in the size cell, so quantity, length and mark stay
        // empty.
        cells[1].clear();
        cells[2] = accessoryLineText(line, !units_.convertsLengths(), false, units_.job, shop_);
        return printPlain(cells, y, false);
    }
    // The coating is added first, so the grade stripping works on the finished text.
    cells[2] = stripGradeNumbers(addCoatingToText(printTexts(line).material, line, list_.release, shop_), settings_);
    cells[3] = lengthText(line);
    cells[4] = line.mark.trimmed() + labourCodeLabel(line);
    printPlain(cells, y, true);
}

void LandscapeCopy::printOtherLines() {
    if (other_.empty()) return;
    section_ = StyledSection::Other;
    const bool fits = static_cast<int>(other_.size()) <= sheet_.linesLeft();
    // Straight or special lines always count as something to follow on from; bent lines only when
    // they did not end near the foot of the page.
    const bool follows = !straight_.empty() || !special_.empty() || (!bent_.empty() && !endedNearPageEnd_);
    if (settings_.styledListSheetBreak) uncountedPage_ = true;
    if (!fits || !follows || settings_.styledListSheetBreak) newListPage();
    const bool anyMesh =
        std::ranges::any_of(other_, [&](std::size_t i) { return lineIsMesh(lines_[i], units_.job, shop_); });
    if (anyMesh) {
        printMeshHeadings();
        ++sheet_.lineCount;
    }
    for (const std::size_t i : other_) {
        // Tested before each line, so a section longer than one page runs on to the next.
        if (sheet_.lineCount > sheet_.lineLimit()) newListPage();
        printOtherLine(lines_[i]);
        ++sheet_.lineCount;
    }
    if (!notes_.empty()) ++sheet_.lineCount;
}

void LandscapeCopy::printTextLine(const std::string& text) {
    LineCells cells;
    cells[2] = text;
    printPlain(cells, sheet_.lineY(), false);
    ++sheet_.lineCount;
}

// Keeps notes and receipt on one page where it can. Three notes and a two-line receipt need 3 + 1
// + 2 = 6 lines, so the block stays on the page if at least 5 are left.
void LandscapeCopy::printClosingBlock() {
    const std::vector<std::string> receipt =
        settings_.receivedByBlock ? receivedByBlockText(shop_, list_.disk) : std::vector<std::string>{};
    const bool delivery = shop_.variants.customerDeliveryReceipt;
    const int receiptLines =
        (receipt.empty() ? 0 : 1 + static_cast<int>(receipt.size())) + (delivery ? deliveryLines : 0);
    // Joined notes need two lines however many there are: the text and the gap after it.
    const int noteLines = settings_.releaseNoteLines && !notes_.empty() ? 2 : static_cast<int>(notes_.size());
    const bool fabDate = settings_.customerCode == 20;
    // Leaves before section_ changes or a page is started, so an empty block makes no page of its
    // own.
    if (noteLines == 0 && receiptLines == 0 && !fabDate) return;

    section_ = StyledSection::Closing;
    if (!sheet_.pageStarted() || noteLines + receiptLines > sheet_.linesLeft() + 1) newListPage();
    if (!settings_.styledNoFabDate && (noteLines > 0 || fabDate)) printNotes();
    if (!receipt.empty()) printReceipt(receipt);
}

void LandscapeCopy::printNotes() {
    // Works on a copy, so the fabrication date never gets into notes_.
    std::vector<std::string> notes = notes_;
    if (settings_.customerCode == 20) {
        // The date goes in front of the first note, so there has to be one.
        if (notes.empty()) notes.emplace_back();
        notes[0] = "FAB DATE: " + list_.release.dateToFab.trimmed() + "  " + notes[0];
    }
    if (settings_.releaseNoteLines && !notes.empty()) notes = {join(notes, "")};
    for (const std::string& note : notes) printTextLine(note);
    ++sheet_.lineCount;
}

// Needs a receipt with at least one line, as front() is read; printClosingBlock calls it only
// then.
void LandscapeCopy::printReceipt(const std::vector<std::string>& receipt) {
    std::string date = "Report Printed " + longDateText(list_.today);
    // With printoutNoDate set the date still prints, but from longDateText instead of
    // longDateTimeText.
    if (!settings_.printoutNoDate) date = "Report Printed " + longDateTimeText(list_.today);
    const std::string gap(settings_.reportPrintedGap ? 10 : 12, ' ');
    if (!shop_.variants.customerDeliveryReceipt) {
        printTextLine(receipt.front() + gap + date);
        for (std::size_t k = 1; k < receipt.size(); ++k) printTextLine(receipt[k]);
        return;
    }
    // The customer signs its own receipt in place of the received-by line.
    printTextLine(std::string(120, ' ') + gap + date);
    const std::string indent(12, ' ');
    for (const std::string& line :
         {indent + "DESPACHO POR" + std::string(60, ' ') + "FECHA", indent + "CHOFER" + std::string(74, ' ') + "PLACA",
          indent + "RECIBIDO POR" + std::string(63, ' ') + "FECHA", indent + "FIRMA Y SELLO DE CLIENTE"})
        printTextLine(line);
}

} // namespace torvik::landscapeList
