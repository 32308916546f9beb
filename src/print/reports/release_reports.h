#pragma once

#include "print/page/text_printout.h"
#include "print/reports/report_basics.h"

#include <functional>
#include <span>

// The two reports of the releases screen. Each reads the releases as the screen has them and changes none.
namespace torvik {

struct Shop;

struct JobReleasesChoices {
    std::string title = "Releases Report";
    bool subset = false; ///< Only the releases of `selection`.
    ReleaseSelection selection;
    WeightUnit unit;
    bool notes = false;      ///< Two notes in place of the material usage.
    bool sortByNote = false; ///< By the first note, blanks last.
    bool lineNumbers = false;
    bool revision = false; ///< The revision in place of the order date.
    int first = 1;         ///< Screen lines, or entries of the subset.
    int last = 0;
};

/// One line a release, 25 to a page, and the totals with their epoxy and uncoated parts.
std::string writeJobReleasesReport(std::span<const ReleaseRecord> releases, const JobRecord& job,
                                   const JobReleasesChoices& choices, const DateTime& today, const Shop& shop);

/// The questions, the report, the viewer, the export and the printout.
void runJobReleasesReport(std::span<const ReleaseRecord> releases, const JobRecord& job, ReportDesk& desk);

struct ShipperChoices {
    std::string title;
    bool subset = false;
    ReleaseSelection selection;
    bool separate = false;       ///< Shipped and unshipped columns.
    bool taggedHeadings = false; ///< TAGGED and UNTAGGED for SHPD and UNSH.
    bool lightHeavy = false;     ///< Straight, light and heavy bent columns.
    bool controlCode = false;    ///< A note that looks like a control code, for the ship date.
    bool orderNumber = false;
    bool forApproval = false;
    WeightUnit unit;
    bool shipperVariant = false; ///< The shop's own variant: no subtotals, no sort.
    /// Asked once, at the end of the first group, unless the report has none.
    std::optional<bool> subtotals;
};

/// By shipper number unless `inFileOrder`; the releases of a subset in the order picked.
std::string writeShipperReport(std::span<const ReleaseRecord> releases, const JobRecord& job, ShipperChoices& choices,
                               const DateTime& today, const Shop& shop, Prompter& prompter);

struct ShipperPrintout {
    TextPrintout printout;
    LandscapeLine line;
};

/// The report on paper: landscape, the title alone on the first row and every line from the column headings down in a
/// box of its own.
ShipperPrintout shipperPrintout(const ShipperChoices& choices);

/// The questions, the report, the viewer, the printout and the export. The list is saved first, as the report
/// goes by the release file; it is left in the screen's order.
void runShipperReport(std::span<const ReleaseRecord> releases, const JobRecord& job, ReportDesk& desk,
                      const std::function<void()>& saveList);

} // namespace torvik
