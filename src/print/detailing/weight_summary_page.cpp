/*
 * Sets a table of pieces and weights by material, continued over as many pages as it needs, and a
 * shipping form under the end of the table. The totals are computed once, reduced to rows and
 * merged before the first page is begun. Starting and ending a page is left to two callbacks,
 * through which the surrounding list puts its own heading and block on the same sheets. The
 * running row is shared by the table's methods: a page start sets it and each printed row moves it
 * on. The form stands at fixed rows below the table's limit and does not use it.
 */
#include "print/detailing/weight_summary_page.h"

#include "barlist/totals/totals.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "print/barliststyles/styled_sheet.h"
#include "print/detailing/cut_sheet_totals.h"
#include "print/detailing/detailing_pages_impl.h"
#include "print/detailing/detailing_request.h"

#include <algorithm>
#include <array>
#include <string>

namespace torvik {
namespace {

/// The table stops above the notice and the stamp of the shipping form.
constexpr int lastTableRow = 41;
constexpr double titleX = 38;
constexpr double gradeX = 88;
constexpr double receiptSize = 12;
constexpr double noticeSize = 10;
// The type size of the colour-code grid, whereas the next constants but one are widths: eight
// cells of 3.75 make the grid's 30.
constexpr double gridSize = 7.5;
constexpr double itemSize = 9;
constexpr double gridCell = 3.75;
constexpr double gridWidth = 30;
/// The frame of the notice, in tenths, and its pen in twips.
constexpr double frameLeft = 34.4;
constexpr double frameRight = 81.6;
constexpr double frameWidth = 100;

// One heading with its pair of right-aligned figures. For BENT the heading is centred at 24.5,
// midway between the rules at 13 and 36, with pieces ending at 20 and weights at 32.
struct SummaryColumn {
    std::string_view title;
    TotalsClass bending;
    double centre;
    double piecesEdge; ///< The weight ends 12 further right.
};

constexpr SummaryColumn columns[] = {
    {"BENT", TotalsClass::HeavyBent, 24.5, 20},
    {"STRAIGHT", TotalsClass::Straight, 47.5, 43},
    {"TOTAL", TotalsClass::All, 70.5, 66},
};
constexpr double itemCentre = 93.5;
constexpr double weightStep = 12;
/// The summary's four columns are 23 wide from x 13.
constexpr std::array<double, 4> rules{13, 36, 59, 82};

// The text is first placed at x 0 to learn its width, then moved. Left edge and anchor move
// together so that they keep agreeing.
PlacedText centredText(std::string_view text, double xTenths, double yTenths, PageFont font) {
    PlacedText placed = placeText(text, std::move(font), {0, yTenths * twipsPerTenth}, PrintAlign::Left);
    placed.left = placed.anchor = xTenths * twipsPerTenth - placed.width / 2;
    return placed;
}

PageFont arial(double size, bool bold = false, bool underline = false) {
    PageFont font;
    font.name = "Arial";
    font.size = size;
    font.bold = bold;
    font.underline = underline;
    return font;
}

// Values below 1 leave the cell blank, so a material without bent bars shows no zeros.
std::string figureText(double value) {
    return value >= 1 ? numberField(value, 7) : std::string();
}

// Holds references and a span, not copies, so everything passed in must outlive the object. It is
// made for a single call of print().
class SummaryPages {
public:
    SummaryPages(StyledSheet& sheet, const DetailingRequest& request, std::span<const BarlineRecord> lines,
                 double rightEdge, const WeightSummarySheets& sheets)
        : sheet_(sheet), request_(request), lines_(lines), rightEdge_(rightEdge), sheets_(sheets) {}

