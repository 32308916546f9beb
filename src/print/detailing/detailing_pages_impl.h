#pragma once

// The pages of the detailing lists, shared by the files of each layout. Only this folder includes it.

#include "barlist/totals/totals.h"
#include "core/materials/coatings.h"
#include "core/shop.h"
#include "print/barlist/planned_barlist.h"
#include "print/barliststyles/styled_sheet.h"
#include "print/detailing/cut_sheet_totals.h"
#include "print/detailing/detailing_pages.h"
#include "print/pictures/note_codes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvik {

constexpr std::size_t slotCount = 21;
constexpr int varyColumns = 3;
constexpr int overlaidRows = 4;

struct SlotPlace {
    double x = 0;
    PrintAlign align = PrintAlign::Left;
};

using SlotPlaces = std::array<std::optional<SlotPlace>, slotCount>;

/// Where each slot of a row stands in the layout; nothing for a slot that the layout leaves out.
SlotPlaces slotPlaces(DetailingLayout layout, const Settings& settings, DetailingRequest::LineColumn lineColumn,
                      CutSheetColumns columns);

/// The column rules of a line's row. A note at the right of the row takes the place of the last three dimensions.
std::vector<double> rowRules(DetailingLayout layout, bool noteInline, const Settings& settings,
                             DetailingRequest::LineColumn lineColumn = DetailingRequest::LineColumn::None,
                             CutSheetColumns columns = CutSheetColumns::Standard);

using Slots = std::array<std::string, slotCount>;

/// The plain-text copy of a list, a line of 110 characters for each printed row.
class TextCopy {
public:
    static constexpr std::size_t width = 110;
    static constexpr std::size_t noteSlot = 13;

    explicit TextCopy(bool on) : on_(on) {}

    /// Overwrites the line in hand from the slot's character on.
    void put(std::size_t slot, std::string_view text) {
        if (!on_) return;
        if (line_.empty()) line_.assign(width, ' ');
        const std::size_t at = positionOf(slot) - 1;
        line_.replace(at, std::min(text.size(), width - at), text.substr(0, width - at));
    }
    void write() {
        if (!on_) return;
        if (line_.empty()) line_.assign(width, ' ');
        lines_.push_back(rTrimNulls(line_));
        line_.clear();
    }
    void writeField(std::size_t slot, std::string_view text) {
        put(slot, text);
        write();
    }
    std::vector<std::string> take() { return std::move(lines_); }

private:
    static std::size_t positionOf(std::size_t slot) {
        constexpr std::size_t first[] = {7, 14, 23, 32, 41};
        if (slot >= 1 && slot <= 5) return first[slot - 1];
        if (slot >= 6 && slot <= 17) return 6 * slot + 12;
        return 1;
    }

    bool on_;
    std::string line_;
    std::vector<std::string> lines_;
};

/// Lays out one detailing list on a canvas: its pages, their rows and the sheet blocks.
class DetailingPages {
public:
    DetailingPages(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines,
                   PictureLibrary& pictures);

    std::vector<std::string> takeTextCopy() { return copy_.take(); }
    void layOut();

private:
    /// The label list is as wide as its columns, and its pages as long as the shop says.
    static DetailingLayoutSpec specFor(const DetailingRequest& request);
    bool labelList() const { return request_.choices.layout == DetailingLayout::LabelList; }
    /// The layouts whose pages are sheets with a block at their foot.
    bool hasSheets() const {
        return is(DetailingLayout::CutSheet) || is(DetailingLayout::Tabloid) || is(DetailingLayout::Legal);
    }
    int linesPerSheet() const;
    double originX() const;
    bool is(DetailingLayout layout) const { return spec_.layout == layout; }
    /// The label list's own width, measured from its indent.
    double rowRight() const { return labelList() ? spec_.rightEdge - request_.labelIndent : spec_.rightEdge; }
    double rowY() const { return firstRow_ + 2 + 2.0 * linesOnPage_; }

    // Pages.

    void startPage();
    void endPage();
    PlacedText centred(std::string_view text, double xTenths, double yTenths, double size, bool italic) const;
    std::string materialLine() const;
    std::string deliveryWeightText() const;
    void printPlacingHeading();
    void printBendingTitle();
    void printVaryTitles();
    void printLabelTitle();
    void printCutSheetTitle();
    void printSteelForHeading();
    /// The wide 8.5 x 14 heading, which the shop chooses, or which one shop always has.
    bool clientGrid() const { return settings_.placingListHeadingStyle == 2 || shop_.variants.customerStyleDetailPage; }
    /// The wide style: a box for the logo at the left, then four framed rows of two cells with the client, project and
    /// structure in bold. The page text is filled in once the sheets are counted.
    void printClientGridHeading();
    /// Four rows of three cells across the sheet; the page text is filled in once the sheets are counted.
    void printLegalHeading();
    void printPageHeading();
    /// The three columns of the varying straight bars list: each is a box with two rules.
    void printVaryRow(const Slots& slots, double y, int column);
    void copySlots(const Slots& slots, std::string_view note);
    void printSlots(const Slots& slots, double y, std::string_view note, bool noteInline);
    /// The label stands in an oval, unless it is the column's heading.
    void printLabelRow(const Slots& slots, double y);
    /// The mark's heading reaches over the column of the REL field or the weight; its word stands in that column.
    std::string markHeading() const { return "MARK"; }
    void printLineColumnHeading(double row);
    double lineColumnX() const;
    /// The bend shape, REL field or weight of a line, in its own column of the sheet.
    void printLineColumn(const BarlineRecord& line, double row);
    double lineWeight(const BarlineRecord& line) const;
    void printColumnHeadings();

