#pragma once

#include "barlist/totals/release_color_codes.h"
#include "core/dates/date_time.h"
#include "core/settings/companies.h"
#include "print/barlist/printout_questions.h"
#include "print/pictures/picture_file.h"

namespace torvik {

/// One release in one set of units with every question answered: all that its pages are made from.
struct PlannedBarlist {
    const Shop& shop;
    const Disk& disk;
    const JobRecord& job;
    const ReleaseRecord& release;
    std::span<const BarlineRecord> lines; ///< As printableLines() leaves them.
    PrintoutChoices choices;
    BarlistForm form;
    PrintUnits units{};
    DateTime today{};

    std::string releaseName{};
    CompanyProfile company{};
    std::optional<PictureFile> logo{};
    ReleaseColorCodes colorCodes{};
    /// The company prints each copy itself, and sets the columns of a company-centred list closer.
    bool companyVariant = false;
    /// One of the bar lists of a whole job, printed in one document.
    bool jobBatch = false;

    std::string title{}; ///< In place of the usual one.
    std::string tagId{};
    bool bendScheduleHeading = false;
    bool varyGroupMessages = false;
    bool printEighths = false; ///< The portrait styles have no room for them.
    bool stockChart = false;

    PricingAnswers pricing{};
    UnitPriceTable prices{};
    bool completeJobPricing = false;
};

} // namespace torvik
