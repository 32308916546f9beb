/*
 * Prints what stands above the list on each page: pictures or company lines, job details on the
 * left, release details on the right, and a sheet number or a title in its place. Under it can
 * come a box of nine job fields. The total of pages is not known while pages are being headed, so
 * print records each numbered page in numbered_ and finish later turns back to those pages to
 * write the counts. A running bar list number, when there is one, takes the place of the sheet
 * number and goes up by one with each page. All text heights come from lineY or add shift_, so a
 * tall heading moves them together.
 */
#include "print/barliststyles/landscape_heading.h"

#include "barlist/totals/report_texts.h"
#include "core/dates/date_text.h"
#include "core/doors/disk.h"
#include "core/files/release_names.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "print/barlist/printout_texts.h"
#include "print/pictures/picture_file.h"
#include "print/pictures/picture_paths.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace torvik {
namespace {

// Labels on the right end at 90 and their values start at 91, which leaves one unit between them;
// 100 is the right edge for texts that stand without a value.
constexpr double rightLabelX = 90;
constexpr double rightValueX = 91;
constexpr double rightEndX = 100;
constexpr int sheetLine = 6;
constexpr double tagSize = 28;
constexpr double copyNameSize = 14;

bool isCompanyStyle10Or32(const Settings& settings) {
    return settings.companyStyle == 10 || settings.companyStyle == 32;
}

// Cuts the century by plain text replacement: 1998 becomes 98 and 2005 becomes 05, while 2015
// holds neither pattern and stays as it is.
std::string shortYears(const std::string& text) {
    return replaceAll(replaceAll(text, "199", "9"), "200", "0");
}

// Zero or a negative size in the settings means that none was set.
double orDefault(double inches, double usual) {
    return inches > 0 ? inches : usual;
}

} // namespace

// shift_ is worked out from list_, so list_ must stay declared before it in the class.
LandscapeHeading::LandscapeHeading(StyledSheet& sheet, int copy, int barListNumber)
    : sheet_(sheet), list_(sheet.list()), copy_(copy), barListNumber_(barListNumber),
      shift_(list_.shop.settings.styledListTallHeading ? 3.0 : 0.0) {}

// The logo is drawn whenever it can be read, whatever follows. A heading picture takes the place
// of the company lines; without a path or a readable picture the lines are printed instead.
void LandscapeHeading::printPictures() {
    const Settings& settings = list_.shop.settings;
    const int company = list_.job.companyIndex;
    const auto picture = [&](std::string_view name) {
        const std::string path = insertCompanyNumber(trimmedView(name), company);
        return path.empty() ? std::nullopt : readPictureFile(path, list_.disk);
    };
    if (const auto logo = picture(settings.logoFile)) {
        // Sizes are in inches up to here and turned into twips for the canvas: a left edge of 2.5
        // inches becomes 3600 twips.
        const PageBox inches =
            PageBox::sized(2.5, 0.25, orDefault(settings.logoWidth, 0.75), orDefault(settings.logoHeight, 0.75));
        drawPictureFile(sheet_.canvas(), *logo,
                        {inches.left * twipsPerInch, inches.top * twipsPerInch, inches.right * twipsPerInch,
                         inches.bottom * twipsPerInch});
    }
    std::vector<PlacedText> company_lines;
    if (const auto header = picture(settings.headingPictureFile)) {
        const double width = orDefault(settings.headingPictureWidth, 3.0);
        const double height = orDefault(settings.headingPictureHeight, 1.0);
        // With the heading block the picture is centred on 5.3 inches: at the usual width of 3 its
        // left edge is 5.3 - 1.5 = 3.8. Otherwise it starts near the left margin whatever its
        // width.
        const double left = settings.styledListHeadingBlock ? 5.3 - width / 2 : 0.3;
        drawPictureFile(
            sheet_.canvas(), *header,
            PageBox::sized(left * twipsPerInch, 0.1 * twipsPerInch, width * twipsPerInch, height * twipsPerInch));
        return;
    }
    // The heading block setting swaps two blocks: the company lines move from 0 to 41, and
    // leftGroup moves the job details from 42 to 8. Change both together or they print over each
    // other.
    const double x = settings.styledListHeadingBlock ? 41 : 0;
    for (int line = 1; const std::string& text : list_.company)
        company_lines.push_back(sheet_.text(text, x, lineY(line++)));
    sheet_.print(std::move(company_lines));
}

