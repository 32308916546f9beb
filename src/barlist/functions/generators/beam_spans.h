#pragma once

#include <vector>

#include "barlist/functions/generation.h"

namespace torvik {

/// One span of a grade beam. The last of several is seen from its outer end, so its left and right change places.
struct BeamSpan {
    double leftSupport = 0, clear = 0, rightSupport = 0;
    double next = 0, prior = 0; ///< The clear spans beyond the right and the left support.
    double endClearance = 0;    ///< Above 0 where the beam ends at the left support.
    Length hook = 0;

    bool atEnd() const { return endClearance > 0; }
    /// From the end of the beam, inside its cover, to the face of the first support.
    double overEnd() const { return leftSupport - endClearance; }
};

/// 1 laps the top bars at mid-span, 2 carries them across the end spans, 3 is one span of stock bars.
int beamStyle(const Generation& work);

/// One span, or up to thirteen in styles 1 and 2.
std::vector<BeamSpan> beamInputsUnpack(const Generation& work);

/// Joins the bars of one layer, given by their positions in the lines and in span order, while they stay shorter than
/// `longest`. A bar that is joined to an earlier one is left with the quantity 0. True when any was.
bool joinAcrossSpans(std::vector<BarlineRecord>& lines, const std::vector<std::size_t>& layer, Length lap,
                     Length longest);

} // namespace torvik
