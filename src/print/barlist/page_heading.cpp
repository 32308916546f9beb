/*
 * Builds the heading of a page by collecting its texts in one HeadingTexts and printing them
 * together. startPage opens the page, lets the form choose one layout, then adds the note and the
 * page mark, and returns the y at which the heading ends. Texts that depend on the lines of the
 * whole list are worked out once in the constructor and reused for each page. The order of steps
 * matters, because the note and the job colour choose their place by asking whether the texts
 * added so far leave it free.
 */
#include "print/barlist/page_heading.h"

#include "barlist/totals/longest_bars.h"
#include "barlist/totals/report_texts.h"
#include "core/dates/date_text.h"
#include "core/files/release_names.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "print/barlist/form_headings.h"
#include "print/page/page_text.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr double middle = HeadingTexts::middle;
constexpr double logoCentre = 3.8; ///< inches

/// Nothing for a blank value.
std::string titled(std::string_view title, std::string_view value) {
    // The title brings its own leading spaces, so a blank value drops the label and the gap before
    // it together.
    return isBlank(value) ? "" : std::string(title) + trimNulls(value);
}

// The gap appears only between two non-empty texts: "A" and "B" with a gap of two spaces give "A
// B", while "" and "B" give just "B".
std::string joinedBy(std::string_view gap, const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? first + second : first + std::string(gap) + second;
}

// The short form takes its number from list.releaseName and shortens it with the job number,
// whereas the usual form reads release.releaseNumber and adds the descriptor if there is one.
std::string releaseLine(const PlannedBarlist& list) {
    const std::string job = list.job.jobNumber.trimmed();
    if (list.form.isStyle25() && list.shop.settings.barListNoReleaseLine) {
        return "Job: " + job +
               "     Release:" + shortReleaseNumber(releaseNameFromDatPath(list.releaseName), job, list.shop.settings);
    }
    return "Release Number " + releaseNameFromDatPath(list.release.releaseNumber.trimmed()) +
           titled(" ", list.release.relDescriptor);
}

// With barListHeadingRelease the dates stay out of this line, because releaseInfoLine prints them
// instead. Under customerStyleStateCerts an mtrRequired of "S" or "Y" appends the matching
// certificate text, and another value leaves the line as it is.
std::string deliveryLine(const PlannedBarlist& list) {
    const ReleaseRecord& release = list.release;
    const std::string dates = list.shop.settings.barListHeadingRelease ? ""
                                                                       : titled("Deliver: ", release.dateToDeliver) +
                                                                             titled("   Fab Date: ", release.dateToFab);
    std::string line = joinedBy("  ", dates, release.fabInfo.trimmed());
    if (!list.shop.variants.customerStyleStateCerts) return line;
    if (sameText(list.job.mtrRequired, "S")) return trimNulls(line) + "  STATE CERTS REQUIRED";
    return sameText(list.job.mtrRequired, "Y") ? trimNulls(line) + "  MILL CERTS REQUIRED" : line;
}

// Empty unless barListHeadingRelease is set. addReleaseInfo relies on that to decide how far down
// the texts below it go.
std::string releaseInfoLine(const PlannedBarlist& list) {
    if (!list.shop.settings.barListHeadingRelease) return {};
    const ReleaseRecord& release = list.release;
    return joinedBy("   ", titled("Rel: ", upperCase(release.relColor)), titled("Deliver: ", release.dateToDeliver)) +
           titled("   Fab Date: ", release.dateToFab);
}

} // namespace