// The city line stands in for a blank location. When both are filled, only customer code 20 shows
// the two side by side.
std::string LandscapeHeading::locationText() const {
    const JobRecord& job = list_.job;
    if (job.location1.blank()) return job.cityStZip.trimmed();
    if (list_.shop.settings.customerCode == 20) return job.location1.trimmed() + "   " + job.cityStZip.trimmed();
    return job.location1.trimmed();
}

// Builds the text from the coating name, the grade and an addition from the tenth note, in that
// order. A coating name "EPOXY" with grade 60 gives "EPOXY, GRADE 60"; without a name the comma is
// left out.
std::string LandscapeHeading::materialText() const {
    const ReleaseRecord& release = list_.release;
    std::string text = coatingNameOfCode(release.matCode.trimmed(), list_.shop);
    if (!release.grade.blank()) text += (isBlank(text) ? "" : ", ") + std::string("GRADE ") + release.grade.trimmed();
    // A tenth note that starts with MAT=, in capitals or not, carries extra material text: "mat=
    // abc" adds " ABC".
    const std::string tenth = trimUpper(release.note[9].raw());
    if (tenth.starts_with("MAT=")) text += " " + trimUpper(tenth.substr(4));
    // One customer names this material by its trade name, as the mill writes it.
    if (list_.shop.variants.customerStyleApprovalLine)
        return replaceAll(trimNulls(text), "MMFX, GRADE 100", "ChromX 9100, GRADE 100");
    return upperCase(trimNulls(text));
}

// Collects label and value pairs first and places them afterwards, so the line numbers follow from
// the order in the vector. The variants below overwrite entries by index; a new entry in front of
// them would shift what they replace.
std::vector<PlacedText> LandscapeHeading::leftGroup() const {
    const bool moved = list_.shop.settings.styledListHeadingBlock;
    const double labelX = moved ? 8 : 42;
    const double valueX = moved ? 9 : 43;
    const JobRecord& job = list_.job;
    const CustomerVariants& variants = list_.shop.variants;
    std::vector<std::pair<std::string, std::string>> lines = {
        {"Contractor:", job.customer.trimmed()}, {"Project:", job.jobName.trimmed()},
        {"Location:", locationText()},           {"Material For:", list_.release.materialUsage.trimmed()},
        {"Material:", materialText()},
    };
    if (variants.customerStyleContractorFirst) {
        lines[0] = {"Project:", job.jobName.trimmed()};
        lines[1] = {"Contractor:", job.customer.trimmed()};
    }
    if (variants.customerStyleEstimateSuffix) {
        lines[2] = {"Description:", list_.release.materialUsage.trimmed()};
        lines[3] = {"Location:", locationText()};
    }
    // A shop with the job-check program shows the release's fabrication line above the material.
    if (list_.shop.settings.companionJobCheck && !list_.release.fabInfo.blank())
        lines.insert(lines.begin() + 4, {"", list_.release.fabInfo.trimmed()});
    std::vector<PlacedText> texts;
    for (int line = 1; const auto& [label, value] : lines) {
        texts.push_back(sheet_.text(label, labelX, lineY(line), PrintAlign::Right));
        // The trade name from materialText has small letters that upper case would lose. The test
        // goes by the label text, so renaming "Material:" above must be done here too.
        const bool asWritten = label == "Material:" && variants.customerStyleApprovalLine;
        texts.push_back(sheet_.text(asWritten ? value : upperCase(value), valueX, lineY(line)));
        ++line;
    }
    return texts;
}

