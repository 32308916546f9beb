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
#include "core/materials/material_lookup.h"
#include "core/numbers/rounding.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/picture_paths.h"

#include <cmath>

namespace torvik {
namespace {

constexpr double sheetDateSize = 18;

} // namespace

void DetailingPages::printLineColumnHeading(double row) {
    using LineColumn = DetailingRequest::LineColumn;
    if (!hasSheets() || is(DetailingLayout::Legal)) return;
    const double x = lineColumnX();
    if (request_.lineColumn == LineColumn::Rel) sheet_.print({sheet_.text("REL", x + 1, row)});
    if (request_.lineColumn == LineColumn::Weight)
        sheet_.print({sheet_.text(request_.choices.imperialLengths ? "LB" : "KG", x + 4, row, PrintAlign::Right)});
}

double DetailingPages::lineColumnX() const {
    if (is(DetailingLayout::Legal)) return 43;
    if (is(DetailingLayout::Tabloid) &&
        std::ranges::none_of(lines_, [](const BarlineRecord& each) { return !each.detLabel.blank(); }))
        return 39;
    return 30;
}

/// The bend shape, REL field or weight of a line, in its own column of the sheet.
void DetailingPages::printLineColumn(const BarlineRecord& line, double row) {
    using LineColumn = DetailingRequest::LineColumn;
    if (request_.lineColumn == LineColumn::None) return;
    const bool legal = is(DetailingLayout::Legal);
    if (row < (legal ? 12 : 8)) return;
    const double x = lineColumnX();
    const double yTenths = 1.25 * row - 1;
    if (request_.lineColumn == LineColumn::Weight) {
        const auto weight = static_cast<long long>(std::floor(lineWeight(line)));
        sheet_.print({sheet_.text(std::to_string(weight), x + 4, row, PrintAlign::Right)});
    } else if (request_.lineColumn == LineColumn::Rel) {
        sheet_.print({sheet_.text(lineRelOrFText(line, shop_), x + 1, row)});
    } else {
        const KeptStyle kept(sheet_.canvas());
        // So small a shape has no room for its values and captions, which the columns show anyway.
        const LinePictureOptions options{
            .at = {x * twipsPerTenth, yTenths * twipsPerTenth}, .scale = 0.22, .lettered = false};
        drawBendPictureForLine(sheet_.canvas(), bendPictureFields(line, request_.units, shop_), options, shop_,
                               pictures_);
    }
}

double DetailingPages::lineWeight(const BarlineRecord& line) const {
    double pounds = lineCalcWeight(line, request_.release, request_.units, shop_);
    if (request_.units.metric()) pounds *= 0.4536;
    return pounds * request_.weightFactor();
}

// The cut sheet's sheets.
/// A sheet ends in its block: the weights of its own bars by size, the job, the release and the sheet's number.
void DetailingPages::endSheet() {
    printSheetBlock(false);
    started_ = false;
}

double DetailingPages::blockY(int row) const {
    if (is(DetailingLayout::Tabloid)) return 2 * linesPerSheet() - 43 + row + 0.2 * (row - 54);
    return row + 1 + 0.2 * (row - 54);
}

std::string DetailingPages::gradeText() const {
    const std::string grade = request_.release.grade.trimmed();
    return coatingNameOfCode(request_.release.matCode.trimmed(), shop_) + " " +
           (sameText(grade, "615") ? std::string("ASTM A615 GR. 60") : "GR" + grade);
}

/// The weights of this sheet's lines: #2 to #11, every other material, the sheet and the whole list.
std::array<double, 15> DetailingPages::sheetWeights() const {
    const Units units = request_.units;
    std::array<double, 15> weights{};
    const BarlistTotals sheet = totalBarList(sheetLines_, units, shop_);
    for (const int material : sheet.materials()) {
        const MaterialRecord* record = materialAt(material, shop_);
        const double weight = sheet.of(material).weight;
        if (!record || weight == 0) continue;
        weights[13] += weight;
        const std::string size = record->mat6.trimmed();
        const int column = weightColumnForSize(size, units);
        const bool bar = column >= 1 && column <= 10 && materialIsRebar(size, units, shop_) && !isAltSizeName(size);
        weights[bar ? static_cast<std::size_t>(column) + 1 : 12] += weight;
    }
    weights[14] = totalBarList(lines_, units, shop_).grandTotal().weight;
    if (units.metric() && request_.convertsLengths())
        for (double& weight : weights) weight *= 2.2046;
    return weights;
}

void DetailingPages::printSheetBlock(bool totals) {
    if (is(DetailingLayout::Legal)) {
        printStandardNotes();
        if (!request_.choices.onlyTotalsPage) sheets_.push_back({sheet_.canvas().pageNumber(), totals});
        sheetLines_.clear();
        return;
    }
    const JobRecord& job = request_.job;
    const ReleaseRecord& release = request_.release;
    const bool sizes = !request_.choices.hideWeights && !totals;
    const bool tabloid = is(DetailingLayout::Tabloid);
    const double origin = originX();
    std::vector<PlacedText> texts;
    const auto at = [&](std::string_view text, double x, double y, PrintAlign align = PrintAlign::Left) {
        texts.push_back(sheet_.text(text, x, y, align));
    };
    if (tabloid) {
        const double top = (2 * linesPerSheet() + 11) * twipsPerEighth;
        sheet_.canvas().drawRectangle(75 * twipsPerTenth, top - 90, 125 * twipsPerTenth, top + 180 + 1728);
        at("Note:", 76, blockY(54));
    }
    if (sizes && !tabloid) {
        // The threading line stands over the job's column, clear of the grade under it.
        at(threadingLaborText(sheetLines_, request_.units, shop_), 34, 53.2);
        at(gradeText(), 0, 53.8);
    }
    if (sizes) {
        const std::array<double, 15> weights = sheetWeights();
        // Kilograms are rounded as the totals page rounds them; pounds stand as they always have.
        const bool kilograms = request_.units.metric() && !request_.convertsLengths();
        const auto shown = [&](double weight) {
            return std::to_string(static_cast<long long>(kilograms ? std::round(weight) : std::floor(weight)));
        };
        constexpr const char* rightLabels[] = {"#8", "#9", "#10", "#11", "OTHER", "SHEET", "LOAD"};
        for (int row = 54; row <= 60; ++row) {
            const double y = blockY(row);
            if (row <= 59) {
                at("#" + std::to_string(row - 52), origin, y);
                if (const double weight = weights[static_cast<std::size_t>(row - 52)]; weight != 0) {
                    at("=", origin + 2.5, y);
                    at(shown(weight), origin + 9, y, PrintAlign::Right);
                }
            }
            at(rightLabels[row - 54], origin + 18, y, PrintAlign::Right);
            if (const double weight = weights[static_cast<std::size_t>(row - 46)]; weight != 0) {
                at("=", origin + 18.5, y);
                at(shown(weight), origin + 25, y, PrintAlign::Right);
            }
        }
    }
    const std::string location = job.muSwitch.blank() ? job.location1.trimmed() : release.materialUsage.trimmed();
    const std::pair<std::string, std::string> jobColumn[] = {
        {"CUSTOMER:", job.customer.trimmed()},
        {"JOB:", job.jobName.trimmed()},
        {"LOCATION:", location},
        {"", job.location2.trimmed()},
        {"CITY:", job.cityStZip.trimmed()},
        {"PO/JOB NO:", job.poJobNo.trimmed()},
        {"TEL NO.", job.phoneNo.trimmed() + " " + job.contact.trimmed()}};
    std::string date = release.dateOrdered.trimmed();
    if (date.empty()) date = replaceAll(dateTextMmDdYyyy(request_.today), "-199", "-9");
    const std::string releaseLabels[] = {
        "SHIP:", "", "JOB NO:", "DR: " + release.inputBy.trimmed() + "   DATE: " + date, "REVISED:", "REF. SH:", ""};
    if (tabloid) {
        const std::string grade = gradeText();
        const std::pair<std::string, std::string> releaseColumn[] = {
            {"MATERIALS:", grade},
            {"SHIP:", release.dateToDeliver.trimmed()},
            {"JOB NO:", release.releaseNumber.trimmed()},
            {releaseLabels[3], ""},
            {"REVISED:", release.revision.trimmed()},
            {"REF. SH:", release.dwgNo.trimmed()},
            {release.relColor.blank() ? "" : "REL COLOR: ", release.relColor.trimmed()}};
        for (int row = 54; row <= 60; ++row) {
            const auto k = static_cast<std::size_t>(row - 54);
            at(jobColumn[k].first, origin / 2 + 34, blockY(row));
            at(jobColumn[k].second, origin / 2 + 46, blockY(row));
            at(releaseColumn[k].first, 130, blockY(row));
            at(releaseColumn[k].second, spec_.rightEdge - 22, blockY(row));
        }
        sheet_.print(std::move(texts));
        if (!request_.choices.onlyTotalsPage) sheets_.push_back({sheet_.canvas().pageNumber(), totals});
        sheetLines_.clear();
        return;
    }
    for (int row = 54; row <= 60; ++row) {
        const auto k = static_cast<std::size_t>(row - 54);
        if (!settings_.descriptionRow) {
            at(jobColumn[k].first, 34, blockY(row));
            at(jobColumn[k].second, 46, blockY(row));
        }
        at(releaseLabels[k], 80, blockY(row));
    }
    if (settings_.descriptionRow) {
        // The job column takes the release's description as its third row, its rows a little closer.
        std::vector<std::pair<std::string, std::string>> rows(std::begin(jobColumn), std::end(jobColumn));
        rows.insert(rows.begin() + 2, {"DESCRIPTION:", release.materialUsage.trimmed()});
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const double y = 55 + 1.175 * static_cast<double>(k);
            at(rows[k].first, 34, y);
            at(rows[k].second, 46, y);
        }
    }
    at(release.revision.trimmed(), spec_.rightEdge - 12, blockY(58));
    at(release.dwgNo.trimmed(), spec_.rightEdge - 12, blockY(59));
    texts.push_back(centred(release.dateToDeliver.trimmed(), 95, 67.75, sheetDateSize, false));
    texts.push_back(centred(release.releaseNumber.trimmed(), 95, 70.75, sheetDateSize, false));
    sheet_.print(std::move(texts));
    if (!request_.choices.onlyTotalsPage) sheets_.push_back({sheet_.canvas().pageNumber(), totals});
    sheetLines_.clear();
}