    void print() {
        const Shop& shop = request_.shop;
        const BarlistTotals totals = totalBarList(lines_, request_.units, shop);
        std::vector<TotalsRowCells> rows = totalsRowCells(totals, BarlistTotals{}, false);
        if (takesOutNonRebarStraight(request_)) leaveOutNonRebarStraight(rows, shop);
        // The BENT column reads nothing but the HeavyBent cell, so the bent classes have to be
        // merged before rows are printed.
        mergeBentClasses(rows);

        startPage();
        for (const TotalsRowCells& row : rows)
            if (row.of(TotalsClass::All).pieces > 0) printRow(row);
        // The form is drawn after this call, so the callback must leave the sheet on the page it
        // closes.
        sheets_.closePage();
        printShippingForm();
    }

private:
    // Leaves row_ on the caption row, four below the row that the callback gave. The first
    // material therefore lands two rows further down.
    void startPage() {
        row_ = sheets_.startPage();
        sheet_.lineBox(row_, 0, rightEdge_);
        sheet_.print({sheet_.text(weightSummaryTitle(request_), titleX, row_)});

        row_ += 2;
        std::vector<PlacedText> titles;
        for (const SummaryColumn& column : columns) titles.push_back(centred(column.title, column.centre));
        titles.push_back(centred("ITEM NUMBER", itemCentre));
        sheet_.print(std::move(titles));
        sheet_.lineBox(row_, 0, rightEdge_, rules);

        row_ += 2;
        std::vector<StyledCell> captions{{"SIZE", 1}};
        for (const SummaryColumn& column : columns) {
            captions.push_back({"PIECES", column.piecesEdge, PrintAlign::Right});
            captions.push_back({"WEIGHT", column.piecesEdge + weightStep, PrintAlign::Right});
        }
        captions.push_back(
            {summaryGradeCaption(request_.release.grade.raw(), request_.convertsLengths(), request_.units), gradeX});
        sheet_.printRow(captions, row_, 0, rightEdge_, rules);
        sheet_.lineBox(row_, 0, rightEdge_, rules);
    }

    // Reads row_ at the time of the call, so the row must be moved on before the titles are built.
    PlacedText centred(std::string_view text, double x) const {
        PlacedText placed = sheet_.text(text, x, row_);
        placed.left = placed.anchor = placed.left - placed.width / 2;
        return placed;
    }

    void printRow(const TotalsRowCells& row) {
        // The total stands one empty row below the materials.
        const int gap = row.isTotal() ? 4 : 2;
        // With the last row at 39, a material goes to 41 and still fits, but the total would need
        // 43 and moves to a new page. There the same gap is kept below the captions.
        if (row_ + gap > lastTableRow) {
            sheets_.closePage();
            startPage();
        }
        row_ += gap;
        sheet_.lineBox(row_, 0, rightEdge_, rules);

        const std::string label = row.isTotal() ? "Total" : weightSummaryLabel(*row.material, request_);
        std::vector<StyledCell> cells;
        // Bar sizes in inches line up at their right ends, at x 10; metric sizes and other
        // materials start at the left edge.
        if (contains(label, "REBAR") && !contains(label, "mm"))
            cells.push_back({label, 10, PrintAlign::Right});
        else
            cells.push_back({label, 1});
        const double factor = request_.weightFactor();
        for (const SummaryColumn& column : columns) {
            const TotalsCell& cell = row.of(column.bending);
            const auto pieces = static_cast<double>(roundHalfEven64(cell.pieces));
            // The unit factor is applied before rounding, and each cell is rounded on its own.
            // Weights of 10.4 and 10.4 print as 10 and 10, while a total cell of 20.8 prints as
            // 21.
            const auto weight = static_cast<double>(roundHalfEven64(factor * cell.weight));
            cells.push_back({figureText(pieces), column.piecesEdge, PrintAlign::Right});
            cells.push_back({figureText(weight), column.piecesEdge + weightStep, PrintAlign::Right});
        }
        sheet_.printRow(cells, row_, 0, rightEdge_, rules);
        if (!row.isTotal()) printItemNumber(*row.material);
    }