// Gives five lines in each form, since the sheet number is printed right under the fifth. Company
// styles 10 and 32 have their own set of fields; the others share one whose labels depend on the
// settings.
std::vector<PlacedText> LandscapeHeading::rightGroup() const {
    const Settings& settings = list_.shop.settings;
    const JobRecord& job = list_.job;
    const ReleaseRecord& release = list_.release;
    const std::string companyName = upperCase(list_.company[0]);
    std::vector<std::pair<std::string, std::string>> lines;
    if (isCompanyStyle10Or32(settings)) {
        std::string jobLabel = "Job No.:";
        if (contains(companyName, "BRASK")) jobLabel = "BRASK Job No.:";
        // Comes after the test of the company name, so the check-list variant wins when both
        // apply.
        if (list_.shop.variants.customerStyleCheckList) jobLabel = "LUNDE Job No.:";
        lines = {
            {jobLabel, job.jobNumber.trimmed()},
            {"Release No.:", shortReleaseNumber(release.releaseNumber.trimmed(), job.jobNumber.trimmed(), settings) +
                                 " " + release.relDescriptor.trimmed()},
            {"SAC code:", release.relBidItem.trimmed()},
            {"P.O. No.:", release.orderNo.trimmed()},
            {"Shipper No.:", release.shipperNo.trimmed()}};
    } else {
        const bool releaseLabels = settings.releaseNoLabel;
        std::string jobLabel = releaseLabels ? "Contract No.:" : "Job No.:";
        if (!releaseLabels) {
            // The loop does not stop at a match, so the last matching name decides. With release
            // labels it is not run and the label stays "Contract No.:".
            for (const auto& [name, label] :
                 {std::pair{"VARNEK", "VARNEK Job No.:"}, std::pair{"HALDEN", "Halden Job No.:"},
                  std::pair{"TORMOS", "Tormos Job No.:"}})
                if (contains(companyName, name)) jobLabel = label;
        }
        lines = {list_.companyVariant ? std::pair{std::string("Rel Color:"), release.relColor.trimmed()}
                                      : std::pair{std::string("Order No.:"), release.orderNo.trimmed()},
                 {releaseLabels ? "Release No.:" : "Bar List No.:",
                  trimNulls(releaseNameFromDatPath(release.releaseNumber.trimmed()) + " " +
                            release.relDescriptor.trimmed())},
                 {releaseLabels ? "Release Date:" : "Bar List Date:", shortYears(dateTextMmDdYy(list_.today))},
                 {jobLabel, job.jobNumber.trimmed()},
                 {"Drawing No.:", release.dwgNo.trimmed()}};
        // Replaces the first four lines and keeps the drawing number. The job number line now
        // shows the release's order number, the descriptor moves from the bar list number to a
        // line of its own, and the date is not shortened.
        if (list_.shop.variants.isCustomerBarListVariantAlt(list_.company)) {
            lines[0] = {"Job No.:", release.orderNo.trimmed()};
            lines[1] = {"Bar List No.:", releaseNameFromDatPath(release.releaseNumber.trimmed())};
            lines[2] = {"Bar List Date:", dateTextMmDdYy(list_.today)};
            lines[3] = {"Desc:", release.relDescriptor.trimmed()};
        }
    }
    std::vector<PlacedText> texts;
    for (int line = 1; const auto& [label, value] : lines) {
        texts.push_back(sheet_.text(label, rightLabelX, lineY(line), PrintAlign::Right));
        texts.push_back(sheet_.text(value, rightValueX, lineY(line)));
        ++line;
    }
    return texts;
}

// Only the company variant names its copies. The first copy has no name on page 1 and gets one
// from page 2 on; copies 2 and 3 share a name, and a copy beyond 4 has none.
std::string LandscapeHeading::copyName(int pageNumber) const {
    if (!list_.companyVariant) return {};
    if (copy_ == 1) return pageNumber > 1 ? "SIGNED DELIVERY COPY" : "";
    if (copy_ == 2 || copy_ == 3) return "CUSTOMER COPY";
    return copy_ == 4 ? "OFFICE FILE COPY" : "";
}