// Members are initialised in the order of their declaration, so list_ must stay declared ahead of
// those computed from it. numberedRelease_ is a copy, which lets the drawing number change without
// touching the release of the list.
PageHeading::PageHeading(BarlistSheet& sheet)
    : sheet_(sheet), list_(sheet.list()), numberedRelease_(list_.release),
      threadingText_(threadingLaborText(list_.lines, list_.units.job, list_.shop)),
      hasEpoxyLines_(std::ranges::any_of(
          list_.lines, [](const BarlineRecord& line) { return trimUpper(line.ep).starts_with('E'); })) {
    // The number is read once, here, so the headings that use numberedRelease_ show the same one
    // on each page of the copy. A number of 0 keeps the release's own drawing number.
    if (list_.form.isPlainList() && !list_.choices.onlyTotalsPage && sheet.barListNumber() != 0)
        numberedRelease_.dwgNo = signedNumberText(sheet.barListNumber());
    // Stays empty for other shops, and addLongestBar then passes on an empty text.
    if (list_.shop.variants.customerStyleStockLines)
        longestBarText_ = longestBarText(list_.lines, "", list_.units.job, list_.shop);
}

// Depends on the sheet's current page number, so the answer holds for the page that is open when
// it is called: the first page, or with customerStyleCustomerJob each page.
bool PageHeading::hasCutSheetBlock() const {
    return list_.form.is(BarlistStyle::CutSheet) &&
           (sheet_.pageNumber() == 1 || list_.shop.variants.customerStyleCustomerJob);
}

// The first matching branch wins. A cut sheet with unit pricing fails the first test and is laid
// out by one of the later branches, so a change in their order changes which heading such a form
// gets.
double PageHeading::startPage(const PageOpening& opening) {
    const BarlistForm& form = list_.form;
    sheet_.startPage();
    HeadingTexts heading(sheet_);
    // Remains 0 when no block is printed, so the result is then the end of the heading; otherwise
    // it is the lower of the two ends.
    double blockBottom = 0;
    if (form.is(BarlistStyle::CutSheet) && !form.unitPricing) {
        addCutSheetHeading(heading, sheet_);
        heading.left(threadingText_, 0, opening.afterList ? 9.1 : 9.8);
        if (hasCutSheetBlock()) blockBottom = printCutSheetBlock(sheet_, numberedRelease_);
    } else if (form.itemNumbers) {
        addLetterhead(heading, sheet_, numberedRelease_, hasEpoxyLines_);
    } else if (form.companyCentred) {
        addCompanyCentredHeading(heading, opening);
    } else if (form.is(BarlistStyle::PrintedForm)) {
        addPrintedFormHeading(heading, list_.job, numberedRelease_);
    } else {
        addStandardHeading(heading, opening);
    }
    // Must follow the layout, since addNote tests its place against the texts already collected.
    addNote(heading, opening.note);
    // The page mark is taken from the sheet only for numbered pages.
    if (opening.numbered) heading.add(sheet_.takePageMark());
    return std::max(heading.print(), blockBottom);
}

void PageHeading::addStandardHeading(HeadingTexts& heading, const PageOpening& opening) const {
    const BarlistForm& form = list_.form;
    const Settings& settings = list_.shop.settings;
    // The title stands 3 above the first row: a form whose firstRow is 15 would have it at 12.
    heading.left(opening.title, middle, form.firstRow - 3);
    if (form.isSchedule()) return addScheduleHeading(heading);

    const double logoWidth = settings.headingPictureWidth;
    // Subtracting half the width centres the picture on logoCentre: one 2 inches wide starts at
    // 3.8 - 1 = 2.8 inches.
    heading.logo(PageBox::sized(logoCentre - logoWidth / 2, 0.1, logoWidth, settings.headingPictureHeight), logoCentre);
    if (!list_.logo) heading.companyLines(middle);
    heading.right(releaseLine(list_), 1.4);
    heading.right(longDateText(list_.today), 2.8);
    addJobLines(heading);

    // Either a material code or a grade is enough to print the line. With neither, the word
    // "Material" is left out too.
    const bool namesMaterial = !list_.release.matCode.blank() || !list_.release.grade.blank();
    const std::string material = namesMaterial ? "Material " + materialAndGrade(list_) : "";
    if (form.isStyle25()) {
        addDeliveryLines(heading);
        heading.right(titled("Drawing ", list_.release.dwgNo), 4.2);
        heading.right(material, 5.6);
    } else {
        // The Schedules style puts the job's location in front of the drawing number, as only the
        // other branch calls addDeliveryLines, which prints the location at this same height.
        heading.left(form.is(BarlistStyle::Schedules)
                         ? list_.job.location1.trimmed() + titled("  Dwg: ", list_.release.dwgNo)
                         : titled("Drawing ", list_.release.dwgNo),
                     0, 5.6);
        heading.left(material, 0, 7);
    }
    // With unit pricing, addJobLines has already used the left of 8.4 for the shipment and order
    // number, where addReleaseInfo would put its first text. Only the longest bar is still added.
    if (form.unitPricing)
        addLongestBar(heading);
    else
        addReleaseInfo(heading);
}

