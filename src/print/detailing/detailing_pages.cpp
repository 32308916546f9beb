/*
 * Lays out one detailing list on a canvas: it takes the measurements of the chosen layout, walks
 * the lines from first to last and closes each page or sheet. layOutDetailingList builds a
 * DetailingPages, runs layOut and only then takes the text copy. The members share the state of
 * the page in hand: startPage clears the row counters and sets started_, and endPage clears
 * started_, which tells layOut whether a page is still open. Layouts with sheets have their sheet
 * counts filled in last, once every sheet is there to be counted.
 */
#include "print/detailing/detailing_pages_impl.h"
#include "print/detailing/weight_summary_page.h"

#include <cmath>
#include <stdexcept>

namespace torvik {

namespace {

// Where each layout puts its pages and rows.
constexpr DetailingLayoutSpec portraitSpec{
    DetailingLayout::Portrait, Orientation::Portrait, 13, 75, 76, 60, true, true};
constexpr DetailingLayoutSpec landscapeSpec{
    DetailingLayout::Landscape, Orientation::Landscape, 13, 58, 105, 82, true, true};
// With the bend shapes overlaid, pageIsFull ends a bending details page at row 54 (58 less
// overlaidRows) and not at 58.
constexpr DetailingLayoutSpec bendingSpec{
    DetailingLayout::BendingDetails, Orientation::Landscape, 4, 58, 100, 82, false, false};
constexpr DetailingLayoutSpec varyingSpec{
    DetailingLayout::VaryingStraightBars, Orientation::Portrait, 4, 75, 76, 60, false, false};
constexpr DetailingLayoutSpec labelsSpec{
    DetailingLayout::LabelList, Orientation::Portrait, 4, 75, 60, 60, false, false};
constexpr DetailingLayoutSpec cutSheetSpec{
    DetailingLayout::CutSheet, Orientation::Landscape, 7, 50, 105, 82, false, true};
constexpr DetailingLayoutSpec tabloidSpec{
    DetailingLayout::Tabloid, Orientation::Landscape, 7, 66, 165, 82, false, true};
constexpr DetailingLayoutSpec legalSpec{DetailingLayout::Legal, Orientation::Landscape, 11, 58, 135, 82, false, true};

// rowY gives each line two rows, so from the first rows above the 22nd line of a cut sheet stands
// at row 51 (7 + 2 + 2 * 21) and the 24th line of a legal sheet at row 59.
constexpr int cutSheetLines = 22;
constexpr int legalLines = 24;

} // namespace

// Members are set in the order of their declaration in the class, not of this list: sheet_ needs
// spec_ and planned_, and labelList() reads request_, so those must stay declared before it. The
// request, the lines and the pictures are not copied and must outlive the object.
DetailingPages::DetailingPages(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines,
                               PictureLibrary& pictures)
    : request_(request), shop_(request.shop), settings_(request.shop.settings), spec_(specFor(request)), lines_(lines),
      pictures_(pictures), planned_{request.shop, request.disk, request.job, request.release, lines, {}, {}},
      sheet_(canvas, planned_, spec_.firstRow, spec_.lastRow, labelList() ? request.labelIndent : 0),
      places_(slotPlaces(spec_.layout, request.shop.settings, request.lineColumn, request.columns)),
      firstRow_(spec_.firstRow) {
    const PaperSize paper = is(DetailingLayout::Tabloid) ? PaperSize::Tabloid
                            : is(DetailingLayout::Legal) ? PaperSize::Legal
                                                         : PaperSize::Letter;
    canvas.setPaper({paper, spec_.orientation});
    if (is(DetailingLayout::Portrait)) {
        DetailingFont font = detailingFont(spec_.layout, settings_);
        sheet_.ownFont = {std::move(font.name), font.size};
    }
    title_ =
        request.placingTitle.empty() ? "** REBAR CUT SHEET & SHIPPING LIST **" : "** " + request.placingTitle + " **";
}

void DetailingPages::layOut() {
    // With the description row the cut sheet shows its weight summary before the lines, in place of the chart.
    const bool summaryFirst = weightSummaryFirst(request_);
    if (summaryFirst) printWeightSummary();
    if (!request_.choices.onlyTotalsPage) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            // The text must be joined before the line prints, because this call also sets
            // joinedLines_. That counts the lines taken beyond the first: with i at 4 and two
            // lines joined, the loop goes on at 7.
            joinedNote_ = joinContinuedNotes(i);
            lineIndex_ = static_cast<int>(i) + 1;
            printLine(lines_[i]);
            i += joinedLines_;
        }
    }
    // The layouts without totals after their lines still print the totals page when it is all that was asked for.
    const bool totals =
        !summaryFirst && (request_.choices.onlyTotalsPage || (spec_.totalsPage && request_.choices.totalsPage));
    // When only the totals are asked for, no line has started a sheet, so the chart goes the
    // second way, without a sheet to close before it.
    if (hasSheets()) {
        if (request_.chartOnPageOne && started_ && totals) {
            // The chart stands at the foot of the one sheet, which its block then closes.
            printTotalsChart(true);
            endSheet();
            return fillInSheetCounts();
        }
        if (started_) endSheet();
        if (totals) printTotalsChart();
        // The number of sheets is known only now, so the counts must be filled in after the last
        // block is laid out.
        return fillInSheetCounts();
    }
    if (started_ && is(DetailingLayout::BendingDetails) && shop_.variants.customerStyleApprovalLine) {
        // One shop's bending details end in a line for the approval, three rows under the last.
        sheet_.print(
            {sheet_.text("APPROVED BY _____________________________      DATE ___________________", 8, rowY() + 1)});
    }
    if (totals) {
        // The page of the lines gets its number before the totals start a new one; started_ keeps
        // endPage from counting a page that was never begun.
        if (started_) endPage();
        printTotalsPage();
    }
    if (started_) endPage();
}