// Expects the page to be started already, as it draws on the current canvas page. Calling it twice
// for one page would use up two bar list numbers or record the page twice.
void LandscapeHeading::print(int pageNumber, StyledSection section) {
    const Settings& settings = list_.shop.settings;
    printPictures();
    std::vector<PlacedText> texts = leftGroup();
    if (const std::string name = copyName(pageNumber); !name.empty())
        texts.push_back(sheet_.largeText(name, 6.0, 0, copyNameSize));
    for (PlacedText& text : rightGroup()) texts.push_back(std::move(text));

    // The threading labour is taken from the whole list and stands only on pages of the special
    // section after the first page.
    if (pageNumber > 1 && section == StyledSection::Special) {
        const std::string threading = threadingLaborText(list_.lines, list_.units.job, list_.shop);
        texts.push_back(sheet_.text(threading, 0, 9.1 + shift_));
    }
    const bool otherPage =
        settings.styledListSheetBreak && (section == StyledSection::Other || section == StyledSection::Closing);
    const double y = lineY(sheetLine);
    // A running bar list number comes before all else: such pages get neither a section title nor
    // a sheet number, and finish has nothing to fill in on them.
    if (barListNumber_ > 0) {
        texts.push_back(sheet_.text("Bar List No:", rightLabelX, y, PrintAlign::Right));
        texts.push_back(sheet_.text(std::to_string(barListNumber_++), rightEndX, y, PrintAlign::Right));
    } else if (otherPage) {
        // Looks at the whole list, not at this page: one line that is not rebar makes the closing
        // page say ACCESSORIES too.
        const bool others =
            std::ranges::any_of(list_.lines, [&](const BarlineRecord& line) { return !lineIsRebar(line, list_.shop); });
        texts.push_back(sheet_.text(others ? "ACCESSORIES" : "NOTES", rightEndX, y, PrintAlign::Right));
    } else {
        // With the release notes the first page is a totals sheet: the sheets are counted after it.
        const bool totalsSheet = settings.releaseNoteLines && !(list_.companyVariant && copy_ > 1);
        // On a totals sheet the label is held back, because finish writes a text of its own ending
        // at the same place.
        if (!totalsSheet || pageNumber > 1)
            texts.push_back(sheet_.text("Sheet No.:", rightLabelX, y, PrintAlign::Right));
        // Keeps the canvas page beside the number within the copy: finish needs the first to turn
        // back and the second to print.
        numbered_.push_back({sheet_.canvas().pageNumber(), pageNumber, totalsSheet});
    }
    if (!isBlank(list_.tagId))
        texts.push_back(sheet_.largeText(trimNulls(list_.tagId), 7.2, (8.4 + shift_) / 10, tagSize));
    sheet_.print(std::move(texts));

    if (settings.customerCode == 20) {
        std::vector<PlacedText> signatures;
        for (const auto& [caption, inches] : {std::pair{"A", 0.7}, std::pair{"B", 2.6}, std::pair{"C", 4.5},
                                              std::pair{"O", 6.4}, std::pair{"Trailer", 8.3}})
            signatures.push_back(sheet_.largeText(caption, inches, 7.4, 18));
        for (const double x : {3.0, 22.0, 41.0, 60.0}) signatures.push_back(sheet_.text(std::string(14, '_'), x, 61));
        signatures.push_back(sheet_.text(std::string(28, '_'), 79, 61));
        sheet_.print(std::move(signatures));
    }
    // The list below starts counting afresh; without this the page would take over the count of
    // the one before and seem full too soon.
    sheet_.lineCount = 0;
}

