#pragma once

#include "print/barlist/barlist_sheet.h"

namespace torvik {

/// Gathers the texts at the top of a page, so that they can be fitted around each other before they are printed.
class HeadingTexts {
public:
    /// The lines of a heading stand this many eighths apart.
    static constexpr double pitch = 1.4;
    static constexpr double middle = 30;
    static constexpr double rightEnd = 75;

    explicit HeadingTexts(BarlistSheet& sheet) : sheet_(sheet) {}

    /// A text whose place is taken goes on behind what is there.
    void left(std::string_view text, double x, double y);
    void right(std::string_view text, double y, double x = rightEnd);
    /// Ends the title at x and starts the value a tenth further.
    void labelled(std::string_view title, std::string_view value, double x, double y);
    /// In bold Arial, which makes the texts after it bold too. x and y are tenths from the corner of the page.
    void large(std::string_view text, double x, double y, double size, PrintAlign align = PrintAlign::Left,
               Ink ink = blackInk);
    void add(PlacedText text);
    bool isFree(const PlacedText& text) const;

    void companyLines(double x);
    /// The company's logo, if it has one, in a box given in inches. Where it would run into a text or the list, it
    /// shrinks towards the point `anchorX` on its top edge.
    void logo(const PageBox& inches, double anchorX);

    /// Returns the y at which the heading ends.
    double print();

private:
    struct LogoPlace {
        PageBox inches;
        double anchorX;

        /// In twips.
        PageBox at(double scale) const;
    };

    bool hasRoomFor(const PageBox& box) const;
    PageBox fittedBox(const LogoPlace& logo) const;

    BarlistSheet& sheet_;
    std::vector<PlacedText> texts_;
    std::optional<LogoPlace> logo_;
};

/// "EPOXY GR60"; without a grade, the coating alone
std::string materialAndGrade(const PlannedBarlist& list);

} // namespace torvik
