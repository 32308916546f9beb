#pragma once

#include "core/records/weight_totals.h"
#include "core/text/fixed_text.h"

namespace torvik {

/// One job of the job master.
struct JobRecord {
    FixedText<8> jobNumber;
    FixedText<25> jobName;
    FixedText<25> customer;
    FixedText<1> szIsh; ///< Size mode: "I" imperial, "S" soft metric, "H" hard metric.
    FixedText<1> lenIm; ///< "M" for millimetres, anything else for feet and inches.
    std::int32_t contractTons = 0;
    FixedText<8> startDate;
    FixedText<8> bidDate;
    FixedText<30> location1;
    FixedText<30> location2;
    FixedText<30> cityStZip;
    FixedText<15> poJobNo;
    FixedText<15> phoneNo;
    FixedText<15> dot;
    FixedText<15> idNo;
    FixedText<15> inspectedBy;
    FixedText<15> contact;
    FixedText<30> fabRule;
    std::array<FixedText<30>, 10> eNotes;
    WeightTotals weightTotals;
    FixedText<15> customerJobNo;
    std::int16_t highestLoadNumber = 0;
    FixedText<8> loadColor;
    std::int16_t companyIndex = 0;
    std::int16_t saveMark = 0;  ///< Stamped on the first and last record of a completely written job master.
    std::int16_t saveCount = 0; ///< That file's number of records, in the same two.
    FixedText<8> jobColor;
    FixedText<1> muSwitch;
    FixedText<1> mtrRequired; ///< Mill test reports.
    FixedText<5> jobScrap;
    FixedText<1> roundTagLenRoundCu; ///< "Y" keeps quarter inches in tag and cut lengths.
    FixedText<8> jobCompareToThisEs; ///< The estimate to compare this job with.
    FixedText<35> reserved;

    bool operator==(const JobRecord&) const = default;
};

} // namespace torvik
