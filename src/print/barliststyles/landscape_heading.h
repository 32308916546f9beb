#pragma once

#include "print/barliststyles/styled_sheet.h"

#include <optional>

namespace torvik {

/// Which part of the list a page belongs to, as far as its heading shows it.
enum class StyledSection { Bent, Straight, Special, Other, Closing };

/// The heading of every page of one copy of the landscape bar list, and the box of job details under the first.
class LandscapeHeading {
public:
    LandscapeHeading(StyledSheet& sheet, int copy, int barListNumber);

    /// Heads the page in hand with its number.
    void print(int pageNumber, StyledSection section);
    void printInfoBox();
    /// Fills in "of 7" on every page that shows its number.
    void finish(int pageTotal);

    /// The number that the next page would get.
    int barListNumber() const { return barListNumber_; }
    /// Taller headings push the list down.
    double shift() const { return shift_; }

private:
    struct NumberedPage {
        int canvasPage;
        int number;
        bool afterTotalsSheet; ///< The first page is a totals sheet, and the others are counted after it.
    };

    std::string copyName(int pageNumber) const;

    void printPictures();
    std::vector<PlacedText> leftGroup() const;
    std::vector<PlacedText> rightGroup() const;
    std::string materialText() const;
    std::string locationText() const;
    double lineY(int line) const { return 1.4 * line + shift_; }

    StyledSheet& sheet_;
    const PlannedBarlist& list_;
    int copy_;
    int barListNumber_;
    double shift_;
    std::vector<NumberedPage> numbered_;
};

} // namespace torvik
