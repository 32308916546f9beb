/*
 * Turns rows of cells into placed texts, boxes and rules on a canvas, and counts the pages of one
 * copy. Callers start a page, build texts with text, cellTexts or headingTexts, and hand them to
 * printRow, printBlock or printTexts, which fit them to the width before printing. Column rules
 * are not drawn with their row: they stay open while row follows row, and are drawn when the rules
 * change, a gap comes, the page is turned or finish is called. So finish has to come last, or the
 * last rules are missing.
 */
#include "print/barlist/barlist_sheet.h"

#include "core/doors/prompter.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/colors.h"
#include "print/page/text_metrics.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr std::size_t linesBetweenReports = 256;
constexpr double markX = 75;
constexpr double countedMarkY = 9.1;
constexpr double widestAmount = 6 * twipsPerTenth;
constexpr double wideAmountSize = 9.5;
constexpr double fractionSize = 7.2;

Ink listInk(const PlannedBarlist& list) {
    const Settings& settings = list.shop.settings;
    return settings.headingJobColour && list.form.isStyle125() ? colorValueOfName(list.job.jobColor, settings)
                                                               : blackInk;
}

/// "3-10" leaves the place of the quarter digit free, so that the inches of a column stand under each other.
bool lacksQuarterDigit(std::string_view dimension) {
    // Without a dash the text must have two characters, with one it must end two characters behind
    // the dash: "10" and "3-10" qualify, "3-102" does not. "10-10" is ruled out by its length of
    // five.
    const std::size_t dash = dimension.find('-');
    return dimension.size() <= 4 && dimension.size() == (dash == std::string_view::npos ? 2 : dash + 3);
}

// Reads the last character, so the text must not be empty; cellTexts has dropped the blank cells
// before cellText asks.
bool endsInFraction(std::string_view text) {
    return contains("\xBC\xBD\xBE", text.back());
}

/// The first line at the right of the heading that the heading leaves free.
double barListNumberY(const BarlistForm& form) {
    if (form.is(BarlistStyle::CutSheet)) return 8.4;
    if (form.itemNumbers) return 5.5;
    return form.companyCentred ? countedMarkY : 7;
}

} // namespace

BarlistSheet::BarlistSheet(Canvas& canvas, const PlannedBarlist& list, int barListNumber, Progress& progress)
    : canvas_(canvas), list_(list), progress_(progress), columns_(columnLayoutOf(list)), ink_(listInk(list)),
      barListNumber_(barListNumber) {
    canvas_.setPaper(list.form.paper);
}

void BarlistSheet::startPage() {
    drawRules();
    if (canvas_.pageNumber() <= canvas_.pageCount()) canvas_.newPage();
    canvas_.font = {};
    canvas_.pen = {};
    if (++pageNumber_ == 1) firstCanvasPage_ = canvas_.pageNumber();
}

PlacedText BarlistSheet::takePageMark() {
    const BarlistForm& form = list_.form;
    if (form.isSchedule()) return {};
    // Each call uses up a number, so a second call for the same page would skip one.
    if (barListNumber_ > 0)
        return text(fmt::format("Bar List No: {}", barListNumber_++), markX, barListNumberY(form), PrintAlign::Right);

    const std::string page = fmt::format("Page {}", pageNumber_);
    if (form.is(BarlistStyle::CutSheet)) return text(page, markX, 8.4, PrintAlign::Right);
    if (form.is(BarlistStyle::PrintedForm)) return text(std::to_string(pageNumber_), markX, 4, PrintAlign::Right);
    // The total is not known yet, so this form gets no mark now and finish writes it on every
    // page.
    countsPages_ = form.companyCentred;
    return form.itemNumbers || form.companyCentred ? PlacedText{} : text(page, markX, 7, PrintAlign::Right);
}

bool BarlistSheet::hasRoom(double y, double height) const {
    return (y + height) * twipsPerEighth <= list_.form.paper.printableArea().bottom;
}

