/*
 * Draws what stands at the top of a page: the heading of the placing list, the title of the
 * bending details and the title of the cut sheet. Each collects its texts with their positions and
 * hands them to the sheet, while pictures and frames go straight to the canvas. The placing
 * heading has variants chosen by shop settings, which move texts between rows, so a row taken in
 * one variant may be free in another. printBendingTitle also sets firstRow_, at which the column
 * headings are printed.
 */
#include "print/detailing/detailing_pages_impl.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/weighing.h"
#include "core/dates/date_text.h"
#include "core/files/release_names.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_weight.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "print/barlist/heading_texts.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/picture_file.h"
#include "print/pictures/picture_paths.h"

#include <cmath>

namespace torvik {
namespace {

constexpr double titleSize = 18;
constexpr double bendingTitleSize = 22;
/// The company and the title stand a quarter of an inch apart, which leaves them room at this size.
constexpr double cutSheetTitleSize = 18;

} // namespace

// The bid item follows the material and grade when the release has one; a blank one adds nothing,
// not even the SAC= label.
std::string DetailingPages::materialLine() const {
    const ReleaseRecord& release = request_.release;
    std::string line = materialAndGrade(planned_);
    if (!release.relBidItem.blank()) line += "  SAC=" + release.relBidItem.trimmed();
    return line;
}

/// The whole list's weight in the job's unit, on the first page of the delivery heading. Kilograms are rounded as
/// the totals page rounds them; pounds stand as they always have.
std::string DetailingPages::deliveryWeightText() const {
    const double total = totalBarList(lines_, request_.units, shop_).grandTotal().weight;
    const bool kilograms = request_.units.metric();
    // Kilograms go to the nearest whole number and pounds are cut down to it: 1234.5 kg prints as
    // 1235, 1234.9 lbs as 1234.
    const std::int64_t whole = kilograms ? roundHalfAway64(total) : floorToInt64(total);
    return (kilograms ? "Total Wt Kg " : "Total Wt Lbs ") + std::to_string(whole);
}

void DetailingPages::printPlacingHeading() {
    const JobRecord& job = request_.job;
    const ReleaseRecord& release = request_.release;
    const bool portrait = spec_.orientation == Orientation::Portrait;
    const double width = spec_.rightEdge;
    std::vector<PlacedText> texts{centred(title_, std::floor(width / 2), 11, titleSize, false)};

    const std::string path = insertCompanyNumber(trimmedView(settings_.headingPictureFile), job.companyIndex);
    // An empty path and a file that cannot be read both leave no logo, and then the company's
    // lines are printed as text instead.
    const std::optional<PictureFile> logo = path.empty() ? std::nullopt : readPictureFile(path, request_.disk);
    if (logo) {
        // A width or height that is not above zero falls back to 3 by 1 inches.
        const double logoWidth = settings_.headingPictureWidth > 0 ? settings_.headingPictureWidth : 3;
        const double logoHeight = settings_.headingPictureHeight > 0 ? settings_.headingPictureHeight : 1;
        // The logo is centred on a fixed point, 3.8 inches across in portrait and 5.05 otherwise.
        // At a width of 3 in portrait, its left edge is at 2.3 inches.
        const double left = (portrait ? 3.8 : 5.05) - logoWidth / 2;
        drawPictureFile(sheet_.canvas(), *logo,
                        PageBox::sized(left * twipsPerInch, 0.1 * twipsPerInch, logoWidth * twipsPerInch,
                                       logoHeight * twipsPerInch));
    }
    const double companyX = portrait ? 30 : 45;
    // One shop has the company at the left under two rows, and the job in the middle: the heading ends there.
    const bool customerLayout = customerLayout_;
    if (!logo) {
        for (std::size_t i = 0; i < request_.company.size(); ++i) {
            const double n = static_cast<double>(i + 1);
            // Lines are 1.4 apart. The first company line stands at 1.4 in the usual heading and
            // at 4.2 in the customer's, level with the job number.
            texts.push_back(customerLayout ? sheet_.text(request_.company[i], 0, 1.4 * (n + 2))
                                           : sheet_.text(request_.company[i], companyX, 1.4 * n));
        }
    }
    std::string date = longDateText(request_.today);
    if (settings_.printTime) date = longDateTimeText(request_.today);
    if (customerLayout) {
        const std::string releaseName = releaseNameFromDatPath(release.releaseNumber.trimmed());
        texts.push_back(sheet_.text("Job No " + job.jobNumber.trimmed(), width, 4.2, PrintAlign::Right));
        texts.push_back(sheet_.text("Release Number " + releaseName, width, 5.6, PrintAlign::Right));
        texts.push_back(sheet_.text(date, width, 7, PrintAlign::Right));
        texts.push_back(sheet_.text(job.jobName.trimmed(), companyX, 4.2));
        texts.push_back(sheet_.text(job.customer.trimmed(), companyX, 5.6));
        texts.push_back(sheet_.text(release.materialUsage.trimmed(), companyX, 7));
        // Returning here keeps the drawing, the material, the delivery lines and the threading
        // text out of this layout.
        return sheet_.print(std::move(texts));
    }
    const CustomerVariants& variants = shop_.variants;
    // One shop heads the list with the release alone in bold and the job's two location lines.
    const bool boldRelease = variants.customerStyleDetailHeading;
    // Another names the delivery: its date, how it ships, the load's weight and the account it is charged to.
    const bool delivery = variants.customerStyleDropInchZero;
    // Bold letters are wider, so the text is placed again after the font changes. It must start
    // from the point it was aligned to: the left edge for left-aligned text and the anchor for the
    // others. Otherwise a release name at the right would not end at the edge.
    const auto bold = [](PlacedText text) {
        text.font.bold = true;
        const double x = text.align == PrintAlign::Left ? text.left : text.anchor;
        return placeText(text.text, text.font, {x, text.top}, text.align);
    };
    const std::string releaseName = releaseNameFromDatPath(release.releaseNumber.trimmed());
    if (boldRelease)
        texts.push_back(bold(sheet_.text(releaseName, width, 1.4, PrintAlign::Right)));
    else
        texts.push_back(sheet_.text("Release Number " + releaseName, width, 1.4, PrintAlign::Right));
    texts.push_back(sheet_.text(date, width, 2.8, PrintAlign::Right));
    if (delivery) {
        texts.push_back(sheet_.text("Delivery Date " + release.dateToDeliver.trimmed(), width, 7, PrintAlign::Right));
        texts.push_back(sheet_.text("Ship Via " + release.note[9].trimmed(), width, 8.4, PrintAlign::Right));
        // The weight is totalled over all lines of the list, not those of the page, so it is
        // printed once, on the first page.
        if (pageCount_ == 0) texts.push_back(sheet_.text(deliveryWeightText(), width, 9.8, PrintAlign::Right));
    }

    // The setting swaps the first two rows at the left; the rows below are the same either way.
    const bool customerFirst = settings_.detailingHeadingShift;
    texts.push_back(sheet_.text(customerFirst ? job.customer.trimmed() : job.jobName.trimmed(), 0, 1.4));
    texts.push_back(sheet_.text(customerFirst ? job.jobName.trimmed() : job.customer.trimmed(), 0, 2.8));
    if (boldRelease) {
        texts.push_back(sheet_.text(job.location1.trimmed(), 0, 4.2));
        texts.push_back(sheet_.text(job.location2.trimmed(), 0, 5.6));
    } else {
        texts.push_back(bold(sheet_.text(release.materialUsage.trimmed(), 0, 4.2)));
    }
    // The second location line takes the drawing's row; the drawing moves to the row that the material leaves.
    if (!release.dwgNo.blank())
        texts.push_back(sheet_.text("Drawing " + release.dwgNo.trimmed(), 0, boldRelease ? 7 : 5.6));
    // One of the two fields is enough for the material to be printed; a release with both blank
    // gets no such line.
    if (!release.matCode.blank() || !release.grade.blank()) {
        const std::string material = "Material " + materialLine();
        // With the bold release, row 7 belongs to the drawing, so the material moves to the right
        // half of row 11.2, whose left end holds the threading text.
        texts.push_back(boldRelease ? sheet_.text(material, width - 10, 11.2, PrintAlign::Right)
                                    : sheet_.text(material, 0, 7));
    }
    if (delivery) texts.push_back(sheet_.text("Account Code " + release.relDescriptor.trimmed(), 0, 8.4));
    texts.push_back(sheet_.text(threadingLaborText(lines_, request_.units, shop_), 0, 11.2));
    sheet_.print(std::move(texts));
}

// firstRow_ is set on both paths, because the column headings and what follows take their row from
// it.
void DetailingPages::printBendingTitle() {
    if (!request_.headingEveryPage && pageCount_ > 0) {
        // A page without the title starts its rows at the top; otherwise the room of the title
        // would stay empty.
        firstRow_ = 0;
        return;
    }
    firstRow_ = spec_.firstRow;
    sheet_.print({centred("BENDING DETAILS", std::floor(spec_.rightEdge / 2), 1, bendingTitleSize, true)});
    // The right edge is kept in tenths of an inch and has to be converted, while the other figures
    // are twips already.
    sheet_.canvas().drawRectangle(0, 90, spec_.rightEdge * twipsPerTenth, 180 + 180 + 288);
}

void DetailingPages::printCutSheetTitle() {
    const Settings& settings = settings_;
    const std::string title = request_.placingTitle.empty() ? "REBAR CUT SHEET & SHIPPING LIST" : request_.placingTitle;
    std::vector<PlacedText> texts{centred(request_.company[0], 52, 1, cutSheetTitleSize, true),
                                  centred(title, 52, 3.5, cutSheetTitleSize, true)};
    // The ink is set before the other texts are added, so the material usage and the steel note
    // keep the default colour.
    for (PlacedText& text : texts) text.font.color = numberedInk(settings.pictureColour);
    if (settings.headingMaterialUsage) {
        std::string usage = request_.release.materialUsage.trimmed();
        if (!request_.release.relBidItem.blank()) usage += "  SAC=" + request_.release.relBidItem.trimmed();
        texts.push_back(centred(usage, 52, 6.2, 14, false));
    }
    // The shop's note on the steel, on the first sheet alone.
    if (settings.steelSpecNote == 1 && sheets_.empty()) {
        // The four lines start at 80, to the right of the centred titles, and run down from the
        // top edge at 0, 1.4, 2.8 and 4.2.
        const char* lines[] = {"Reinforcing Steel:", "To be ASTM 615 Grade 60", "#3 and Smaller to be Grade 40",
                               "All steel to be Imported unless Noted"};
        for (std::size_t i = 0; i < std::size(lines); ++i)
            texts.push_back(sheet_.text(lines[i], 80, 1.4 * static_cast<double>(i)));
    }
    sheet_.print(std::move(texts));
    // Shared by both pictures: the company's number is put into the path first, and a path that is
    // empty or a file that cannot be read draws nothing.
    const auto draw = [&](const std::string& file, const PageBox& box) {
        const std::string path = insertCompanyNumber(trimmedView(file), request_.job.companyIndex);
        if (const auto picture = path.empty() ? std::nullopt : readPictureFile(path, request_.disk))
            drawPictureFile(sheet_.canvas(), *picture, box);
    };
    // The heading picture is set for the placing list and shrunk to about two thirds here, the
    // fallback sizes included: 3 by 1 inches become 2.01 by 0.67.
    const double width = 0.67 * (settings.headingPictureWidth > 0 ? settings.headingPictureWidth : 3);
    const double height = 0.67 * (settings.headingPictureHeight > 0 ? settings.headingPictureHeight : 1);
    draw(settings.headingPictureFile,
         PageBox::sized(0, 0.1 * twipsPerInch, width * twipsPerInch, height * twipsPerInch));
    // The sheet's own picture stands in the corner, over the logo where both are set.
    const double sheetWidth = settings.logoWidth > 0 ? settings.logoWidth : 0.75;
    const double sheetHeight = settings.logoHeight > 0 ? settings.logoHeight : 0.75;
    draw(settings.logoFile, PageBox::sized(0, 0, sheetWidth * twipsPerInch, sheetHeight * twipsPerInch));
}

} // namespace torvik
