#pragma once

#include "core/files/unit_price_files.h"
#include "print/barlist/barlist_form.h"
#include "print/barlist/barlist_request.h"
#include "print/barlist/print_units.h"

#include <span>

// What a bar-list printout asks before its pages are laid out.
namespace torvik {

class Prompter;

struct PricingAnswers {
    std::string shipment; ///< Only the lines with this F value; blank for all.
    std::string freightPerTon;
    std::string tax; ///< "15% VAT"
    std::string specialPricingFile;
};

PricingAnswers askPricing(Workstation& workstation);

/// The special pricing file, or else the job's, or else the default one.
UnitPriceTable loadPrintoutPrices(const PricingAnswers& answers, const JobRecord& job, Workstation& workstation);

struct CompleteJobLines {
    std::string title;
    std::vector<BarlineRecord> lines;
};

bool askCompleteJobPricing(Prompter& prompter);
/// Asks for the tag dates and gathers the lines of the releases tagged within them. Nothing when an answer is no date.
std::optional<CompleteJobLines> askCompleteJobLines(const JobRecord& job, Workstation& workstation);

bool askBendScheduleHeading(Prompter& prompter);

// Each of these asks only where the form and the shop call for it.

std::string askBarlistTitle(const BarlistForm& form, const Shop& shop, Prompter& prompter);
std::string askNoteLine(const BarlistForm& form, Prompter& prompter);
std::string askTagId(const BarlistRequest& request, const BarlistForm& form, const Shop& shop, Prompter& prompter);
bool askPrintEighths(const PrintUnits& units, const Shop& shop, Prompter& prompter);
/// Whether each vary group gets a heading, which needs its lines to stand together.
bool askVaryGroupMessages(std::span<const BarlineRecord> lines, const BarlistForm& form, const Shop& shop,
                          Prompter& prompter);
/// Whether the stock and fabricated weight chart takes the place of the totals page.
bool askSpecialTotalsPage(const Shop& shop, Prompter& prompter);

} // namespace torvik