    /// Short numbers stand under the grade; the longest take a smaller type to keep within the column.
    void printItemNumber(int material) {
        const MaterialRecord* record = materialAt(material, request_.shop);
        if (!record) return;
        const std::string item = materialItemCode(*record, request_.convertsLengths(), request_.units);
        if (item.empty()) return;
        std::vector<PlacedText> texts;
        // 20 characters still start at 88, 21 to 25 start at 83.5, and from 26 on the text starts
        // at 83 in size 9.
        if (item.size() < 21)
            texts.push_back(sheet_.text(item, gradeX, row_));
        else if (item.size() < 26)
            texts.push_back(sheet_.text(item, 83.5, row_));
        else
            texts.push_back(sheet_.text(item, 83, row_, PrintAlign::Left, itemSize));
        // The starting points above are only a first choice; this holds the text between the last
        // rule and the right edge, less a margin on both sides.
        fitTexts(texts, sheet_.twipsAt(rules.back()) + cellMargin, sheet_.twipsAt(rightEdge_) - cellMargin);
        sheet_.print(std::move(texts));
    }

    void printShippingForm() {
        printReceiptNotice(sheet_, request_.company[0]);
        // Clear of the notice's frame by a cell's margin, and still before the box that it names.
        constexpr double shippedBox = 93;
        std::vector<PlacedText> shipped{sheet_.text("DATE SHIPPED", frameRight + 1.1, 52.6)};
        fitTexts(shipped, shipped.front().left, sheet_.twipsAt(shippedBox) - cellMargin);
        sheet_.print(std::move(shipped));
        sheet_.lineBox(52, shippedBox, rightEdge_);
        for (int row = 50; row <= 62; row += 2) {
            printColorCodeRow(sheet_, row, 0);
            // Rows 50 and 52 are single boxes across the grid's width. From row 54 on, seven inner
            // rules at 3.75 to 26.25 divide the box into eight cells.
            if (row <= 52) {
                sheet_.lineBox(row, 0, gridWidth);
                continue;
            }
            std::vector<double> cells;
            for (int c = 1; c < 8; ++c) cells.push_back(gridCell * c);
            sheet_.lineBox(row, 0, gridWidth, cells);
        }
    }

