/*
 * Fills in the headings of three kinds of sheet: values alone at fixed places for a pre-printed
 * form, a logo and titled lines for a cut sheet, and a letterhead with boxed rows. Most texts go
 * through HeadingTexts, while the letterhead's rows and the cut sheet's block go straight to the
 * BarlistSheet, which boxes them. printCutSheetBlock returns where its box ends. Heights count in
 * eighths of an inch, so a formLine of 8 / 6 is a sixth of an inch.
 */
#include "print/barlist/form_headings.h"

#include "core/dates/date_text.h"
#include "core/files/release_names.h"
#include "core/materials/coatings.h"
#include "core/shop.h"
#include "core/text/colors.h"
#include "print/barlist/printout_texts.h"
#include "print/page/page_text.h"

namespace torvik {
namespace {

/// Pre-printed forms and the cut sheet's block have six lines to the inch.
constexpr double formLine = 8.0 / 6;
constexpr int companyStyleWithLoadColors = 10;

struct CutSheetLine {
    HeadingField left;
    HeadingField right;
};

using CutSheetLines = std::array<CutSheetLine, 5>;

std::string shortNumberOf(const PlannedBarlist& list) {
    return shortReleaseNumber(list.release.releaseNumber.trimmed(), list.job.jobNumber.trimmed(), list.shop.settings);
}

// Both variants have to keep the release number at the right of the second line, where
// addCutSheetHeading reads its length to place the titles.
CutSheetLines cutSheetLines(const PlannedBarlist& list) {
    const JobRecord& job = list.job;
    const ReleaseRecord& release = list.release;
    const HeadingField contractor{"Contractor:", job.customer.trimmed()};
    const HeadingField project{"Project:", job.jobName.trimmed()};
    const HeadingField location{"Location:", job.location1.trimmed()};
    const HeadingField usage{"Material For:", release.materialUsage.trimmed()};
    const HeadingField material{"Material:", materialAndGrade(list)};
    const HeadingField contract{"Contract No.:", job.jobNumber.trimmed()};
    const HeadingField drawing{"Drawing No.:", release.dwgNo.trimmed()};

    if (list.shop.variants.customerStyleBarListStyle5) {
        return {{{contractor, contract},
                 {project, {"Release No.:", shortNumberOf(list)}},
                 {location, {"Release Date:", release.dateTagged.trimmed()}},
                 {{"", job.cityStZip.trimmed()}, drawing},
                 {usage, material}}};
    }
    const auto& date = list.shop.variants.customerStyleDateOrdered ? release.dateOrdered : release.dateTagged;
    return {{{contractor, {"Order No.:", release.orderNo.trimmed()}},
             {project, {"Release No.:", release.releaseNumber.trimmed()}},
             {location, {"Release Date:", date.trimmed()}},
             {usage, contract},
             {material, drawing}}};
}

void addCutSheetLogo(HeadingTexts& heading, const PlannedBarlist& list) {
    const Settings& settings = list.shop.settings;
    const double offset = list.form.leftOffset;
    // Ten times the width in inches gives tenths. With an offset of 5, a picture 3 inches wide
    // keeps its size only if 30 is less than the middle less 7; otherwise it is drawn at three
    // quarters.
    const double scale = 10 * settings.headingPictureWidth < HeadingTexts::middle - offset - 2 ? 1 : 0.75;
    const PageBox box =
        PageBox::sized(offset / 10, 0.1, scale * settings.headingPictureWidth, scale * settings.headingPictureHeight);
    heading.logo(box, box.left);
    if (!list.logo) heading.companyLines(0);
}

void addColorCodes(HeadingTexts& heading, const PlannedBarlist& list) {
    for (double x = 48; const ReleaseColorCode& code : list.colorCodes) {
        heading.large(code.character, x, 8.8, 48, PrintAlign::Left,
                      colorValueForPrint(code.colorName, list.shop.settings));
        x += 5;
    }
}

std::string withTwoDigitYear(std::string_view date) {
    return replaceAll(replaceAll(trimmedView(date), "199", "9"), "200", "0");
}

std::array<HeadingField, 9> cutSheetBlockFields(const JobRecord& job, const ReleaseRecord& release,
                                                const Settings& settings) {
    const std::string dot = isBlank(settings.dotLabel) ? "D.O.T." : settings.dotLabel;
    // The order decides the place in the block, column by column: fields 0 to 2 fill the first
    // column, 3 to 5 the second and 6 to 8 the third.
    std::array<HeadingField, 9> fields{{{dot + ":", job.dot.trimmed()},
                                        {dot + " ID#:", job.idNo.trimmed()},
                                        {"Delivery Date:", withTwoDigitYear(release.dateToDeliver)},
                                        {"Inspector:", job.inspectedBy.trimmed()},
                                        {"Contact:", job.contact.trimmed()},
                                        {"Phone:", job.phoneNo.trimmed()},
                                        {"Input By:", release.inputBy.trimmed()},
                                        {"Detailer:", settings.detailerName},
                                        {"Phone:", settings.detailerPhone}}};
    if (settings.companyStyle == companyStyleWithLoadColors) {
        // These take the last place of the first column and the whole of the second; the third
        // column stays.
        fields[2] = {"Fab Date:", withTwoDigitYear(release.dateToFab)};
        fields[3] = {"Load Color:", job.loadColor.trimmed()};
        fields[4] = {"Release Symbol:", release.relSymbol.trimmed()};
        fields[5] = {"Release Color:", release.relColor.trimmed()};
    }
    return fields;
}

void printLetterheadRows(BarlistSheet& sheet, const ReleaseRecord& release, const std::string& material) {
    const PlannedBarlist& list = sheet.list();
    const JobRecord& job = list.job;
    const DateTime& today = list.today;
    // A short number of 12 on page 3 gives 12, a slash and 3. When bar-list numbers are counted
    // the page number is left out, and a release named COM shows co/ in place of its number.
    const std::string sheetNumber = (list.releaseName == "COM" ? "co/ " : shortNumberOf(list) + "  /  ") +
                                    (sheet.barListNumber() > 0 ? "" : std::to_string(sheet.pageNumber()));
    const HeadingField rows[][3] = {
        {{"Contractor:", job.customer.trimmed()}, {}, {"Rel. # / Sheet #:", sheetNumber}},
        {{"Project No.:", job.jobNumber.trimmed()}, {}, {"Refer to Drawing:", release.dwgNo.trimmed()}},
        {{"Project Name:", job.jobName.trimmed()},
         {"Detailer:", release.inputBy.trimmed()},
         {"Revision:", release.revision.trimmed()}},
        {{"Location:", job.location1.trimmed()}, {"Date:", dateTextMmDdYyyy(today)}, {"Material(Mpa):", material}},
    };
    // Titles end at these positions and values begin one tenth behind them. The empty pairs in the
    // first two rows keep the third pair in its place, as the index of a pair picks its position.
    constexpr double titleEnds[] = {10, 35, 65};
    // Rows two eighths apart touch: the first box runs from 6.5 to 8.5, the last from 12.5 to
    // 14.5.
    for (double y = 7; const auto& row : rows) {
        std::vector<PlacedText> texts;
        for (std::size_t i = 0; i < std::size(row); ++i) {
            texts.push_back(sheet.text(row[i].title, titleEnds[i], y, PrintAlign::Right));
            texts.push_back(sheet.text(row[i].value, titleEnds[i] + 1, y));
        }
        sheet.printRow(std::move(texts), y, {});
        y += 2;
    }
}

} // namespace

void addPrintedFormHeading(HeadingTexts& heading, const JobRecord& job, const ReleaseRecord& release) {
    // Has to be a named local: places keeps only views, and a temporary would be gone before the
    // loop reads it.
    const std::string releaseName = release.releaseNumber.trimmed() + " " + release.relDescriptor.trimmed();
    const struct {
        std::string_view value;
        double x;
        int line;
    } places[] = {{job.jobNumber, 46, 3},        {releaseName, 62, 3},     {job.jobName, 46, 5},
                  {job.customer, 46, 7},         {release.inputBy, 74, 7}, {release.dateOrdered, 1, 9},
                  {release.grade, 14, 9},        {release.dwgNo, 38, 9},   {release.dateToDeliver, 23, 9},
                  {release.materialUsage, 50, 9}};
    for (const auto& place : places) heading.left(trimmedView(place.value), place.x, place.line * formLine);
}

void addCutSheetHeading(HeadingTexts& heading, BarlistSheet& sheet) {
    const PlannedBarlist& list = sheet.list();
    const CustomerVariants& variants = list.shop.variants;
    if (!isBlank(list.tagId)) heading.large(list.tagId, list.form.leftOffset + 48, 10, 22);
    addCutSheetLogo(heading, list);

    const CutSheetLines lines = cutSheetLines(list);
    const std::string& releaseNumber = lines[1].right.value;
    // A release number of ten characters or more gets nine tenths instead of seven, and all five
    // titles move with it so that they end in line.
    const double titleEnd = HeadingTexts::rightEnd - (releaseNumber.size() > 9 ? 9 : 7);
    for (double y = 0; const CutSheetLine& line : lines) {
        y += HeadingTexts::pitch;
        heading.labelled(line.left.title, line.left.value, HeadingTexts::middle, y);
        heading.right(line.right.title, y, titleEnd);
        // In this variant the value of the last line, the material, begins behind its title
        // instead of ending at the right. Comparing addresses works because the loop takes the
        // lines by reference.
        if (variants.customerStyleBarListStyle5 && &line == &lines.back())
            heading.left(line.right.value, titleEnd + 0.3, y);
        else
            heading.right(line.right.value, y);
    }

    if (variants.customerStyleCutSheet) heading.right("*** CUT SHEET ***", 9.8, 38);
    if (variants.customerStylePrintCells) {
        addColorCodes(heading, list);
        previewFontCourier(sheet.canvas());
    }
}

double printCutSheetBlock(BarlistSheet& sheet, const ReleaseRecord& release) {
    constexpr double titleEnds[] = {11, 30, 61};
    constexpr int widestInLastColumn = 16;
    const PlannedBarlist& list = sheet.list();
    const double top = list.form.firstRow;
    const double bottom = top + 4.5;

    std::vector<PlacedText> texts;
    for (int index = 0; const HeadingField& usual : cutSheetBlockFields(list.job, release, list.shop.settings)) {
        const HeadingField field = headingField(index + 1, usual, list.job, release, list.shop.settings);
        const int column = index / 3;
        // Index 7 falls in column 7 / 3 = 2 and row 7 % 3 = 1, so it stands at top + 1.33.
        const double y = top + formLine * (index % 3);
        texts.push_back(sheet.text(field.title, titleEnds[column], y, PrintAlign::Right));
        // Values of the last column start at 62, with only the form's right edge beyond them, so
        // they are cut to 16 characters.
        texts.push_back(sheet.text(column == 2 ? safeLeft(field.value, widestInLastColumn) : field.value,
                                   titleEnds[column] + 1, y));
        ++index;
    }
    sheet.printBlock(std::move(texts), top - 0.5, bottom);
    return bottom;
}

void addLetterhead(HeadingTexts& heading, BarlistSheet& sheet, const ReleaseRecord& release, bool hasEpoxyLines) {
    const PlannedBarlist& list = sheet.list();
    heading.large(trimNulls(list.company[0]), 19, 0.5, 22);
    heading.large(trimNulls(list.company[3]), 19, 4.58, 14);
    heading.large(trimNulls(list.company[4]), 52.3, 4.79, 12);
    // It ends above the first box.
    constexpr PageBox logoBox{0, 0, 1.6 * 0.8, 1.0 * 0.8};
    heading.logo(logoBox, 0);

    const bool allEpoxy = contains(upperCase(coatingNameOfCode(release.matCode.trimmed(), list.shop)), "EPOXY");
    // A grade of 60 with some epoxy lines reads 60 & EPOXY. If the release's own coating is epoxy
    // the addition is dropped, since the large word below the rows says it for the whole release.
    printLetterheadRows(sheet, release, release.grade.trimmed() + (hasEpoxyLines && !allEpoxy ? " & EPOXY" : ""));
    if (allEpoxy) heading.large("EPOXY", 53, 17.2, 40);
    heading.large(release.materialUsage.trimmed(), 0, 19, 18);
}

} // namespace torvik
