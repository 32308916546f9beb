/*
 * Lays out the iron list of a release on landscape letter pages: a summary table of pieces against
 * bars, a grid of pictures for the bent bars, and a list of straight bars to the right of that
 * grid. layOutIronList runs one IronList, whose layOut goes over the lines twice, bent ones first.
 * Both passes share the current page, so the straight list begins where the grid ended. The row
 * count linesOnPage_ fixes the top of the straight list and the room for pictures, so heading and
 * summary must be printed before either.
 */
#include "print/detailing/iron_list.h"

#include "core/dates/date_text.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "print/barlist/text_fitting.h"
#include "print/page/canvas.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/line_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace torvik {
namespace {

// Pieces past this count get no row in the summary; the TOTALS row still follows the last one
// printed.
constexpr std::size_t maxPieces = 98;
// In tenths of an inch: 33 columns fill 85, so rules that begin at 8.6 end at 93.6, just left of
// the piece marks at 94.
constexpr double barPitch = 85.0 / 33;
constexpr double rightEdge = 105;
constexpr int lastStraightRow = 56;
constexpr int lastSummaryRow = 56;
// The frame ends at row 59.1 and a box for this row begins at 59.6, so the signatures stand below
// the frame.
constexpr double signatureRow = 60.1;
constexpr double cellWidth = 2.4; // inches
constexpr double cellHeight = 0.65;
constexpr double gridTop = 2.8;
constexpr int gridColumns = 3;
constexpr double cellFontSize = 7.2;
constexpr double rowFontSize = 8;
constexpr double titleSize = 12;

} // namespace

// Turns the rows above the grid, a quarter inch each, into picture rows lost at the top. Nine rows
// give floor(4 * 0.25 / 0.65 + 0.99) = 2 lost and 5 left. The share may be negative: a page with a
// heading alone counts 1 row, which gives -1 and 8 picture rows. Share and rows add up to 7, so
// the grid ends at 2.8 + 7 * 0.65 = 7.35 inches, just inside the frame. From 21 rows on, no
// picture row is left, and the caller must handle that.
IronGridRows ironGridRows(int blockRows) {
    const int share = static_cast<int>(std::floor((blockRows - 5) * 0.25 / cellHeight + 0.99));
    return {share, 7 - share};
}

namespace {

// Good for one run of layOut, which changes the quantities in lines_ and fills printedMarks_. The
// lines are copied for that reason; canvas, request, shop and pictures are held by reference and
// must outlive the object.
class IronList {
public:
    IronList(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines,
             PictureLibrary& pictures)
        : canvas_(canvas), request_(request), shop_(request.shop), lines_(lines.begin(), lines.end()),
          pictures_(pictures), summary_(ironListSummary(lines)) {
        canvas_.setPaper({PaperSize::Letter, Orientation::Landscape});
    }

    void layOut() {
        startPage(true);
        startGrid();
        for (const BarlineRecord& line : lines_) {
            if (isPageBreakMarker(line)) {
                // A marker before the first picture of a page does nothing, so markers in a row
                // don't leave empty grid pages.
                if (picturesOnPage_ > 0) nextGridPage();
                continue;
            }
            if (prints(line) && lineIsBent(line)) printCell(line);
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            BarlineRecord& line = lines_[i];
            if (isPageBreakMarker(line)) {
                // The break is only noted here; printStraight starts the page when another bar
                // follows, so a marker at the end adds no page.
                if (straightCount_ > 0) breakStraight_ = true;
                continue;
            }
            if (!prints(line) || lineIsBent(line)) continue;
            // Straight bars of one size and length become one row, at the place of the first.
            // Quantities 4, 6 and 10 print as 20, and the later lines drop to 0, which makes
            // prints() pass over them when the outer loop gets there. The search runs on past page
            // break markers.
            for (std::size_t j = i + 1; j < lines_.size(); ++j) {
                BarlineRecord& later = lines_[j];
                if (lineIsBent(later) || !sameText(later.szGr.raw(), line.szGr.raw()) || later.tagLen != line.tagLen)
                    continue;
                line.qty += later.qty;
                later.qty = 0;
            }
            printStraight(line);
        }
    }

private:
    bool prints(const BarlineRecord& line) const {
        if (line.qty == 0 || !lineIsActive(line, shop_)) return false;
        // Only the marker in capitals in the short note leaves a line out: a note that merely holds the letters
        // ("Boxroom wall") still prints.
        return line.comment.raw().find("XR") == std::string::npos;
    }

    static PageFont font(double size, bool italic = false) {
        PageFont font;
        font.name = "Arial";
        font.bold = true;
        font.italic = italic;
        font.size = size;
        return font;
    }
    // Rows count eighths of an inch, while x() takes tenths and the picture grid works in whole
    // inches.
    static double y(double row) { return row * twipsPerEighth; }
    static double x(double tenths) { return tenths * twipsPerTenth; }