void BarlistSheet::finish() {
    drawRules();
    if (!countsPages_) return;
    canvas_.font.bold = true;
    // The copy may begin in the middle of the canvas's document: if its first page is canvas page
    // 4, its page 2 is 4 + 2 - 1 = 5.
    for (int page = 1; page <= pageNumber_; ++page) {
        canvas_.turnToPage(firstCanvasPage_ + page - 1);
        printTexts({text(fmt::format("Page {} of {}", page, pageNumber_), markX, countedMarkY, PrintAlign::Right)});
    }
}

bool BarlistSheet::reached(std::size_t line) {
    if (!cancelled_ && line % linesBetweenReports == 0)
        cancelled_ = !progress_.advanceTo(narrowToInt32(static_cast<std::int64_t>(line)));
    return !cancelled_;
}

PageFont BarlistSheet::listFont(double size) const {
    // Starts from the canvas's font, so bold set there carries over into the list's texts. A blank
    // font name in the settings keeps the canvas's, and a size of 0 stands for the form's.
    PageFont font = canvas_.font;
    if (const std::string& name = list_.shop.settings.printoutFontName; !isBlank(name)) font.name = name;
    font.size = size > 0 ? size : list_.form.fontSize;
    font.color = ink_;
    return font;
}

PlacedText BarlistSheet::text(std::string_view text, double x, double y, PrintAlign align, double size) const {
    return placeText(text, listFont(size), {twipsAt(x), y * twipsPerEighth}, align);
}

double BarlistSheet::textHeight() const {
    return TextMetrics(listFont(0)).lineHeight() / twipsPerEighth;
}

PlacedText BarlistSheet::cellText(const std::string& cell, std::size_t index, const ListColumn& column,
                                  double y) const {
    if (list_.form.unitPricing) {
        PlacedText placed = text(cell, column.x, y, column.align);
        const bool wide = index == ListCells::amount && placed.width > widestAmount;
        return wide ? text(cell, column.x, y, column.align, wideAmountSize) : placed;
    }
    if (index < ListCells::of(Dim::A) || index > ListCells::of(Dim::K)) return text(cell, column.x, y, column.align);

    if (contains(cell, "See special sketch")) {
        PlacedText remark = text(cell, column.x, y);
        // Lets printRow drop the rules that the remark runs across.
        remark.spansColumns = true;
        return remark;
    }
    const double size = list_.form.secondLength && endsInFraction(cell) ? fractionSize : 0;
    PlacedText placed = text(cell, column.x, y, column.align, size);
    // A right-aligned 3-10 moves left by one digit, so that its 10 stands under the 10 of 3-102.
    if (lacksQuarterDigit(cell)) placed.left -= TextMetrics(placed.font).width('2');
    return placed;
}

std::vector<PlacedText> BarlistSheet::cellTexts(const ListCells& cells, const ListColumns& columns, double y) const {
    std::vector<PlacedText> texts;
    texts.reserve(ListCells::count);
    for (std::size_t index = 0; index < ListCells::count; ++index)
        if (!isBlank(cells[index])) texts.push_back(cellText(cells[index], index, columns[index], y));
    return texts;
}

