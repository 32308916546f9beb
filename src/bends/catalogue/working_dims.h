#pragma once

#include "core/numbers/rounding.h"
#include "core/records/dimensions.h"

#include <optional>

namespace torvik {

// Stored lengths were worked out with these figures, so they must stay.
constexpr double tradeHalfPi = 0.5 * tradePi;
constexpr double tradeRootTwo = 1.414;

/// The nearest whole number, a half going to the even one; nothing for a value that no dimension can hold.
std::optional<Length> nearestLength(double value);

/// A bar's dimensions as formulas read and write them. Values are read as reals, so that sums cannot overflow.
/// A result that is no length (the root of a negative number, more than 32 bits) leaves its dimension as it was.
class WorkingDims {
public:
    explicit WorkingDims(const Dimensions& dims) : dims_(dims) {}

    const Dimensions& values() const { return dims_; }
    double operator[](Dim letter) const { return dims_[letter]; }

    /// Whether all of the letters are above 0.
    template <class... Letters>
    bool given(Letters... letters) const {
        return ((dims_[letters] > 0) && ...);
    }

    /// Whether all of the letters are 0. A negative dimension is neither given nor empty.
    template <class... Letters>
    bool empty(Letters... letters) const {
        return ((dims_[letters] == 0) && ...);
    }

    /// Stores the nearest whole number, a half going to the even one.
    void set(Dim letter, double value);

    void setRoundedDown(Dim letter, double value);

    /// Copies `source` into `letter` when that is empty and the source is given.
    void fillFrom(Dim letter, Dim source);

    /// The other side of the right triangle with the sloped leg `slope` and the offset `rise`;
    /// 0 unless the offset is given and shorter than the leg.
    double run(Dim slope, Dim rise) const;

private:
    Dimensions dims_;
};

} // namespace torvik
