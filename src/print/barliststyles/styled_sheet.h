#pragma once

#include "print/barlist/planned_barlist.h"
#include "print/barlist/text_fitting.h"
#include "print/page/canvas.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The pages of the landscape lists. x is in tenths of an inch and y in eighths, from the corner of the printable area;
// the landscape bar list stands 0.3 inch in from its left edge, and a line of a list is two eighths high.
namespace torvik {

/// One text of a row: where it starts, or where it ends when it is right-aligned.
struct StyledCell {
    std::string text;
    double x = 0;
    PrintAlign align = PrintAlign::Left;
    double y = 0;    ///< Below the row's own y.
    double size = 0; ///< Points; 0 for the list's font.
    /// Odd eighths of an inch (1, 3, 5 or 7) shown after the text as a small fraction; 0 for none.
    int eighths = 0;
};

/// The lines of one copy of a landscape list: where they go, and how the pages are turned.
class StyledSheet {
public:
    static constexpr double landscapeShift = 3;
    static constexpr double width = 100;
    /// Between one line's text and the next.
    static constexpr int rowsPerLine = 2;

    /// `shift` is how far every x stands right of the paper's printable edge.
    StyledSheet(Canvas& canvas, const PlannedBarlist& list, int bodyTop, int lineLimit, double shift = landscapeShift);

    const PlannedBarlist& list() const { return list_; }
    Canvas& canvas() { return canvas_; }

    /// Lines used on the page below its heading.
    int lineCount = 0;
    /// The texts of a line that stands out are bold and italic.
    bool emphasis = false;
    /// The name and size of the list's font where a list has its own, in place of the shop's font for reports.
    std::optional<std::pair<std::string, double>> ownFont;
    int lineLimit() const { return lineLimit_; }
    int linesLeft() const { return lineLimit_ - lineCount; }
    /// The y of the line so many below the current one.
    double lineY(int below = 0) const { return bodyTop_ + rowsPerLine * (lineCount + below); }

    /// Ends the page in hand, if anything was drawn on it, and turns to a clean one.
    void turnPage();
    bool pageStarted() const { return pageStarted_; }

    PlacedText text(std::string_view text, double x, double y, PrintAlign align = PrintAlign::Left,
                    double size = 0) const;
    /// A bold Arial text placed in inches, without the list's shift.
    PlacedText largeText(std::string_view text, double xInches, double yInches, double size) const;
    /// Prints the texts, each kept clear of the others and within the paper.
    void print(std::vector<PlacedText> texts);
    /// The cells of a line at `y`, kept inside the box from `left` to `right` and between its rules.
    void printRow(const std::vector<StyledCell>& cells, double y, double left = 0, double right = width,
                  std::span<const double> rules = {});
    /// A box one line high at `y`, with upright rules inside.
    void lineBox(double y, double left, double right, std::span<const double> rules = {});
    /// A box from the line at `y` over so many rows, and half a row more at each end.
    void columnBox(double y, double left, double right, double rows);

    double twipsAt(double x) const { return (x + shift_) * twipsPerTenth; }
    /// Moves every x that follows, for a part of a page that does not keep the list's shift.
    void setShift(double shift) { shift_ = shift; }

private:
    PageFont listFont(double size) const;
    void printEighths(const PlacedText& after, int eighths);

    Canvas& canvas_;
    const PlannedBarlist& list_;
    int bodyTop_;
    int lineLimit_;
    double shift_;
    bool pageStarted_ = false;
};

/// The column rules of a bent line: after the quantity, size, length and mark, and between the dimensions.
std::vector<double> bentLineRules();

} // namespace torvik