    StyledSheet& sheet_;
    const DetailingRequest& request_;
    std::span<const BarlineRecord> lines_;
    double rightEdge_;
    const WeightSummarySheets& sheets_;
    int row_ = 0;
};

} // namespace

bool weightSummaryFirst(const DetailingRequest& request) {
    return request.choices.layout == DetailingLayout::CutSheet && request.shop.settings.descriptionRow;
}

void printDetailingWeightSummary(StyledSheet& sheet, const DetailingRequest& request,
                                 std::span<const BarlineRecord> lines, double rightEdge,
                                 const WeightSummarySheets& sheets) {
    SummaryPages(sheet, request, lines, rightEdge, sheets).print();
}

// Two vertical units meet here: the centred lines are given in tenths of an inch, the notice in
// eighths. The receipt line at 56.75 is thus 5.675 inches down and stands above the notice's first
// line at 48.4, which is 6.05 inches down.
void printReceiptNotice(StyledSheet& sheet, std::string_view company) {
    constexpr double centre = 56.5;
    std::vector<PlacedText> texts{
        centredText("RECEIVED BY  ___________________ DATE _________", centre, 56.75, arial(receiptSize)),
        centredText("NOTICE TO CONTRACTOR AND STEEL PLACER", centre, 58.75, arial(receiptSize))};
    struct Piece {
        std::string text;
        double x;
        double row;
        bool bold;
        bool underline;
    };
    // Bold and underline change within a line, and a placed text has one font, so each line is cut
    // into pieces with their own x. A changed wording or size needs the x of the pieces after it
    // adjusted too.
    const Piece notice[] = {
        {"Backcharges", 37, 48.4, true, true},
        {"for corrective work", 46.5, 48.4, false, false},
        {"will not be accepted", 58.5, 48.4, false, true},
        {"unless", 71, 48.4, false, false},
        // The longest line of the notice starts one cell margin inside the frame.
        {"Authorized in writing", 34.8, 49.6, true, false},
        {"by: " + trimNulls(company), 48.5, 49.6, false, false},
        {"Before", 62, 49.6, true, true},
        {"any such costs are", 66.8, 49.6, false, false},
        {"incurred. Claims for shortages/damaged goods must be made within", 35.4, 50.8, false, false},
        {"7 days of delivery to qualify for credit or replacement consideration.", 36, 52, false, false},
    };
    for (const Piece& piece : notice)
        texts.push_back(placeText(piece.text, arial(noticeSize, piece.bold, piece.underline),
                                  {sheet.twipsAt(piece.x), piece.row * twipsPerEighth}, PrintAlign::Left));
    sheet.print(std::move(texts));

    // The heavy frame lies outside its lines, so that it keeps clear of the notice's first letters.
    Canvas& canvas = sheet.canvas();
    // Restores the pen at the end of the function; otherwise lines drawn later would keep the
    // heavy width.
    const KeptStyle kept(canvas);
    canvas.pen.width = frameWidth;
    // Half the pen's width, by which all four sides move outwards, puts the inner edge of the
    // stroke on the frame's nominal lines.
    constexpr double outside = frameWidth / 2;
    constexpr int frameRow = 45;
    canvas.drawRectangle(sheet.twipsAt(frameLeft) - outside, frameRow * twipsPerEighth - 90 - outside,
                         sheet.twipsAt(frameRight) + outside, frameRow * twipsPerEighth + 180 + twipsPerInch + outside);
}

// Row numbers choose the caption, so they must match the rows that the shipping form loops over.
// Rows 50 and 62 have no caption and get an empty label.
void printColorCodeRow(StyledSheet& sheet, int row, double x) {
    std::string_view label;
    switch (row) {
    case 52: label = "COLOR CODE:"; break;
    case 54: label = "AREA"; break;
    case 56: label = "BNDLS"; break;
    case 58: label = "PLTS"; break;
    case 60: label = "BSK"; break;
    default: break;
    }
    if (row < 54) {
        sheet.print({sheet.text(label, x + 1, row)});
        return;
    }
    // The captions stand in the first cell of the grid's row, the area codes in the cells after it, each set smaller
    // where it would come nearer to a rule than a cell's margin.
    const double centre = x + 1.8;
    // Rows are eighths of an inch and centredText takes tenths, hence 1.25. Row 54 gives 67.5, the
    // same height as the area codes below.
    std::vector<PlacedText> texts{centredText(label, centre, row * 1.25, arial(gridSize))};
    if (row == 54) {
        constexpr std::string_view areas[] = {"2E2", "2D2", "0E2", "3B1", "3C1", "3D1", "3E1"};
        for (std::size_t k = 0; k < std::size(areas); ++k)
            texts.push_back(
                centredText(areas[k], centre + gridCell * static_cast<double>(k + 1), 67.5, arial(gridSize)));
    }
    // The caption is text 0 and the codes follow, so the index of a text is also that of its cell.
    // Each is fitted alone, so one wide code does not shrink its neighbours.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const double cellLeft = sheet.twipsAt(x + gridCell * static_cast<double>(k));
        fitTexts(std::span(texts).subspan(k, 1), cellLeft + cellMargin,
                 cellLeft + gridCell * twipsPerTenth - cellMargin);
    }
    sheet.print(std::move(texts));
}

// Lends the list's page handling to the summary. The callbacks capture this object and are used
// only during the call below. firstRow_ is read after the heading is printed, so a value set by
// the heading is the one returned.
void DetailingPages::printWeightSummary() {
    const WeightSummarySheets sheets{[this] {
                                         sheet_.turnPage();
                                         started_ = true;
                                         printPageHeading();
                                         return firstRow_;
                                     },
                                     [this] { printSheetBlock(true); }};
    printDetailingWeightSummary(sheet_, request_, lines_, spec_.rightEdge, sheets);
    printMillTestNotice(0);
    started_ = false;
}

} // namespace torvik