std::vector<PlacedText> BarlistSheet::headingTexts(const ListCells& headings, double y) const {
    std::vector<PlacedText> texts = cellTexts(headings, columns_.bars, y);
    if (!list_.form.unitPricing || texts.empty()) return texts;

    // The edges run from left to right, as upper_bound needs them sorted. A left-aligned heading
    // at 8 faces the rule at 14.5 and has 6.5 tenths less the margin; a right-aligned one at 57
    // faces the rule at 50 and has 7.
    std::vector<double> edges{twipsAt(columns_.left)};
    for (const double rule : columns_.rules) edges.push_back(twipsAt(rule));
    edges.push_back(twipsAt(columns_.right));
    double size = list_.form.fontSize;
    for (const PlacedText& text : texts) {
        // The room from the anchored end of the text to the rule that it faces.
        const auto next = std::ranges::upper_bound(edges, text.align == PrintAlign::Left ? text.left : text.right());
        const double room =
            text.align == PrintAlign::Left
                ? (next == edges.end() ? edges.back() : *next) - cellMargin - text.left
                : text.right() - (next == edges.begin() ? edges.front() : *std::prev(next)) - cellMargin;
        // Width is taken to grow with the size: a text of size 10 that is 400 wide with room for
        // 300 gives 7.5. The smallest result wins, and the loop below sets every heading again at
        // that size.
        size = std::min({size, text.font.size, text.font.size * room / text.width});
    }
    std::vector<PlacedText> even;
    for (std::size_t index = 0; index < ListCells::count; ++index) {
        if (isBlank(headings[index])) continue;
        const ListColumn& column = columns_.bars[index];
        even.push_back(text(headings[index], column.x, y, column.align, size));
    }
    return even;
}

RowFrame BarlistSheet::listFrame(bool ruled) const {
    RowFrame frame{columns_.left, columns_.right};
    // A span over the sheet's own rules, so the frame must not outlive the sheet.
    if (ruled) frame.rules = columns_.rules;
    return frame;
}

void BarlistSheet::printRow(std::vector<PlacedText> texts, double y, const RowFrame& frame) {
    if (list_.form.is(BarlistStyle::PrintedForm) && !frame.alwaysDrawn) return printTexts(std::move(texts));

    std::vector<double> rules;
    rules.reserve(frame.rules.size());
    for (const double x : frame.rules) rules.push_back(twipsAt(x));
    fitTexts(texts, twipsAt(frame.left + frame.indent) + cellMargin, twipsAt(frame.right) - cellMargin, rules);
    printPlacedTexts(canvas_, texts);

    for (const PlacedText& text : texts) {
        if (text.spansColumns)
            std::erase_if(rules, [&](double x) { return x > text.left - cellMargin && x < text.right(); });
    }
    // A row is two eighths high. With rows at y 10 and 12 the first ends at 11.5, where the second
    // begins, and their rules join.
    drawBox(frame.left, y - 0.5, frame.right, y + 1.5);
    extendRules(std::move(rules), (y - 0.5) * twipsPerEighth, (y + 1.5) * twipsPerEighth);
}

void BarlistSheet::printTexts(std::vector<PlacedText> texts) {
    const PageBox area = list_.form.paper.printableArea();
    fitTexts(texts, std::min(area.left, twipsAt(0)), std::max(area.right, twipsAt(BarlistForm::width)));
    printPlacedTexts(canvas_, texts);
}

void BarlistSheet::printBlock(std::vector<PlacedText> texts, double top, double bottom) {
    fitTexts(texts, twipsAt(0) + cellMargin, twipsAt(BarlistForm::width) - cellMargin);
    printPlacedTexts(canvas_, texts);
    drawBox(0, top, BarlistForm::width, bottom);
}

void BarlistSheet::drawBox(double left, double top, double right, double bottom) {
    canvas_.drawRectangle(twipsAt(left), top * twipsPerEighth, twipsAt(right), bottom * twipsPerEighth);
}

void BarlistSheet::extendRules(std::vector<double> rules, double top, double bottom) {
    // The comparison is exact: a row that begins anywhere but at the last bottom, or has other
    // rules, closes the open lines and starts new ones.
    if (rules != openRules_ || top != rulesBottom_) {
        drawRules();
        openRules_ = std::move(rules);
        rulesTop_ = top;
    }
    rulesBottom_ = bottom;
}

void BarlistSheet::drawRules() {
    for (const double x : openRules_) canvas_.drawLine(x, rulesTop_, x, rulesBottom_);
    // Cleared so that a second call draws nothing. The next ruled row then differs from the empty
    // set and starts afresh, though rulesBottom_ keeps its old value.
    openRules_.clear();
}

} // namespace torvik
