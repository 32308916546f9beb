#pragma once

#include "core/settings/companies.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// For each variant, by its name in capitals, the pieces of a company name that switch it on.
using NameFragments = std::map<std::string, std::vector<std::string>>;

/// Small variations that single fabricators asked for, recognised by the company's name.
struct CustomerVariants {
    bool customerStyleBarListStyle5 = false;  ///< Bar lists always in style 5
    bool customerStyleStateCerts = false;     ///< Type 17 for type 2; STATE CERTS REQUIRED
    bool customerStyleCalloutText = false;    ///< A dash follows a callout's quantity
    bool customerStyleSpacingQuarter = false; ///< The quantity calculator's fraction is 0.25
    bool customerStyleCheckList = false;      ///< Its own check list and styled heading
    bool customerStyleNoReleaseCopy = false;  ///< No copying of fields from another release
    bool customerStyleSizeNoSuffix = false;   ///< Metric sizes without "mm" or "m"
    bool customerStyleTonsDefaultNo = false;  ///< "Show Tons" defaults to No
    bool customerStyleTrimDecimals = false;   ///< No trailing ".000"; releases sort as text
    bool customerStyleOrderHeading = false;   ///< "Our Order #" in the bar list's heading
    bool customerStyleJobReportNotes = false; ///< NOTES for CONTACT in the job report
    bool customerStyleSmoothDowels = false;   ///< The total chart asks about smooth dowels
    bool customerStyleBanner = false;         ///< A one-line banner for the heading box
    bool customerStyleDetailPage = false;     ///< The wide placing-list heading
    bool customerStyleDropInchZero = false;   ///< No leading zero in the inches; the delivery headings
    bool customerNoSummaryInBatch = false;    ///< A job's styled lists skip the summary when it is alone and weightless
    bool customerDeliveryReceipt = false;     ///< Styled lists end with a four-line delivery receipt

    // A company has at most one of these
    bool customerStyleStockRuns = false;       ///< "Stock" for "runs" in generated comments
    bool customerStyleShortageNote = false;    ///< "24 HRS. FOR ANY SHORTAGE"; only with the one above
    bool customerStyleEstimateSuffix = false;  ///< A release ending in "_" is an estimate
    bool customerStyleCutSheet = false;        ///< "*** CUT SHEET ***"; sizes without suffix
    bool customerStyleContractorFirst = false; ///< The contractor leads the heading rows
    bool customerStyleBendCodesAll = false;    ///< Bend types are rewritten over the whole list
    bool customerStylePrintCells = false;      ///< The plain bar list prints the schedule cells
    bool customerStyleApprovalLine = false;    ///< An "APPROVED BY" line
    bool customerStylePlacementNotes = false;  ///< Callouts headed "PLACEMENT NOTES"
    bool customerStyleCustomerJob = false;     ///< Style 5 prints "Customer Job #"
    bool customerStyleStyledCopies = false;    ///< Its own copy pages in styled bar lists
    bool customerStyleDateOrdered = false;     ///< "Release Date:" is the date ordered
    bool customerStyleShipperPlain = false;    ///< No subtotals in the report by shipper
    bool customerStyleCheckLoadList = false;   ///< The load list is titled CHECK
    bool customerStyleDetailHeading = false;   ///< Time and material in detailing headings
    bool customerStyleDetailLengths = false;   ///< Imperial lengths also with hard-metric sizes
    bool customerStyleStockLines = false;      ///< STOCK lines in bar lists and load lists
    bool customerStyleDetailSummary = false;   ///< A last row in the detailing weight summary
    bool customerStyleTaggedColumns = false;   ///< TAGGED and UNTAGGED columns

    NameFragments fragments;

    // These follow the company of the job in work, so they are asked at each use.

    /// Styled bar lists head each copy with whom it is for.
    bool isCustomerBarListVariant(const CompanyProfile& company) const;
    /// Styled bar lists begin with "Job No.:", "Bar List No.:" and "Bar List Date:".
    bool isCustomerBarListVariantAlt(const CompanyProfile& company) const;
    /// Detailing printouts add the job number to their page headings.
    bool isCustomerDetailingVariant(const CompanyProfile& company) const;
    /// The weight and shipper reports ask nothing about subtotals.
    bool isCustomerShipperReportVariant(const CompanyProfile& company) const;
};

/// Reads lines such as `customerStyleBanner=ACME|STEEL`.
NameFragments parseNameFragments(std::string_view text);

/// The variants that a company's name switches on.
CustomerVariants customerVariantsOf(const CompanyProfile& company, NameFragments fragments);

/// The installation's own variants, by variants.TXT in the misc folder; none without that file.
CustomerVariants setCustomerVariantFlags(const Settings& settings, const Disk& disk);

} // namespace torvik
