#pragma once

#include "core/records/dimensions.h"

namespace torvik {

struct Shop;

/// Far beyond any bar, and small enough that no sum or angle of the shape tables can overflow.
inline constexpr int longestMeasurable = 10'000'000;

/// All that the shape tables ask of a bar: its dimensions, and the settings that choose between forms of a type.
class MeasuredBar {
public:
    /// `barDiameter` is in the unit of the dimensions. A negative dimension counts as none.
    MeasuredBar(const Dimensions& dims, int barDiameter, const Shop& shop);

    int operator[](Dim dim) const { return dims_[dim]; }

    /// 0 for a character that is no dimension letter.
    int lengthOf(char letter) const;

    const Dimensions& dimensions() const { return dims_; }
    int barDiameter() const { return barDiameter_; }
    bool alternateBendSet() const { return alternateBendSet_; }
    bool customerStyle101() const { return customerStyle101_; }
    bool squareType25() const { return squareType25_; }

private:
    Dimensions dims_;
    int barDiameter_;
    bool alternateBendSet_;
    bool customerStyle101_;
    bool squareType25_;
};

} // namespace torvik