    void text(std::vector<PlacedText>& texts, std::string_view text, double tenths, double row,
              PrintAlign align = PrintAlign::Left, double size = rowFontSize) const {
        if (!isBlank(text)) texts.push_back(placeText(rTrimNulls(text), font(size), {x(tenths), y(row)}, align));
    }
    // Taken by value because the fitting may change the texts. Texts that must keep their exact
    // columns go straight to printPlacedTexts instead.
    void print(std::vector<PlacedText> texts) {
        const PageBox area = canvas_.paper().printableArea();
        fitTexts(texts, area.left, area.right);
        printPlacedTexts(canvas_, texts);
    }
    // The box reaches from half a unit above the row to one and a half below, so boxes two units
    // apart share an edge: rows 2 and 4 meet at 3.5.
    void rowBox(double row, double left, double right, std::span<const double> rules = {}) {
        canvas_.drawRectangle(x(left), y(row - 0.5), x(right), y(row + 1.5));
        for (const double rule : rules) canvas_.drawLine(x(rule), y(row - 0.5), x(rule), y(row + 1.5));
    }

    // Pages.

    void startPage(bool first) {
        if (started_) canvas_.newPage();
        started_ = true;
        linesOnPage_ = 0;
        printHeading();
        if (first) {
            printSummary();
            topRow_ = 2 * linesOnPage_ + 2;
        } else {
            topRow_ = 8;
        }
        blockRows_ = linesOnPage_;
        printColumnHeadings();
    }

    // Expects linesOnPage_ to be 0 and leaves it at 1, the count on which the summary rows and the
    // grid build.
    void printHeading() {
        const ReleaseRecord& release = request_.release;
        std::vector<PlacedText> texts;
        // The title stands above the frame, which starts a little more than an eighth of an inch down.
        PageFont titleFont = font(titleSize, true);
        titleFont.name = "Times";
        titleFont.bold = false;
        // Placed at zero first to learn its width, then moved so that its middle falls on 52
        // tenths.
        PlacedText title =
            placeText(trimUpper(release.note[0].raw()) + " - IRON LIST", titleFont, {0, 0}, PrintAlign::Left);
        title.left = x(std::floor(rightEdge / 2)) - title.width / 2;
        title.anchor = title.left;
        texts.push_back(title);

        const double first = 2.0 * linesOnPage_ + 2;
        canvas_.drawRectangle(0, y(first - 0.5), x(rightEdge), y(first - 0.5) + 7.2 * twipsPerInch);
        rowBox(first, 0, rightEdge);
        text(texts, "BED:", 1, first);
        text(texts, request_.job.jobNumber.trimmed(), 8, first);
        text(texts, "JOB NUMBER:", 30, first);
        text(texts, commentNumberList(lines_), 42, first);
        text(texts, "CODE:", 59, first);
        text(texts, structureCodeList(lines_), 71, first);
        text(texts, "ISSUED:", 85, first);
        text(texts, dateTextMmDdYy(request_.today), 93, first);

        ++linesOnPage_;
        const double second = 2.0 * linesOnPage_ + 2;
        rowBox(second, 0, rightEdge);
        text(texts, "ID DATE:", 1, second);
        text(texts, safeMid(release.releaseNumber.trimmed(), 4), 8, second);
        text(texts, "POUR DATE:", 30, second);
        text(texts, release.dateToDeliver.trimmed(), 42, second);
        text(texts, "TAGGED FOR:", 59, second);
        text(texts, release.note[7].trimmed() + release.note[8].trimmed() + release.note[9].trimmed(), 71, second);
        print(std::move(texts));
    }

    double nextSummaryRow() {
        ++linesOnPage_;
        return 2.0 * linesOnPage_ + 2;
    }

    /// The turned bar texts over their columns, with "LOCATION" and "PIECE MARK".
    void printSummaryHeading() {
        nextSummaryRow();
        // The first of the two rows is left free, as room for the turned texts that rise from the
        // second.
        const double row = nextSummaryRow();
        std::vector<PlacedText> texts;
        text(texts, "LOCATION", 1, row);
        text(texts, "PIECE MARK", 94, row);
        for (std::size_t j = 0; j < summary_.bars.size(); ++j) {
            const double column = static_cast<double>(j + 1) * barPitch;
            const std::string& bar = summary_.bars[j].text;
            // A bar text may have two parts: "A@@B" prints "A" turned and "B" upright and smaller
            // beside it. Without "@@" the whole text is turned.
            const std::size_t at = bar.find("@@");
            PageFont turned = font(rowFontSize);
            turned.angle = 900;
            texts.push_back(placeText(bar.substr(0, at), turned, {x(7 + column), y(row + 1.2)}, PrintAlign::Left));
            if (at == std::string::npos || isBlank(bar.substr(at + 2))) continue;
            const std::string suffix = sameText(bar.substr(at + 2), "W_") ? " _W_" : bar.substr(at + 2);
            texts.push_back(placeText(suffix, font(6.5), {x(9.35 + column), y(row - 2.4)}, PrintAlign::Right));
        }
        // Turned texts stand over their columns, which the fitting would move apart.
        printPlacedTexts(canvas_, texts);
    }

