#pragma once

#include "print/page/document.h"

#include <string_view>

namespace torvik {

/// What a printout draws on. It records pages; nothing wraps and no page breaks by itself.
///
/// The font, the pen and the position hold until they are changed. To change one for a moment, keep a copy and
/// assign it back, or use `KeptStyle`.
class Canvas {
public:
    explicit Canvas(Paper paper = {}) : paper_(paper) {}

    PageFont font;
    PagePen pen;
    /// The top left corner of the next text.
    PagePoint position;

    const Paper& paper() const { return paper_; }
    /// Holds for the pages that are begun from now on.
    void setPaper(Paper paper) { paper_ = paper; }

    /// Later drawing goes on a further page. A page exists once something is drawn on it or it is turned over,
    /// so a printout never ends in a blank sheet.
    void newPage();
    int pageCount() const { return document_.pageCount(); }
    /// The page, from 1, that is being drawn on.
    int pageNumber() const { return static_cast<int>(pageIndex_) + 1; }
    /// Goes back to a page, to fill in "of 7" when the count is known. `newPage` carries on behind the last.
    void turnToPage(int number);

    /// Prints at `position` and moves it right by the text's width. A line break starts a line at the same x.
    void print(std::string_view text);
    void printAt(double x, double y, std::string_view text);
    /// Prints one line with each character at its own distance from `position`.
    void printSpaced(std::string_view text, std::vector<double> offsets);
    double textWidth(std::string_view text) const;
    double textHeight() const;

    void drawLine(double x1, double y1, double x2, double y2);
    /// Between two opposite corners, in any order.
    void drawRectangle(double x1, double y1, double x2, double y2);
    void drawEllipse(double x1, double y1, double x2, double y2);
    void drawCircle(double x, double y, double radius);
    void drawPolyline(std::vector<PagePoint> points);
    /// One outline or several; an outline inside another is a hole in the fill.
    void drawPolygons(std::vector<std::vector<PagePoint>> outlines);
    /// Black boxes measured from `at`, shared so that a picture on every line is held once.
    void drawDots(PagePoint at, std::shared_ptr<const std::vector<PageBox>> dots);
    /// Stretches the content of a BMP, PNG, JPEG or GIF file into the box. An unreadable one shows nothing.
    void drawImage(const PageBox& box, std::shared_ptr<const std::string> bytes);
    /// Copies what was drawn on another canvas into the box, unscaled, as a black dot every `step` twips.
    void drawDotCopy(const PageBox& box, int step, Page picture);

    const Document& document() const { return document_; }
    /// Hands the pages over and starts again at page 1.
    Document takeDocument();

private:
    Page& page();
    void printLine(std::string_view line);

    Paper paper_;
    Document document_;
    std::size_t pageIndex_ = 0;
};

/// Puts the canvas's font and pen back as they were when it goes out of scope.
class KeptStyle {
public:
    explicit KeptStyle(Canvas& canvas) : canvas_(canvas), font_(canvas.font), pen_(canvas.pen) {}
    ~KeptStyle();
    KeptStyle(const KeptStyle&) = delete;
    KeptStyle& operator=(const KeptStyle&) = delete;

private:
    Canvas& canvas_;
    PageFont font_;
    PagePen pen_;
};

} // namespace torvik
