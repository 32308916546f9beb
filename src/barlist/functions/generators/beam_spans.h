#pragma once

#include <vector>

#include "barlist/functions/generation.h"

namespace torvik {

/// The prompts of a BEAM line by number. A tie zone is a quantity and a spacing. From `LaterSpans` on, supports and
/// clear spans alternate, beginning with the support after span 2.
struct BeamInput {
    enum : int {
        NumberAndStyle = 1,
        EndClearance = 2,
        FirstSupport = 3,
        FirstSpan = 4,
        SecondSupport = 5,
        TopLap = 6,
        BottomLap = 7,
        TopLength = 8,
        TopSize = 9,
        BottomSize = 10,
        Hook = 11,
        SecondSpan = 12,
        TieSize = 13,
        Width = 14,
        Depth = 15,
        LeftCover = 16,
        RightCover = 17,
        TopCover = 18,
        BottomCover = 19,
        LeftOuterZone = 20,
        LeftNextZone = 22,
        RemainingSpacing = 24,
        LongestJoined = 25,
        SpanPercent = 26,
        PriorSpan = 27,
        RightOuterZone = 28,
        TopQuantity = 31,
        BottomQuantity = 32,
        CentreLapsMidSpan = 33,
        BottomHook = 34,
        Grade = 35,
        CentreQuantity = 36,
        CentreSize = 37,
        CentreLength = 38,
        CentreLap = 39,
        RightNextZone = 40,
        TiesOverLeft = 42,
        TiesOverRight = 43,
        TiesFromLeft = 44,
        TiesFromRight = 45,
        CapChoice = 46,
        TieNumber = 47,
        StirrupNumber = 48,
        LaterSpans = 51,
    };
};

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