    // Lines.

    bool pageIsFull() const {
        if (pageRow_ >= spec_.lastRow) return true;
        return request_.shapesOverlaid && pageRow_ >= spec_.lastRow - overlaidRows;
    }
    void printLine(BarlineRecord line);

    // The cut sheet's sheets.

    /// A sheet ends in its block: the weights of its own bars by size, the job, the release and the sheet's number.
    void endSheet();
    double blockY(int row) const;
    std::string gradeText() const;
    /// The label of a size row of the sheet block, from 0: "#5", or the size in the job's metric sizes.
    std::string blockSizeLabel(std::size_t row) const;
    /// The weights of this sheet's lines: #2 to #11, every other material, the sheet and the whole list.
    std::array<double, 15> sheetWeights() const;
    void printStandardNotes(bool chart);
    void printSheetBlock(bool totals);
    /// "SHEET 2 OF 5" on every sheet, from the sheets really laid out. A totals page counts when it shows weights.
    void fillInSheetCounts();
    /// The totals of the cut sheet by size, on a page of their own, which ends in its sheet block.
    void printTotalsChart(bool onPageOne = false);
    /// "MTR'S REQUIRED", and "DOMESTIC" above it, at the left under the chart; lower when the chart reaches there.
    void printMillTestNotice(double firstFreeRow);
    /// The cut sheet's weight summary and its shipping form, on pages of their own.
    void printWeightSummary();
    /// A note of the 11x17 or 8.5 x 14 list that ends in two underscores goes on in the notes under it: up to four
    /// parts, or three on 8.5 x 14, print as one row. Returns the joined text, and counts the lines that it took.
    std::string joinContinuedNotes(std::size_t first);
    void startNextPage() {
        endPage();
        startPage();
    }
    /// A new vary group, or one that goes on, stands in the next column, or at the top of a new page.
    void nextVaryColumn();
    void drawRevisionTriangles(int count);
    void printTextRow(std::string_view text, double x);
    /// A picture of the misc folder drawn into the row, which shows only its sides.
    void printPictureNote(const BarlineRecord& line);
    /// Notes, function lines, accessories and empty lines print as one text across the row. False for bars.
    bool printAsText(BarlineRecord& line, const NoteMarkers& markers);
    std::string lengthText(Length length) const;
    std::string fractioned(const std::string& text) const;
    std::string cutSheetTimesText(std::string_view count) const;
    std::string sizeText(const BarlineRecord& line) const;
    Slots labelSlots(const BarlineRecord& line) const;
    Slots tabloidSlots(const BarlineRecord& line) const;
    Slots legalSlots(const BarlineRecord& line) const;
    Slots barSlots(const BarlineRecord& line) const;
    Slots placingSlots(const BarlineRecord& line) const;
    void printBars(const BarlineRecord& line);

    // The totals of the chart and the totals page.

    /// A row of the totals: one material, in one coating when they are broken out, or the grand total.
    struct ChartPick {
        std::optional<int> material;
        std::optional<Coating> coating;
    };
    struct ChartTotals {
        BarlistTotals all;
        BarlistTotals bundled;            ///< The rebar that ships in tag bundles, for the stock column.
        std::vector<TotalsRowCells> rows; ///< Of both, as the chart counts them.
    };
    /// Pieces or a share in tenths of a percent, and weight in the printed unit; 0 or below prints nothing.
    struct ChartFigures {
        long long pieces = 0;
        long long weight = 0;
        bool share = false;
    };

    ChartTotals chartTotals(bool stock) const;
    /// Each material with pieces, in each coating when they are broken out, then the grand total below a blank row.
    void forEachTotalsRow(const BarlistTotals& totals,
                          const std::function<void(const std::string&, const ChartPick&, int)>& print) const;
    /// TOTAL, STRAIGHT, LIGHT BENT, HEAVY BENT and, with the stock column, STOCK. Straight bars that ship in tag
    /// bundles count as stock, and with `shares` each column but the first shows its share of the row's weight.
    std::vector<ChartFigures> chartFigures(const ChartTotals& totals, const ChartPick& pick, bool stock,
                                           bool shares) const;

    // The shipping list totals page.

    std::string totalsLabel(int material) const;
    void printTotalsPage();
    /// Under the totals: the lines that they leave out because no material weighs them.
    void printLinesNotWeighed(double row);

    const DetailingRequest& request_;
    const Shop& shop_;
    const Settings& settings_;
    DetailingLayoutSpec spec_;
    std::span<const BarlineRecord> lines_;
    PictureLibrary& pictures_;
    PlannedBarlist planned_;
    StyledSheet sheet_;
    SlotPlaces places_;

    int firstRow_;
    int markers_ = static_cast<int>(std::ranges::count_if(lines_, isPageBreakMarker));
    std::vector<BarlineRecord> sheetLines_;
    std::vector<std::pair<int, bool>> sheets_; ///< The page of each sheet block, and whether it closes the totals.
    int lineIndex_ = 0;                        ///< Of the line in hand, from 1.
    TextCopy copy_{request_.shop.settings.placingListTextCopy};
    std::string joinedNote_;
    std::size_t joinedLines_ = 0;
    int varyColumn_ = 0;
    std::int32_t previousVaryGroup_ = 0;
    int linesOnPage_ = 0;
    int pageRow_ = 0;
    int pageCount_ = 0;
    bool started_ = false;
    std::string title_;
    std::string note_;
    /// The placing list's heading and page number as one shop has them.
    bool customerLayout_ = shop_.variants.isCustomerDetailingVariant(request_.company);
};

} // namespace torvik
