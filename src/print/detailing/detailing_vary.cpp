#include "print/detailing/detailing_pages_impl.h"

#include "core/text/text.h"

#include <cmath>

namespace torvik {
namespace {

constexpr double varyColumnPitch = 24;
constexpr double varyColumnWidth = 23;
constexpr double varyTitleSize = 15;

} // namespace

void DetailingPages::printVaryTitles() {
    const double width = spec_.rightEdge;
    std::vector<PlacedText> titles;
    for (const int k : {1, 3, 5}) {
        const double x = std::floor(k * width / 6) - 0.75 * k;
        titles.push_back(centred("VARY STR BARS", x, 2, varyTitleSize, true));
    }
    sheet_.print(std::move(titles));
    for (int k = 0; k < varyColumns; ++k) sheet_.lineBox(2, varyColumnPitch * k, varyColumnPitch * k + varyColumnWidth);
}

/// The three columns of the varying straight bars list: each is a box with two rules.
void DetailingPages::printVaryRow(const Slots& slots, double y, int column) {
    const double left = varyColumnPitch * column;
    std::vector<StyledCell> cells;
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        if (isBlank(slots[slot])) continue;
        cells.push_back({trimNulls(slots[slot]), left + places_[slot]->x, places_[slot]->align});
    }
    const std::vector<double> rules{left + 4.85, left + 13.5};
    sheet_.printRow(cells, y, left, left + varyColumnWidth, rules);
    for (int k = 0; k < varyColumns; ++k) {
        const double boxLeft = varyColumnPitch * k;
        const std::vector<double> boxRules{boxLeft + 4.85, boxLeft + 13.5};
        sheet_.lineBox(y, boxLeft, boxLeft + varyColumnWidth, boxRules);
    }
}

/// A new vary group, or one that goes on, stands in the next column, or at the top of a new page.
void DetailingPages::nextVaryColumn() {
    if (varyColumn_ + 1 < varyColumns) {
        ++varyColumn_;
        linesOnPage_ = 0;
        pageRow_ = 0;
        return;
    }
    varyColumn_ = 0;
    startNextPage();
}

} // namespace torvik
