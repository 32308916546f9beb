#pragma once

#include "print/barlist/column_layout.h"
#include "print/page/canvas.h"

namespace torvik {

class Progress;

/// The box around a row, and the rules in it.
struct RowFrame {
    double left = 0;
    double right = BarlistForm::width;
    std::span<const double> rules{};
    /// Even on a pre-printed form, which has its own boxes.
    bool alwaysDrawn = false;
    double indent = 0; ///< Kept free at the left for a line's index.
};

/// The pages of one copy of a bar list: where its texts and boxes go, and how its pages are counted.
/// x is in tenths of an inch from the form's left edge, y in eighths from the top.
class BarlistSheet {
public:
    BarlistSheet(Canvas& canvas, const PlannedBarlist& list, int barListNumber, Progress& progress);

    const PlannedBarlist& list() const { return list_; }
    const ColumnLayout& columns() const { return columns_; }
    Canvas& canvas() { return canvas_; }

    /// Turns to a clean page, in the plain font.
    void startPage();
    /// From 1 in each copy.
    int pageNumber() const { return pageNumber_; }
    /// The page's number or its bar-list number, where the form shows one apart from its heading's own texts.
    PlacedText takePageMark();
    /// The number that the next page would get.
    int barListNumber() const { return barListNumber_; }
    /// Whether something from `y` down, so many eighths high, stays on the paper.
    bool hasRoom(double y, double height = 1.5) const;
    /// Completes the last page and fills in "of 7".
    void finish();

    /// Shows how far the layout has come. False once the user has cancelled.
    bool reached(std::size_t line);
    bool cancelled() const { return cancelled_; }

    /// In the list's font, which is bold for the rest of the page once a heading has set a bold text.
    PlacedText text(std::string_view text, double x, double y, PrintAlign align = PrintAlign::Left,
                    double size = 0) const;
    std::vector<PlacedText> cellTexts(const ListCells& cells, const ListColumns& columns, double y) const;
    /// The column headings of the list. Those of the unit price listing share one size, the listing's own or the
    /// largest at which each stands in its column clear of the rules.
    std::vector<PlacedText> headingTexts(const ListCells& headings, double y) const;
    /// Of a line of the list's font, in eighths.
    double textHeight() const;

    /// The frame of the list's own rows, with its column rules or without.
    RowFrame listFrame(bool ruled) const;
    void printRow(std::vector<PlacedText> texts, double y, const RowFrame& frame);
    /// Texts without a box.
    void printTexts(std::vector<PlacedText> texts);
    /// Several lines of texts in one box across the form.
    void printBlock(std::vector<PlacedText> texts, double top, double bottom);

private:
    double twipsAt(double x) const { return (x + list_.form.leftOffset) * twipsPerTenth; }
    PageFont listFont(double size) const;
    PlacedText cellText(const std::string& cell, std::size_t index, const ListColumn& column, double y) const;
    void drawBox(double left, double top, double right, double bottom);
    void extendRules(std::vector<double> rules, double top, double bottom);
    void drawRules();

    Canvas& canvas_;
    const PlannedBarlist& list_;
    Progress& progress_;
    ColumnLayout columns_;
    Ink ink_;
    int barListNumber_;
    int pageNumber_ = 0;
    int firstCanvasPage_ = 0;
    bool countsPages_ = false;
    bool cancelled_ = false;

    /// The rules of consecutive rows are drawn as one line each.
    std::vector<double> openRules_;
    double rulesTop_ = 0;
    double rulesBottom_ = 0;
};

} // namespace torvik
