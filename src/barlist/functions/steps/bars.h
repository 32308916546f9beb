#pragma once

#include "barlist/functions/generation.h"

namespace torvik {

// Each step appends one line of the function line's present size, and none for a quantity below 1.

/// Straight bars, or with a `hook` type 2 bars under `mark`.
struct RunSpec {
    std::int64_t quantity = 0;
    Length length = 0;
    std::string description{};
    Length hook = 0;
    std::string mark{};
};

void derivedLineStep(Generation& work, const RunSpec& bars);

/// A bar that follows the edge of a polygon: one whole side and a leg onto each neighbour.
struct EdgeBarShape {
    Length side = 0;
    Length leg = 0;
    Length rise = 0;
    bool type14 = false; ///< Three whole sides of an octagon instead, with ends that make up half a side and a lap.
    double lap = 0;
};

void edgeBarStep(Generation& work, const RunSpec& bars, const EdgeBarShape& shape);

/// Bars that follow a circle.
struct RingSpec {
    std::int64_t quantity = 0;
    Length length = 0;
    std::string description{};
    Length radius = 0;
    Length lap = 0;
    bool singleBar = false; ///< One bar closes the ring, as a T3 tie (T3A for CTIS).
};

void ringTieStep(Generation& work, const RingSpec& ring);

/// The function line's size followed by `suffix`: "5CB1".
std::string sizeMark(const Generation& work, std::string_view suffix);

} // namespace torvik
