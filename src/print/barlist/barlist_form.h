#pragma once

#include "print/barlist/printout_choices.h"
#include "print/page/document.h"

#include <optional>

// On a bar-list page x is counted in tenths of an inch and y in eighths. A row of a list is two eighths high.
namespace torvik {

/// The shape of a portrait printout, as it follows from the choices and the shop's preferences.
struct BarlistForm {
    static constexpr double width = 76;

    std::optional<BarlistStyle> style; ///< The DOT and bend schedules have none.
    bool dotSchedule = false;
    bool bendSchedule = false;
    bool unitPricing = false;
    bool itemNumbers = false;    ///< Customer style 101: a letterhead, numbered items and a column for R.
    bool companyCentred = false; ///< The company's name at the top, "Page 1 of 3", and R in J's column.
    bool secondLength = false;   ///< A cut sheet with each length in the other unit too.
    bool checkOffRule = false;   ///< A narrow first column to tick.
    bool lineIndexes = false;    ///< Each line's place in the list, small and upright at the left edge.
    bool weightsUnwanted = false;
    /// The weight column of the company-centred list, which has none for most shops.
    bool bannerWeights = false;

    Paper paper;
    double leftOffset = 0;
    int firstRow = 13;   ///< The y of the column headings.
    int pageLength = 72; ///< A page is full once a row stands here or lower.
    double fontSize = 7.2;

    bool is(BarlistStyle wanted) const { return style == wanted; }
    bool isSchedule() const { return dotSchedule || bendSchedule; }
    /// Neither a schedule nor a price list: it ends in a totals page.
    bool isPlainList() const { return !isSchedule() && !unitPricing; }
    /// Bars of every kind, mesh and accessories stand in one list.
    bool isStyle235() const {
        return is(BarlistStyle::SingleList) || is(BarlistStyle::PrintedForm) || is(BarlistStyle::CutSheet);
    }
    bool isStyle125() const { return is(BarlistStyle::Schedules) || isStyle25(); }
    bool isStyle25() const { return is(BarlistStyle::SingleList) || is(BarlistStyle::CutSheet); }
    /// Styles 1 to 3 and the schedules: these can do without weights, and point to special sketches.
    bool isBelowStyle4() const { return !style || *style < BarlistStyle::Landscape; }
    bool hidesWeights() const { return weightsUnwanted && isBelowStyle4(); }
    bool fillsPrintedForm() const { return is(BarlistStyle::PrintedForm) && !unitPricing; }
};

BarlistForm barlistFormOf(const PrintoutChoices& choices, const Shop& shop);

} // namespace torvik
