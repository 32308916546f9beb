#pragma once

#include <array>

#include "barlist/functions/generation.h"

namespace torvik {

/// Ties, stirrups or caps around a rectangle, of the function line's present size.
struct TieSpec {
    std::int64_t quantity = 0;
    double innerLength = 0;
    double innerWidth = 0;
    double hook = 0;
    bool seismic = false; ///< T1 instead of T2, unless `type` names another.
    std::string type{};
    bool cap = false;        ///< Closes an open stirrup, and has no dimension but those of pierTieBars().
    double gLeg = 0;         ///< When above 0, the G dimension.
    double coreDiameter = 0; ///< Of a drilled pier, for its round ties.
    Length hoopLap = 0;      ///< By which the ends of a round tie pass each other.
    std::string mark{};
    std::string description{};
    /// The answers of the section's depth and width, named when they leave the tie no room; 0 where none is.
    std::array<int, 2> sizedBy{};
};

/// One tie line, none for a quantity below 1. Where the note would collide with J, O, H or K in print and the shop
/// wants it so, the note follows on a line of its own.
void tieStep(Generation& work, const TieSpec& tie);

/// The diamond tie that touches the middle of each side of the rectangle.
void t4TieStep(Generation& work, const TieSpec& tie);

/// The dimensions of a tie of bend type `type` around the rectangle.
Dimensions pierTieBars(std::string_view type, const TieSpec& tie);

} // namespace torvik
