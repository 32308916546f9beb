/*
 * Records drawing calls as operations on the pages of a document. Nearly every operation goes
 * through page(), which begins the current page on first use, so the page index may stand one past
 * the last page but no further. Text moves the position as it is printed, while shapes leave it
 * alone. Font and pen are copied into the operations that use them, so later changes do not touch
 * what is already recorded.
 */
#include "print/page/canvas.h"

#include "print/page/text_metrics.h"

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

PageBox boxBetween(double x1, double y1, double x2, double y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

/// The padding of record fields, and any other control character, prints as a blank.
std::string printable(std::string_view text) {
    std::string shown(text);
    std::ranges::replace_if(
        shown, [](unsigned char c) { return c < ' ' || c == 0x7F; }, ' ');
    return shown;
}

} // namespace

Page& Canvas::page() {
    std::vector<Page>& pages = document_.pages;
    // An index equal to the count means that the page is not begun yet. It takes the paper that is
    // set at this moment.
    if (pageIndex_ == pages.size()) {
        // The pages of a long list are much alike, and growing each from nothing copies it several times over.
        const std::size_t opsBefore = pages.empty() ? 0 : pages.back().ops.size();
        pages.push_back({paper_, {}});
        // A quarter is added as headroom: after a page of 100 operations the next has room for
        // 125.
        pages.back().ops.reserve(opsBefore + opsBefore / 4);
    }
    return pages[pageIndex_];
}

void Canvas::newPage() {
    // Makes the current page exist even if nothing was drawn on it, so turning an untouched page
    // does leave a blank one.
    page();
    // Goes behind the last page, not to the next: after returning to page 2 of 5, this leads to
    // page 6.
    pageIndex_ = document_.pages.size();
    position = {};
}

void Canvas::turnToPage(int number) {
    // The upper limit is the page not begun yet. A larger index would make page() read past the
    // end of the vector.
    pageIndex_ = static_cast<std::size_t>(std::clamp(number, 1, pageCount() + 1) - 1);
}

void Canvas::printLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string shown = printable(line);
    // Blanks are not recorded unless they are underlined, but the position moves past them either
    // way.
    const bool leavesInk = shown.find_first_not_of(' ') != std::string::npos || (font.underline && !shown.empty());
    if (leavesInk) page().ops.push_back(TextOp{position, std::move(shown), font, {}});
    position.x += textWidth(line);
}

void Canvas::print(std::string_view text) {
    // Kept because each line moves the position right. A text ending in a line break leaves the
    // position at this x, one line down.
    const double left = position.x;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        printLine(text.substr(0, end));
        position = {left, position.y + textHeight()};
        text.remove_prefix(end + 1);
    }
    printLine(text);
}

void Canvas::printAt(double x, double y, std::string_view text) {
    position = {x, y};
    print(text);
}

void Canvas::printSpaced(std::string_view text, std::vector<double> offsets) {
    // Must come first, since back() on an empty vector is undefined.
    if (text.empty()) return;
    // Missing offsets become 0 and surplus ones are cut. With offsets 0, 100 and 250 and a last
    // character 80 wide, the position moves on by 330.
    offsets.resize(text.size());
    const double end = offsets.back() + textWidth(text.substr(text.size() - 1));
    page().ops.push_back(TextOp{position, printable(text), font, std::move(offsets)});
    position.x += end;
}

double Canvas::textWidth(std::string_view text) const {
    return TextMetrics(font).width(text);
}

double Canvas::textHeight() const {
    return TextMetrics(font).lineHeight();
}

void Canvas::drawLine(double x1, double y1, double x2, double y2) {
    page().ops.push_back(LineOp{{x1, y1}, {x2, y2}, pen});
}

void Canvas::drawRectangle(double x1, double y1, double x2, double y2) {
    page().ops.push_back(RectangleOp{boxBetween(x1, y1, x2, y2), pen});
}

void Canvas::drawEllipse(double x1, double y1, double x2, double y2) {
    page().ops.push_back(EllipseOp{boxBetween(x1, y1, x2, y2), pen});
}

void Canvas::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, x + radius, y + radius);
}

void Canvas::drawPolyline(std::vector<PagePoint> points) {
    page().ops.push_back(PathOp{{std::move(points)}, false, pen});
}

void Canvas::drawPolygons(std::vector<std::vector<PagePoint>> outlines) {
    page().ops.push_back(PathOp{std::move(outlines), true, pen});
}

void Canvas::drawDots(PagePoint at, std::shared_ptr<const std::vector<PageBox>> dots) {
    page().ops.push_back(DotsOp{at, std::move(dots)});
}

void Canvas::drawImage(const PageBox& box, std::shared_ptr<const std::string> bytes) {
    page().ops.push_back(ImageOp{box, std::move(bytes)});
}

void Canvas::drawDotCopy(const PageBox& box, int step, Page picture) {
    page().ops.push_back(DotCopyOp{box, step, std::make_shared<const Page>(std::move(picture))});
}

Document Canvas::takeDocument() {
    // Has to be reset along with the document, or the next drawing would index into an empty list
    // of pages. Paper, font, pen and position carry over.
    pageIndex_ = 0;
    return std::exchange(document_, {});
}

// The position is not put back, so text printed in between still moves it.
KeptStyle::~KeptStyle() {
    canvas_.font = std::move(font_);
    canvas_.pen = pen_;
}

} // namespace torvik
