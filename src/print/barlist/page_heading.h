#pragma once

#include "print/barlist/heading_texts.h"

namespace torvik {

struct PageOpening {
    std::string_view title{};
    std::string_view note{}; ///< The typed note line, when no list takes it as its first row.
    bool afterList = false;
    bool numbered = true;
};

/// The heading of every page of one copy, in the layout of its form.
class PageHeading {
public:
    explicit PageHeading(BarlistSheet& sheet);

    /// Starts a page and heads it. Returns the y at which the heading ends.
    double startPage(const PageOpening& opening);
    /// Whether the page in hand has the cut sheet's box of further fields, which the list starts below.
    bool hasCutSheetBlock() const;

private:
    void addStandardHeading(HeadingTexts& heading, const PageOpening& opening) const;
    void addScheduleHeading(HeadingTexts& heading) const;
    void addJobLines(HeadingTexts& heading) const;
    void addDeliveryLines(HeadingTexts& heading) const;
    void addReleaseInfo(HeadingTexts& heading) const;
    void addJobColor(HeadingTexts& heading, double y) const;
    void addCompanyCentredHeading(HeadingTexts& heading, const PageOpening& opening) const;
    void addContractor(HeadingTexts& heading, double y) const;
    void addShopMarks(HeadingTexts& heading) const;
    void addLongestBar(HeadingTexts& heading) const;
    void addNote(HeadingTexts& heading, std::string_view note) const;

    BarlistSheet& sheet_;
    const PlannedBarlist& list_;
    ReleaseRecord numberedRelease_; ///< With the bar-list number for its drawing number, where there is one.
    std::string threadingText_;
    std::string longestBarText_;
    bool hasEpoxyLines_;
};

} // namespace torvik