/// The label list is as wide as its columns, and its pages as long as the shop says.
DetailingLayoutSpec DetailingPages::specFor(const DetailingRequest& request) {
    DetailingLayoutSpec spec = detailingLayoutSpec(request.choices.layout);
    if (spec.layout != DetailingLayout::LabelList) return spec;
    // In tenths of an inch: without notes and with an indent of 21.25 the edge is 57.25, rounded
    // to 57. rowRight takes the indent off again and gives 35.75.
    spec.rightEdge = std::round((request.labelNotes ? 60 : 36) + request.labelIndent);
    if (request.shop.settings.labelListCount >= 1) spec.lastRow = request.shop.settings.labelListCount;
    return spec;
}

int DetailingPages::linesPerSheet() const {
    if (is(DetailingLayout::Legal)) return legalLines;
    if (!is(DetailingLayout::Tabloid)) return cutSheetLines;
    const int lines = settings_.placingList11x17Rows;
    // A setting of 0 or less, or above 32, counts as 32; 28 stays 28.
    return lines <= 0 || lines > 32 ? 32 : lines;
}

double DetailingPages::originX() const {
    // The setting is in inches and x in tenths, so an offset of 0.5 moves the sheet by 5.
    if (is(DetailingLayout::Legal)) return 10 * settings_.landscapeListOffset;
    return is(DetailingLayout::Tabloid) ? 10 * settings_.placingList11x17Offset : 0;
}

// Pages.
void DetailingPages::startPage() {
    // The page is turned first, so that the headings land on the new one. The counters go back to
    // 0 before anything prints, which puts the first line two rows under firstRow_.
    sheet_.turnPage();
    started_ = true;
    linesOnPage_ = 0;
    pageRow_ = 0;
    printPageHeading();
    printColumnHeadings();
}

void DetailingPages::endPage() {
    // Counted before the number is printed, so the first page closed reads "Page 1". Pages with
    // suppressed numbers are counted too.
    ++pageCount_;
    if (spec_.pageNumbers) {
        const std::string number =
            request_.choices.suppressPageNumbers ? "Page ____" : "Page " + std::to_string(pageCount_);
        sheet_.print({sheet_.text(number, spec_.rightEdge, customerLayout_ ? 8.4 : 4.2, PrintAlign::Right)});
    }
    started_ = false;
}

PlacedText DetailingPages::centred(std::string_view text, double xTenths, double yTenths, double size,
                                   bool italic) const {
    PageFont font;
    font.name = italic ? "Times" : "Arial";
    font.bold = !italic;
    font.italic = italic;
    font.size = size;
    // The width is known only once the text is placed, so it is first set at the left edge and
    // then moved back by half its width. Anchor and left must move together.
    PlacedText placed = placeText(text, font, {0, yTenths * twipsPerTenth}, PrintAlign::Left);
    placed.left = xTenths * twipsPerTenth - placed.width / 2;
    placed.anchor = placed.left;
    return placed;
}

void DetailingPages::printPageHeading() {
    if (is(DetailingLayout::Legal)) return printLegalHeading();
    if (is(DetailingLayout::Tabloid)) return printSteelForHeading();
    if (is(DetailingLayout::CutSheet)) return printCutSheetTitle();
    if (labelList()) return printLabelTitle();
    if (is(DetailingLayout::VaryingStraightBars)) return printVaryTitles();
    if (is(DetailingLayout::BendingDetails)) return printBendingTitle();
    // Portrait and Landscape are the two layouts that come this far.
    printPlacingHeading();
}

const DetailingLayoutSpec& detailingLayoutSpec(DetailingLayout layout) {
    using enum DetailingLayout;
    switch (layout) {
    case Portrait: return portraitSpec;
    case Landscape: return landscapeSpec;
    case BendingDetails: return bendingSpec;
    case VaryingStraightBars: return varyingSpec;
    case LabelList: return labelsSpec;
    case CutSheet: return cutSheetSpec;
    case Tabloid: return tabloidSpec;
    case Legal: return legalSpec;
    }
    // The switch names each layout and has no default, so a new layout needs a case here as well
    // as a spec above; without one the printout stops with this error.
    throw std::logic_error("a detailing layout has no page layout");
}

std::vector<std::string> layOutDetailingList(Canvas& canvas, const DetailingRequest& request,
                                             std::span<const BarlineRecord> lines, PictureLibrary& pictures) {
    DetailingPages pages(canvas, request, lines, pictures);
    pages.layOut();
    // The rows are moved out, so this has to follow layOut and gives them once.
    return pages.takeTextCopy();
}

} // namespace torvik
