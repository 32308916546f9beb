#include "print/detailing/detailing_pages_impl.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/tag_bundles.h"
#include "barlist/totals/weighing.h"
#include "core/dates/date_text.h"
#include "core/files/release_names.h"
#include "core/lines/f_column.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/picture_file.h"
#include "print/pictures/picture_paths.h"

#include <cmath>

namespace torvik {

/// The wide style: a box for the logo at the left, then four framed rows of two cells with the client, project and
/// structure in bold. The page text is filled in once the sheets are counted.
void DetailingPages::printClientGridHeading() {
    const JobRecord& job = request_.job;
    const ReleaseRecord& release = request_.release;
    const std::vector<double> rules{82.5};
    Canvas& canvas = sheet_.canvas();
    canvas.drawRectangle(sheet_.twipsAt(originX()), 1.5 * twipsPerEighth, sheet_.twipsAt(originX() + 30),
                         3.5 * twipsPerEighth + 0.812 * twipsPerInch);
    for (const int row : {2, 4, 6, 8}) sheet_.lineBox(row, originX() + 30, spec_.rightEdge, rules);
    const std::string path = insertCompanyNumber(trimmedView(settings_.headingPictureFile), request_.job.companyIndex);
    if (const auto logo = path.empty() ? std::nullopt : readPictureFile(path, request_.disk)) {
        const double width = 0.95 * (settings_.headingPictureWidth > 0 ? settings_.headingPictureWidth : 3);
        const double height = 0.9 * (settings_.headingPictureHeight > 0 ? settings_.headingPictureHeight : 1);
        drawPictureFile(canvas, *logo, PageBox::sized(72, 360, width * twipsPerInch, height * twipsPerInch));
    }
    const std::string shortRelease =
        shortReleaseNumber(release.releaseNumber.trimmed(), job.jobNumber.trimmed(), settings_);
    const auto bold = [&](const std::string& text, double x, double row) {
        PlacedText placed = sheet_.text(text, x, row);
        placed.font.bold = true;
        return placed;
    };
    // The shop that chooses this style also has the release and the material named; the shop that always has it
    // does not.
    const bool chosen = settings_.placingListHeadingStyle == 2;
    std::vector<PlacedText> texts{bold("CLIENT: " + job.customer.trimmed(), 32, 4),
                                  bold("PROJECT: " + job.jobName.trimmed(), 32, 6),
                                  bold("PART OF STRUCTURE: " + release.materialUsage.trimmed(), 32, 8)};
    if (chosen) texts.push_back(bold(release.releaseNumber.trimmed() + "           Release #: " + shortRelease, 84, 0));
    sheet_.print(std::move(texts));
    sheet_.printRow({{"Date: " + dateTextMmDdYy(request_.today), 32}}, 2, originX() + 30, spec_.rightEdge, rules);
    sheet_.printRow({{"Job #: " + job.jobNumber.trimmed() + "           Release #: " + shortRelease, 84}}, 4,
                    originX() + 30, spec_.rightEdge, rules);
    sheet_.printRow({{"Refer to Drawings: " + release.dwgNo.trimmed(), 84}}, 6, originX() + 30, spec_.rightEdge, rules);
    std::vector<StyledCell> drawnBy{{"Drawn By: " + release.inputBy.trimmed(), 84}};
    if (chosen) drawnBy.push_back({materialLine(), 104});
    sheet_.printRow(drawnBy, 8, originX() + 30, spec_.rightEdge, rules);
}

/// Four rows of three cells across the sheet; the page text is filled in once the sheets are counted.
void DetailingPages::printLegalHeading() {
    if (clientGrid()) return printClientGridHeading();
    const JobRecord& job = request_.job;
    const ReleaseRecord& release = request_.release;
    const double first = 10 * settings_.landscapeListOffset + 3;
    const std::vector<double> rules{45.09, 90.045};
    for (const int row : {2, 4, 6, 8}) sheet_.lineBox(row, originX(), spec_.rightEdge, rules);
    const auto& company = request_.company;
    // Kilograms are rounded as the totals page rounds them; pounds stand as they always have.
    const double total = totalBarList(lines_, request_.units, shop_).grandTotal().weight * request_.weightFactor();
    std::string weight = formatNumberText(request_.printsPounds() ? std::floor(total) : std::round(total), "#,###,###");
    std::string top = trimNulls(release.materialUsage.trimmed());
    if (settings_.placingListFabInfo) top += " " + release.fabInfo.trimmed();
    std::string third = "Job #: " + job.jobNumber.trimmed() + "   By: " + release.inputBy.trimmed() +
                        "   Date: " + dateTextMmDdYy(request_.today);
    if (!release.dwgNo.blank()) third += "   Dwg#: " + release.dwgNo.trimmed();
    const auto& own = settings_.headingLines;
    const std::string firstCell = isBlank(own[0]) && isBlank(own[3])
                                      ? trimNulls(company[0] + "  " + company[3] + "  " + company[4])
                                      : trimNulls(own[0]) + "," + trimNulls(own[3]);
    const std::tuple<std::string, double, double> cells[] = {
        {firstCell, first, 2},
        {"Project: " + job.jobName.trimmed(), first, 4},
        {"Address: " + job.location1.trimmed(), first, 6},
        {"Customer: " + job.customer.trimmed(), first, 8},
        // One shop titles its sheets where the others name the material.
        shop_.variants.customerStyleCutSheet ? std::tuple<std::string, double, double>{"DETAIL PLACING SHEET", 55, 0}
                                             : std::tuple<std::string, double, double>{materialLine(), 48.09, 0},
        {"Requested Delivery Date: " + dateTextOrNone(release.dateToDeliver.trimmed()), 48.09, 2},
        {"Requested Delivery Time: " + release.note[0].trimmed(), 48.09, 4},
        {"Special Instruction #1: " + release.note[1].trimmed(), 48.09, 6},
        {"Special Instruction #2: " + release.note[2].trimmed(), 48.09, 8},
        {sameText(job.mtrRequired, "D") ? "DOMESTIC" : "", 93.045, 0},
        {"Location: " + top, 93.045, 2},
        {third, 93.045, 6},
        {"Colour: " + release.relColor.trimmed(), 93.045, 8},
    };
    // Each text keeps to its cell; the total weight ends at the right of the last one.
    std::vector<StyledCell> above;
    std::array<std::vector<StyledCell>, 4> rows;
    for (const auto& [text, x, row] : cells) {
        if (row == 0)
            above.push_back({text, x});
        else
            rows[static_cast<std::size_t>(row / 2 - 1)].push_back({text, x});
    }
    rows[3].push_back({"Total Wt " + std::string(request_.printsPounds() ? "LBS" : "KG") + " " + weight,
                       spec_.rightEdge - 1, PrintAlign::Right});
    sheet_.printRow(above, 0, originX(), spec_.rightEdge, rules);
    for (std::size_t r = 0; r < rows.size(); ++r)
        sheet_.printRow(rows[r], 2.0 * static_cast<double>(r + 1), originX(), spec_.rightEdge, rules);
}

/// The drafting notes at the foot of a sheet; the shop that always has the wide heading has none. Only the sheets of
/// the totals chart move them with the sheet's shift, as they move the chart.
void DetailingPages::printStandardNotes(bool chart) {
    if (shop_.variants.customerStyleDetailPage) return;
    const double o = chart && !request_.chartOnPageOne ? originX() : 0;
    sheet_.lineBox(61, 0, spec_.rightEdge);
    // Each note keeps a gap before the next, and the last one inside the box: all are set smaller alike until the
    // widest for its room fits, and one that the sheet's shift still crowds gives way alone.
    constexpr double noteSize = 8;
    constexpr double noteGap = 2;
    constexpr double endGap = 1;
    constexpr std::pair<double, std::string_view> standard[] = {
        {8, "All Dimensions are out to out of bars"},
        {32.5, "\"O\" Dimensions (over all) only shown where critical"},
        {65, "Standard hooks used unless \"J\" Dimension shown"},
        {100, "Slopes on shear bars are 45 degrees unless otherwise shown"}};
    double size = noteSize;
    std::vector<double> ends;
    for (std::size_t k = 0; k < std::size(standard); ++k) {
        const auto& [x, text] = standard[k];
        const double end = k + 1 < std::size(standard) ? standard[k + 1].first - noteGap : spec_.rightEdge - endGap;
        const double width = sheet_.text(text, x, 61, PrintAlign::Left, noteSize).width / twipsPerTenth;
        size = std::min(size, noteSize * (end - x) / width);
        if (k + 1 < std::size(standard)) ends.push_back(sheet_.twipsAt(o + end) + cellMargin);
    }
    std::vector<PlacedText> notes;
    for (const auto& [x, text] : standard) notes.push_back(sheet_.text(text, o + x, 61, PrintAlign::Left, size));
    fitTexts(notes, sheet_.twipsAt(0) + cellMargin, sheet_.twipsAt(spec_.rightEdge - endGap), ends);
    printPlacedTexts(sheet_.canvas(), notes);
}

/// A picture of the misc folder drawn into the row, which shows only its sides.
void DetailingPages::printPictureNote(const BarlineRecord& line) {
    const double y = rowY();
    const double top = (y - 0.5) * twipsPerEighth;
    const double bottom = (y + 1.5) * twipsPerEighth;
    sheet_.canvas().drawLine(sheet_.twipsAt(originX()), top, sheet_.twipsAt(originX()), bottom);
    sheet_.canvas().drawLine(sheet_.twipsAt(spec_.rightEdge), top, sheet_.twipsAt(spec_.rightEdge), bottom);
    ++linesOnPage_;
    const std::optional<PictureNote> picture = readPictureNote(line.commentExpanded.raw());
    if (!picture || picture->file.empty()) return;
    const std::optional<PictureFile> file = readPictureFile(settings_.miscFolder + picture->file, request_.disk);
    if (!file) return;
    const bool sized = picture->width > 0 && picture->height > 0;
    const PageBox box = PageBox::sized(picture->left * twipsPerInch, y * twipsPerEighth,
                                       sized ? picture->width * twipsPerInch : pictureBoxWidth,
                                       sized ? picture->height * twipsPerInch : pictureBoxHeight);
    drawPictureFile(sheet_.canvas(), *file, box);
}

Slots DetailingPages::legalSlots(const BarlineRecord& line) const {
    Slots slots = placingSlots(line);
    const double pieces = std::trunc(std::round(lineTotalPieces(line)) / std::max(line.req, 1));
    slots[0] = line.detLabel.trimmed();
    slots[1].clear();
    slots[17] = numberField(pieces, 5);
    slots[20] = numberField(pieces * std::max(line.req, 1) * std::max(line.times, 1), 5);
    slots[18] = std::to_string(lineIndex_);
    return slots;
}

} // namespace torvik
