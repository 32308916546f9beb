#pragma once

namespace torvik {

/// A circular arc, of which the detailer types any two measures. 0 is a missing one.
struct Arc {
    double length = 0;
    double radius = 0;
    double chord = 0;
    double rise = 0;

    bool operator==(const Arc&) const = default;
};

/// A search takes no angle that misses by this much or more.
inline constexpr double largestSearchError = 32000;

/// The arc with its two missing measures. Of three given ones the rise, else the chord, is worked out anew;
/// four are left as they are. Measures that make no arc leave the others at 0.
Arc solveArc(Arc arc);

/// The same in whole units of length; the arc as given when the result would not fit a dimension.
Arc solveArcInt(const Arc& arc);

/// The chord and the rise of an arc of at most half a circle.
Arc arcChordAndRise(double length, double radius);

} // namespace torvik