    void printSummaryRow(double row, std::string_view location, std::string_view mark,
                         const std::function<std::string(const IronListBar&)>& cell) {
        std::vector<double> rules;
        // One rule more than there are columns, to close the last one. The rules don't depend on
        // how many bars there are, so a short summary still shows the full table.
        for (std::size_t j = 0; j <= ironListBarColumns; ++j) rules.push_back(8.6 + static_cast<double>(j) * barPitch);
        rowBox(row, 0, rightEdge, rules);
        std::vector<PlacedText> texts;
        text(texts, location, location == "TOTALS" ? 1 : 2, row);
        text(texts, mark, 94, row);
        for (std::size_t j = 0; j < summary_.bars.size(); ++j)
            text(texts, cell(summary_.bars[j]), 8.25 + static_cast<double>(j + 1) * barPitch, row, PrintAlign::Right);
        printPlacedTexts(canvas_, texts);
    }

    void printSummary() {
        printSummaryHeading();
        const std::size_t count = std::min(summary_.pieces.size(), maxPieces);
        // The pass with p == count prints the totals, so that row gets the same page check as the
        // pieces. A page holds 24 rows, from 10 to 56.
        for (std::size_t p = 0; p <= count; ++p) {
            if (2.0 * (linesOnPage_ + 1) + 2 > lastSummaryRow) {
                // A long summary goes on under the heading of the next page.
                canvas_.newPage();
                linesOnPage_ = 0;
                printHeading();
                printSummaryHeading();
            }
            const double row = nextSummaryRow();
            if (p == count) {
                printSummaryRow(row, "TOTALS", "", [](const IronListBar& bar) {
                    return bar.counted ? std::to_string(bar.total) : std::string{};
                });
                break;
            }
            const IronListPiece& piece = summary_.pieces[p];
            printSummaryRow(row, piece.positions, piece.mark,
                            [p](const IronListBar& bar) { return trimNulls(bar.cells[p]); });
        }
        // Leaves one empty row between the totals and the heading of the straight list.
        linesOnPage_ += 2;
        struct Signature {
            double left, right;
            std::string_view label;
            double labelX;
        };
        constexpr Signature signatures[] = {{0, 24, "Done By:", 2},
                                            {24, 50, "Checked By:", 25},
                                            {50, 73.5, "Delivered By:", 52},
                                            {73.5, rightEdge, "Received By:", 75.5}};
        std::vector<PlacedText> texts;
        for (const Signature& box : signatures) {
            rowBox(signatureRow, box.left, box.right);
            text(texts, box.label, box.labelX, signatureRow);
        }
        print(std::move(texts));
    }

    static constexpr std::array<double, 3> straightRules{81.5, 88.5, 99.5};

    // Each new page comes through here, so straightCount_ counts the straight bars of the current
    // page alone.
    void printColumnHeadings() {
        straightCount_ = 0;
        breakStraight_ = false;
        rowBox(topRow_, 73.5, rightEdge, straightRules);
        std::vector<PlacedText> texts;
        text(texts, "Note", 74.5, topRow_);
        text(texts, "Size", 82.5, topRow_);
        text(texts, "Rebar Length", 89.5, topRow_);
        text(texts, "Qty", 103.5, topRow_, PrintAlign::Right);
        print(std::move(texts));
    }

    // The grid of pictures.

    void startGrid() {
        grid_ = ironGridRows(blockRows_);
        // Such a page counts a single row, so the second call gives 8 picture rows. This keeps
        // grid_.rows above zero, which printCell needs for its division.
        if (grid_.rows <= 0) {
            // The block leaves no room for a picture row: the grid starts on a page of its own.
            startPage(false);
            grid_ = ironGridRows(blockRows_);
        }
        picturesOnPage_ = 0;
    }

    void nextGridPage() {
        startPage(false);
        startGrid();
    }

