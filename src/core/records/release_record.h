#pragma once

#include "core/records/weight_totals.h"
#include "core/text/fixed_text.h"

namespace torvik {

/// One release of a job.
struct ReleaseRecord {
    FixedText<8> oldReleaseNumber; ///< The older, shorter form; stands in while `releaseNumber` is blank.
    FixedText<30> materialUsage;   ///< The release's description.
    FixedText<2> matCode;
    FixedText<4> grade;
    FixedText<8> dateTagged;
    FixedText<8> dwgNo;
    FixedText<8> revision;
    FixedText<8> orderNo;
    FixedText<8> dateOrdered;
    FixedText<8> dateToDeliver;
    FixedText<8> dateToFab;
    FixedText<10> fabLocation;
    FixedText<20> fabInfo;
    FixedText<3> inputBy;
    std::array<FixedText<15>, 10> note;
    WeightTotals weightTotals;
    FixedText<8> relColor;
    FixedText<8> shipperNo;
    FixedText<2> relSymbol;
    FixedText<2> oldShipperLoadNo;
    std::int16_t lastTagNumber = 0;
    FixedText<3> relDescriptor;
    FixedText<10> relBidItem;
    FixedText<12> releaseNumber; ///< Also the name of the release's files.
    FixedText<3> shipperLoadNo;
    std::int32_t lightBentTotalLbs = 0;
    std::int32_t epoxyTotalLbs = 0;
    std::int32_t epoxyTotalLbsShipp = 0;
    FixedText<28> reserved;

    bool operator==(const ReleaseRecord&) const = default;
};

} // namespace torvik