void PageHeading::addScheduleHeading(HeadingTexts& heading) const {
    // A bend schedule gets these fields only if the user asked for them. Its title has been added
    // by the caller and stays.
    if (list_.form.bendSchedule && !list_.bendScheduleHeading) return;
    heading.left(list_.releaseName, 0, 0);
    heading.left(list_.job.customer.trimmed(), 0, 1.4);
    heading.right("Job Name: " + list_.job.jobName.trimmed(), 0);
    heading.right("Usage: " + list_.release.materialUsage.trimmed(), 1.4);
}

void PageHeading::addJobLines(HeadingTexts& heading) const {
    const BarlistForm& form = list_.form;
    // In large text the contractor leads at 0.7 and the job name moves down to 2.8. Otherwise the
    // job name leads at 1.4 and the customer takes 2.8.
    if (form.isStyle125() && list_.shop.settings.largeHeadingText && !form.unitPricing) {
        addContractor(heading, 0.7);
        heading.left(list_.job.jobName.trimmed() + titled("  SAC Bid Item: ", list_.release.relBidItem), 0, 2.8);
    } else {
        heading.left(list_.job.jobName.trimmed(), 0, 1.4);
        heading.left(list_.job.customer.trimmed(), 0, 2.8);
    }
    heading.left(list_.release.materialUsage.trimmed(), 0, 4.2);
    if (form.unitPricing) {
        heading.left(
            joinedBy("   ", titled("Shipment: ", list_.pricing.shipment), titled("Order #: ", list_.release.orderNo)),
            0, 8.4);
    }
}

// The step from 7 to 9.8 leaves 8.4 for the first text of addReleaseInfo.
void PageHeading::addDeliveryLines(HeadingTexts& heading) const {
    const JobRecord& job = list_.job;
    heading.left(job.location1.trimmed(), 0, 5.6);
    heading.left(job.cityStZip.trimmed() + titled("    By: ", list_.release.inputBy), 0, 7);
    heading.left(deliveryLine(list_), 0, 9.8);
    heading.left(titled("Contact: ", job.contact.trimmed() + " " + job.phoneNo.trimmed()), 0, 11.2);
}

void PageHeading::addReleaseInfo(HeadingTexts& heading) const {
    const std::string info = releaseInfoLine(list_);
    heading.left(info, 0, 8.4);
    // Moves up to 8.4 when there is no release info to stand above it.
    heading.left(threadingText_, 0, info.empty() ? 8.4 : 9.8);
    addShopMarks(heading);
    if (list_.form.isStyle25() && !list_.job.jobColor.blank())
        addJobColor(heading, info.empty() || threadingText_.empty() ? 11 : 13);
}

// The bold font is set before the width is measured, as the centring depends on it. The colour is
// centred on 20 tenths, so a text 6 tenths wide starts at 17.
void PageHeading::addJobColor(HeadingTexts& heading, double y) const {
    Canvas& canvas = sheet_.canvas();
    const std::string color = trimUpper(list_.job.jobColor);
    previewFontBold(canvas, 18, blackInk);
    const PagePoint centred{20 * twipsPerTenth - canvas.textWidth(color) / 2, y * twipsPerTenth};
    PlacedText placed = placeText(color, canvas.font, centred, PrintAlign::Left);
    // Where the delivery lines reach that far, it moves under the page number.
    if (heading.isFree(placed))
        heading.add(std::move(placed));
    else
        heading.large(color, HeadingTexts::rightEnd + list_.form.leftOffset, 11, 18, PrintAlign::Right);
    // Without this the canvas would stay in the 18-point bold that was set for the colour.
    previewFontCourier(canvas);
}

