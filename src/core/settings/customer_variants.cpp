/*
 * Turns on customer-specific behaviour by looking for name fragments in a company's profile.
 * `parseNameFragments` reads variants.TXT into lists of fragments under keys in capitals, and
 * `customerVariantsOf` sets the flags from them, with `passes` making each comparison. The
 * fragments stay in the result because the `isCustomer...` members test profiles against them at
 * the time of the call. A key that the file does not list leaves its variant off.
 */
#include "core/settings/customer_variants.h"

#include "core/files/file_access.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"

#include <algorithm>
#include <cstdint>

namespace torvik {
namespace {

using V = CustomerVariants;

/// Where fragments are looked for: in a line of the profile, in capitals, less some characters.
struct NameForm {
    // Each character in here is dropped from the profile line, but not from the fragments. With
    // blanks ignored, "AB CO" is searched as "ABCO", so a fragment written "AB CO" is not found.
    std::string_view ignored;
    /// A second way to write the name, tried when the first does not match.
    std::string_view orIgnored = ignored;
    // An index into the profile: 0 is the company's name.
    std::size_t line = 0;
};

// Drops nothing, but the comparison is still made in capitals.
constexpr NameForm asTyped{""};
constexpr NameForm noBlanks{" "};
constexpr NameForm noBlanksOrDashes{" -"};
constexpr NameForm noDots{"."};
constexpr NameForm compact{" '"};
constexpr NameForm compactNoDashes{" '-"};
constexpr NameForm compactNoDots{" '."};
// The two sets are tried in turn, not together: "A & B-C" is searched as "AB-C" and then as
// "A&BC".
constexpr NameForm compactNoAmpersandsOrNoDashes{" '&", " '-"};
constexpr NameForm secondLine{"", "", 1};

// With `All`, each fragment must occur somewhere in the line, in whatever order; with `Any`, one
// is enough.
enum class Needs : std::uint8_t { All, Any };

struct NameTest {
    std::string_view key;
    NameForm form;
    Needs needs = Needs::All;
};

// The pointer to member lets the tables below name a flag as data, so a new variant needs a row
// here and no new branch.
struct Variant {
    bool V::*flag;
    NameTest test;
};

// These are tested one by one, so several can be on together. The key must match the one in the
// file except for case.
constexpr Variant independentVariants[] = {
    {&V::customerStyleBarListStyle5, {"customerStyleBarListStyle5", asTyped, Needs::Any}},
    {&V::customerStyleStateCerts, {"customerStyleStateCerts", asTyped}},
    {&V::customerStyleCalloutText, {"customerStyleCalloutText", noBlanks}},
    {&V::customerStyleSpacingQuarter, {"customerStyleSpacingQuarter", asTyped}},
    {&V::customerStyleCheckList, {"customerStyleCheckList", noBlanks}},
    {&V::customerStyleNoReleaseCopy, {"customerStyleNoReleaseCopy", noBlanks}},
    {&V::customerStyleSizeNoSuffix, {"customerStyleSizeNoSuffix", noBlanks}},
    {&V::customerStyleTonsDefaultNo, {"customerStyleTonsDefaultNo", noBlanks}},
    {&V::customerStyleTrimDecimals, {"customerStyleTrimDecimals", noBlanks}},
    {&V::customerStyleOrderHeading, {"customerStyleOrderHeading", noBlanksOrDashes}},
    {&V::customerStyleJobReportNotes, {"customerStyleJobReportNotes", noBlanks}},
    {&V::customerStyleSmoothDowels, {"customerStyleSmoothDowels", noBlanks}},
    {&V::customerStyleBanner, {"customerStyleBanner", noBlanks}},
    {&V::customerStyleDetailPage, {"customerStyleDetailPage", noBlanks}},
    {&V::customerStyleDropInchZero, {"customerStyleDropInchZero", noBlanksOrDashes}},
    {&V::customerNoSummaryInBatch, {"customerNoSummaryInBatch", noBlanks}},
    {&V::customerDeliveryReceipt, {"customerDeliveryReceipt", noBlanks}},
};

// The first that matches is the only one.
constexpr Variant exclusiveVariants[] = {
    {&V::customerStyleStockRuns, {"customerStyleStockRuns", compact}},
    {&V::customerStyleEstimateSuffix, {"customerStyleEstimateSuffix", compact}},
    {&V::customerStyleCutSheet, {"customerStyleCutSheet", compact}},
    {&V::customerStyleContractorFirst, {"customerStyleContractorFirst", compact}},
    {&V::customerStyleBendCodesAll, {"customerStyleBendCodesAll", compact}},
    {&V::customerStylePrintCells, {"customerStylePrintCells", compact}},
    {&V::customerStyleApprovalLine, {"customerStyleApprovalLine", compact}},
    {&V::customerStylePlacementNotes, {"customerStylePlacementNotes", compact}},
    {&V::customerStyleCustomerJob, {"customerStyleCustomerJob", compact}},
    {&V::customerStyleStyledCopies, {"customerStyleStyledCopies", compact, Needs::Any}},
    {&V::customerStyleDateOrdered, {"customerStyleDateOrdered", compactNoDashes}},
    {&V::customerStyleShipperPlain, {"customerStyleShipperPlain", compact}},
    {&V::customerStyleCheckLoadList, {"customerStyleCheckLoadList", compact}},
    {&V::customerStyleDetailHeading, {"customerStyleDetailHeading", compactNoDots}},
    {&V::customerStyleDetailLengths, {"customerStyleDetailLengths", compactNoDashes}},
    {&V::customerStyleStockLines, {"customerStyleStockLines", compactNoDashes}},
    {&V::customerStyleDetailSummary, {"customerStyleDetailSummary", compactNoDashes, Needs::Any}},
    {&V::customerStyleTaggedColumns, {"customerStyleTaggedColumns", compactNoAmpersandsOrNoDashes}},
};

bool passes(const NameTest& test, const CompanyProfile& company, const NameFragments& known) {
    const auto entry = known.find(upperCase(test.key));
    // An empty list has to fail here, because `all_of` is true for no fragments and would turn the
    // variant on for every company.
    if (entry == known.end() || entry->second.empty()) return false;
    const std::vector<std::string>& fragments = entry->second;

    const auto matchesWithout = [&](std::string_view ignored) {
        std::string name = upperCase(company.at(test.form.line));
        std::erase_if(name, [&](char c) { return contains(ignored, c); });
        // An empty fragment would be found in any name. Counted as not found, it fails a test that
        // needs all and is passed over in one that needs any.
        const auto found = [&](const std::string& fragment) { return !fragment.empty() && contains(name, fragment); };
        return test.needs == Needs::All ? std::ranges::all_of(fragments, found) : std::ranges::any_of(fragments, found);
    };
    // Under `All` the fragments must be found together in one of the two forms; some from each do
    // not add up to a match. Where a form has no second set, the second try repeats the first with
    // the same result.
    return matchesWithout(test.form.ignored) || matchesWithout(test.form.orIgnored);
}

} // namespace

// This and the next three are worked out on each call, not stored as flags, so they can be asked
// about a company other than the one the flags were set for. Where no fragments were read they
// answer false.
bool CustomerVariants::isCustomerBarListVariant(const CompanyProfile& company) const {
    return passes({"isCustomerBarListVariant", asTyped}, company, fragments);
}

bool CustomerVariants::isCustomerBarListVariantAlt(const CompanyProfile& company) const {
    return passes({"isCustomerBarListVariantAlt", asTyped}, company, fragments);
}

bool CustomerVariants::isCustomerDetailingVariant(const CompanyProfile& company) const {
    return passes({"isCustomerDetailingVariant", noDots}, company, fragments);
}

bool CustomerVariants::isCustomerShipperReportVariant(const CompanyProfile& company) const {
    return passes({"isCustomerShipperReportVariant", asTyped}, company, fragments);
}

NameFragments parseNameFragments(std::string_view text) {
    NameFragments fragments;
    for (const std::string& line : textLines(text)) {
        // The first "=" divides the line, so later ones belong to the fragments. Lines without one
        // are skipped.
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::vector<std::string> pieces = split(line.substr(equals + 1), '|');
        for (std::string& piece : pieces) piece = trimUpper(piece);
        // `somekey = ab | cd` is stored as "AB" and "CD" under "SOMEKEY". A later line with the
        // same key replaces the earlier list.
        fragments[trimUpper(line.substr(0, equals))] = std::move(pieces);
    }
    return fragments;
}

CustomerVariants customerVariantsOf(const CompanyProfile& company, NameFragments fragments) {
    CustomerVariants variants;
    // The fragments must be in place before `matches` is first called, since it reads them from
    // `variants` and the parameter is empty after the move.
    variants.fragments = std::move(fragments);
    const auto matches = [&](const NameTest& test) { return passes(test, company, variants.fragments); };

    for (const Variant& variant : independentVariants) variants.*variant.flag = matches(variant.test);
    // The order of the table is the order of precedence: a company that fits several rows gets the
    // flag of the first alone.
    const auto* first = std::ranges::find_if(exclusiveVariants, matches, &Variant::test);
    if (first != std::end(exclusiveVariants)) variants.*first->flag = true;
    // Depends on a flag that the search above may have set, so it has to follow it. The extra test
    // looks at the profile's second line, not at the name.
    variants.customerStyleShortageNote =
        variants.customerStyleStockRuns && matches({"customerStyleShortageNote", secondLine});
    return variants;
}

CustomerVariants setCustomerVariantFlags(const Settings& settings, const Disk& disk) {
    const auto contents = readFileBytes(settings.miscFolder + "variants.TXT", disk);
    // Without the file the flags keep their defaults, and comp.TXT is not read.
    if (!contents) return {};
    return customerVariantsOf(readCompanyFile(settings, disk), parseNameFragments(*contents));
}

} // namespace torvik