    // One cell stands for all lines with the same mark and size: the first is drawn, and
    // quantities of 12 and 30 show as 42. Repeats return before the page check, so they can't
    // start a page.
    void printCell(const BarlineRecord& line) {
        const auto same = [&](const BarlineRecord& other) {
            return sameText(other.mark.raw(), line.mark.raw()) && sameText(other.szGr.raw(), line.szGr.raw());
        };
        if (std::ranges::any_of(printedMarks_, same)) return;
        printedMarks_.push_back(line);
        long long quantity = 0;
        for (const BarlineRecord& other : lines_)
            if (same(other)) quantity += other.qty;

        // Must come before the place is worked out, since a new page resets picturesOnPage_ and
        // may change the number of rows.
        if (picturesOnPage_ >= gridColumns * grid_.rows) nextGridPage();
        const int place = picturesOnPage_++;
        // Cells fill downwards, then to the right. With 5 rows and a share of 2, the eighth
        // picture (place 7) goes to column 1, row 2: 2.4 inches across and 4 * 0.65 + 2.8 = 5.4
        // down.
        const int column = place / grid_.rows;
        const int row = place % grid_.rows;
        const double left = column * cellWidth * twipsPerInch;
        const double top = ((row + grid_.blockShare) * cellHeight + gridTop) * twipsPerInch;
        const double right = left + cellWidth * twipsPerInch;
        {
            const KeptStyle kept(canvas_);
            const LinePictureOptions options{.at = {left + 1.05 * twipsPerInch, top},
                                             .scale = 0.5,
                                             .cellRight = right,
                                             .cellBottom = top + cellHeight * twipsPerInch};
            drawBendPictureForLine(canvas_, bendPictureFields(line, request_.units, shop_), options, shop_, pictures_);
        }
        canvas_.drawRectangle(left, top, right, top + cellHeight * twipsPerInch);
        // The rules part the cell into mark, quantity and picture.
        for (const double rule : {0.7, 1.05})
            canvas_.drawLine(left + rule * twipsPerInch, top, left + rule * twipsPerInch,
                             top + cellHeight * twipsPerInch);
        // Longer numbers start further left to stay clear of the picture: 99 at 0.9, 100 at 0.8,
        // 1000 at 0.7.
        const double quantityAt = quantity > 999 ? 0.7 : quantity > 99 ? 0.8 : 0.9;
        const double textTop = top + 0.3 * twipsPerInch;
        const std::vector<PlacedText> texts{placeText(line.mark.trimmed(), font(cellFontSize, true),
                                                      {left + 0.05 * twipsPerInch, textTop}, PrintAlign::Left),
                                            placeText(std::to_string(quantity), font(cellFontSize, true),
                                                      {left + quantityAt * twipsPerInch, textTop}, PrintAlign::Left)};
        printPlacedTexts(canvas_, texts);
    }

    // The straight bars beside it.

    void printStraight(const BarlineRecord& line) {
        // Comes before the count, because startPage sets straightCount_ back to 0.
        if (breakStraight_) startPage(false);
        ++straightCount_;
        const double row = topRow_ + 2.0 * straightCount_;
        const std::string note = trimNulls(line.comment.raw());
        // STK is looked for first, so a note with both STK and CR prints as STOCK.
        const std::string kind = note.find("STK") != std::string::npos  ? "STOCK"
                                 : note.find("CR") != std::string::npos ? "CRITICAL"
                                                                        : "";
        if (lineIsRebar(line, shop_))
            rowBox(row, 73.5, rightEdge, straightRules);
        else
            rowBox(row, 73.5, rightEdge);
        std::vector<PlacedText> texts;
        text(texts, kind, 74.5, row);
        text(texts, line.szGr.trimmed(), 82.5, row);
        text(texts, quarterFractionText(lenText(line.tagLen, request_.units, shop_), shop_), 89.5, row);
        text(texts, std::to_string(line.qty), 103.5, row, PrintAlign::Right);
        print(std::move(texts));
        ++linesOnPage_;
        // With the heading at row 8, the 24th bar reaches row 56. Only the flag is set, so a list
        // that ends exactly there gets no empty page after it.
        if (row >= lastStraightRow) breakStraight_ = true;
    }

    Canvas& canvas_;
    const DetailingRequest& request_;
    const Shop& shop_;
    std::vector<BarlineRecord> lines_;
    PictureLibrary& pictures_;
    IronListSummary summary_;
    // The first line of each mark and size already drawn, kept across pages.
    std::vector<BarlineRecord> printedMarks_;
    bool started_ = false;
    int linesOnPage_ = 0;
    // Rows taken by the heading and, on the first page, the summary; set before any straight bar
    // is counted.
    int blockRows_ = 0;
    double topRow_ = 8;
    IronGridRows grid_{};
    int picturesOnPage_ = 0;
    int straightCount_ = 0;
    bool breakStraight_ = false;
};

} // namespace

// The caller's lines stay as they were, since merging works on the list's own copy.
void layOutIronList(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines,
                    PictureLibrary& pictures) {
    IronList list(canvas, request, lines, pictures);
    list.layOut();
}

} // namespace torvik