void PageHeading::addCompanyCentredHeading(HeadingTexts& heading, const PageOpening& opening) const {
    const JobRecord& job = list_.job;
    const ReleaseRecord& release = list_.release;
    const double rightEnd = HeadingTexts::rightEnd;
    const std::string company = trimNulls(list_.company.front());
    previewFontBold(sheet_.canvas(), 18, blackInk);
    // Centres the name on 40, from a width measured in the same 18-point bold: a name 20 tenths
    // wide starts at 30. The size here and in the font call above must change together.
    heading.large(company, 40 - sheet_.canvas().textWidth(company) / twipsPerTenth / 2, 0.5, 18);
    addContractor(heading, 3.08);
    heading.left(opening.title, middle, list_.form.firstRow - 3);
    heading.left(job.jobName.trimmed(), 0, 4.2);
    heading.left(job.location1.trimmed(), 0, 5.6);
    heading.left(job.cityStZip.trimmed(), 0, 7);
    heading.left(release.materialUsage.trimmed(), 0, 8.4);

    heading.right(longDateText(list_.today), 2.8);
    if (list_.shop.variants.customerStyleBanner) {
        heading.right("Job#: " + job.jobNumber.trimmed() + "    Rel#: " + release.releaseNumber.trimmed(), 4.2);
    } else {
        // With companyVariant the number printed after "Job#: " is the release number.
        const std::string number = list_.companyVariant ? release.releaseNumber.trimmed() : job.jobNumber.trimmed();
        heading.large("Job#: " + number, rightEnd, 5.04, 14, PrintAlign::Right);
    }
    heading.large(titled("Drawing#: ", release.dwgNo), rightEnd, 7.14, 14, PrintAlign::Right);
    heading.right("Material: " + materialAndGrade(list_), 7.7);

    heading.left(titled("DELIVERY DATE: ", release.dateToDeliver), middle, 5.6);
    heading.left(titled("FAB INFO: ", release.fabInfo), middle, 7);
    heading.left("Complete: " + release.inputBy.trimmed(), middle, 8.4);
    addShopMarks(heading);
}

// The width is measured at 14 points and decides the size: a name of exactly 25 tenths keeps 14, a
// wider one drops to 12.
void PageHeading::addContractor(HeadingTexts& heading, double y) const {
    constexpr double widestAtFullSize = 25 * twipsPerTenth;
    const std::string contractor = list_.job.customer.trimmed();
    previewFontBold(sheet_.canvas(), 14, blackInk);
    heading.large(contractor, list_.form.leftOffset, y,
                  sheet_.canvas().textWidth(contractor) > widestAtFullSize ? 12 : 14);
}

void PageHeading::addShopMarks(HeadingTexts& heading) const {
    {
        const KeptStyle kept(sheet_.canvas());
        // The tag starts 2 further left on a company-centred form.
        heading.large(list_.tagId, list_.form.companyCentred ? 51 : 53, 9.8, 28);
    }
    addLongestBar(heading);
    if (list_.shop.variants.customerStyleShortageNote) heading.left("24 HRS. FOR ANY SHORTAGE", 0, 11.2);
}

void PageHeading::addLongestBar(HeadingTexts& heading) const {
    heading.right(rTrimNulls(longestBarText_), 11.2);
}

void PageHeading::addNote(HeadingTexts& heading, std::string_view note) const {
    if (isBlank(note)) return;
    // A long note would run into the title.
    heading.left(note, 0, heading.isFree(sheet_.text(note, 0, 9.8)) ? 9.8 : 11.2);
}

} // namespace torvik