/// "SHEET 2 OF 5" on every sheet, from the sheets really laid out. A totals page counts when it shows weights.
void DetailingPages::fillInSheetCounts() {
    const bool totalsCount = !request_.choices.hideWeights;
    int count = 0;
    for (const auto& [page, totals] : sheets_) count += !totals || totalsCount ? 1 : 0;
    const int last = sheet_.canvas().pageNumber();
    int number = 0;
    int clientSheet = 0;
    for (const auto& [page, totals] : sheets_) {
        std::string text = "TOTALS PAGE";
        if (!totals || totalsCount) {
            ++number;
            text = "SHEET " + std::to_string(number) +
                   (request_.choices.suppressPageNumbers ? " OF_____" : " OF " + std::to_string(count));
        }
        sheet_.canvas().turnToPage(page);
        if (is(DetailingLayout::Legal) && clientGrid()) {
            // Every sheet is numbered, and the count holds one page more than the sheets of bars.
            const auto bars = std::ranges::count_if(sheets_, [](const auto& each) { return !each.second; });
            std::string pageText = "Page " + std::to_string(++clientSheet);
            if (markers_ == 0)
                pageText += request_.choices.suppressPageNumbers ? " of ____" : " of " + std::to_string(bars + 1);
            sheet_.printRow({{pageText, 84}}, 2, originX() + 30, spec_.rightEdge, std::vector<double>{82.5});
        } else if (is(DetailingLayout::Legal)) {
            std::string pageText = text == "TOTALS PAGE" ? text : "Page " + std::to_string(number);
            if (text != "TOTALS PAGE" && markers_ == 0)
                pageText += request_.choices.suppressPageNumbers ? " of ____" : " of " + std::to_string(count);
            const std::string release = shortReleaseNumber(request_.release.releaseNumber.trimmed(),
                                                           request_.job.jobNumber.trimmed(), settings_);
            sheet_.printRow({{pageText + "           Release #: " + release, 93.045}}, 4, 90.045, spec_.rightEdge);
        } else if (!is(DetailingLayout::Tabloid))
            sheet_.print({sheet_.text(text, 80, blockY(60))});
        else if (settings_.detailingListPageCount)
            sheet_.print({sheet_.text(text, spec_.rightEdge - 40, 0)});
    }
    if (!sheets_.empty()) sheet_.canvas().turnToPage(last);
}

} // namespace torvik
