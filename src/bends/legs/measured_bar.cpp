/*
 * Holds a bar's dimensions, limited to a range the shape tables can compute with, and its own copy
 * of the shop settings they ask for.
 */
#include "bends/legs/measured_bar.h"

#include "core/shop.h"

#include <algorithm>

namespace torvik {

MeasuredBar::MeasuredBar(const Dimensions& dims, int barDiameter, const Shop& shop)
    : barDiameter_(std::clamp(barDiameter, 0, longestMeasurable)), alternateBendSet_(shop.settings.alternateBendSet),
      customerStyle101_(shop.settings.customerStyle101), squareType25_(shop.settings.type25AltLegs) {
    // A negative dimension becomes 0, which the tables read as not given.
    for (const Dim dim : allDims) dims_[dim] = std::clamp(dims[dim], 0, longestMeasurable);
}

int MeasuredBar::lengthOf(char letter) const {
    const std::optional<Dim> dim = dimOfLetter(letter);
    return dim ? dims_[*dim] : 0;
}

} // namespace torvik