// Lays nine fields out in three columns of three. Each field has a usual title and value, which
// headingField receives together with the settings and may answer with others.
void LandscapeHeading::printInfoBox() {
    const Settings& settings = list_.shop.settings;
    const JobRecord& job = list_.job;
    const ReleaseRecord& release = list_.release;
    const double top = sheet_.lineY(0);
    sheet_.columnBox(top, 0, StyledSheet::width, 4);

    const std::string caption = isBlank(settings.dotLabel) ? "D.O.T." : trimNulls(settings.dotLabel);
    const bool style10 = isCompanyStyle10Or32(settings);
    // The order is the layout: the first three entries fill the left column from the top, the next
    // three the middle one, the last three the right one.
    const HeadingField usual[] = {
        {caption + ":", job.dot.trimmed()},
        {caption + " ID#:", job.idNo.trimmed()},
        style10 ? HeadingField{"Fab Date:", shortYears(release.dateToFab.trimmed())}
                : HeadingField{"Delivery Date:", shortYears(release.dateToDeliver.trimmed())},
        style10 ? HeadingField{"Load Color:", job.loadColor.trimmed()}
                : HeadingField{"Inspector:", job.inspectedBy.trimmed()},
        style10 ? HeadingField{"Release Symbol:", release.relSymbol.trimmed()}
                : HeadingField{"Contact:", job.contact.trimmed()},
        style10 ? HeadingField{"Release Color:", release.relColor.trimmed()}
                : HeadingField{"Phone:", job.phoneNo.trimmed()},
        {"Input By:", release.inputBy.trimmed()},
        {"Detailer:", trimNulls(settings.detailerName)},
        {"Phone:", trimNulls(settings.detailerPhone)},
    };
    constexpr double titleX[] = {11, 42, 86};
    std::array<std::vector<StyledCell>, 3> rows;
    // Fields count from 1. Field 5 gets group (5 - 1) / 3 = 1 and row (5 - 1) % 3 = 1, the middle
    // of the box.
    for (int field = 1; field <= 9; ++field) {
        const HeadingField shown = headingField(field, usual[field - 1], job, release, settings);
        const int group = (field - 1) / 3;
        // Values in the right column start at 87 and have the least room before the edge of the
        // box, so they are cut to 16 characters.
        const std::string value = group == 2 ? safeLeft(trimNulls(shown.value), 16) : trimNulls(shown.value);
        auto& row = rows[static_cast<std::size_t>((field - 1) % 3)];
        row.push_back({trimNulls(shown.title), titleX[group], PrintAlign::Right});
        row.push_back({value, titleX[group] + 1});
    }
    // A long title gives way inside the box rather than stand out of it, a little in from its sides.
    constexpr double inset = 0.3;
    for (std::size_t line = 0; line < rows.size(); ++line)
        sheet_.printRow(rows[line], top + 1.333 * static_cast<double>(line), inset, StyledSheet::width - inset);
}

// Call it once, after the last page of the copy, when the total is known. The entries stay in
// numbered_, so a second call would print the counts over themselves.
void LandscapeHeading::finish(int pageTotal) {
    // Remembered so that the canvas is back on its last page afterwards and later output does not
    // land on an earlier one.
    const int last = sheet_.canvas().pageNumber();
    for (const NumberedPage& page : numbered_) {
        sheet_.canvas().turnToPage(page.canvasPage);
        const double y = lineY(sheetLine);
        if (!page.afterTotalsSheet) {
            sheet_.print({sheet_.text(fmt::format("{} of {}", page.number, pageTotal), rightValueX, y)});
        } else if (page.number > 1) {
            // The totals sheet is left out of both numbers: page 3 of 7 shows "2 of 6".
            sheet_.print({sheet_.text(fmt::format("{} of {}", page.number - 1, pageTotal - 1), rightValueX, y)});
        } else {
            // The totals sheet itself tells how many sheets follow: a total of 7 gives "6 Sheets"
            // and a total of 2 gives "1 Sheet". The company variant prints a filing instruction
            // instead.
            const int sheets = pageTotal - 1;
            const std::string label = list_.companyVariant ? "Save Total Sheet in Customer Folder"
                                                           : fmt::format("{} Sheet{}", sheets, sheets > 1 ? "s" : "");
            sheet_.print({sheet_.text(label, rightLabelX, y, PrintAlign::Right)});
        }
    }
    if (!numbered_.empty()) sheet_.canvas().turnToPage(last);
}

} // namespace torvik
