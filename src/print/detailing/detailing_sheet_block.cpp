/*
 * Prints what stands around the lines of a detailing sheet: the extra column beside them, the
 * block at the foot and the sheet counts. The block's weights come from sheetLines_, the lines of
 * the current sheet, which printSheetBlock clears when it is done. It also notes the page in
 * sheets_, unless only the totals page is asked for. fillInSheetCounts turns back to the noted
 * pages and writes their numbers, so it has to run after the last block.
 */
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
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/picture_paths.h"

#include <cmath>

namespace torvik {
namespace {

// Used for both the delivery date and the release number of the block.
constexpr double sheetDateSize = 18;
// sheetWeights gives these rows the indices 2 to 11 of its array; an eleventh row would fall on
// index 12, which holds OTHER.
constexpr std::size_t blockSizeRows = 10;

/// The bar sizes of the block's ten size rows, in the job's own sizes: #2 to #11, the metric sizes that stand for
/// them, or every hard-metric size. Rows past the job's sizes stay empty.
std::vector<int> blockSizes(Units units) {
    std::vector<int> sizes;
    for (int size = 2; size <= 11; ++size) {
        if (units.sizes == SizeMode::Imperial) sizes.push_back(size);
        // A size for which softMetricSize gives 0 is left out, and the sizes after it move up a
        // row.
        if (units.sizes == SizeMode::SoftMetric && softMetricSize(size) != 0) sizes.push_back(softMetricSize(size));
    }
    if (units.sizes == SizeMode::HardMetric) {
        // Takes the first ten hard metric sizes in rising order, since the block has no room for
        // more.
        for (int size = 1; size <= 99 && sizes.size() < blockSizeRows; ++size)
            if (isHardMetricSize(size)) sizes.push_back(size);
    }
    return sizes;
}

/// The size row of a material, from 0; nothing for a material that counts as OTHER.
std::optional<std::size_t> blockSizeRow(const std::string& size, Units units, const Shop& shop) {
    // Rebar with an alternative size name has no row of its own either, so its weight goes to
    // OTHER.
    if (!materialIsRebar(size, units, shop) || isAltSizeName(size)) return std::nullopt;
    if (units.sizes == SizeMode::Imperial) {
        // The column counts from 1 and the row from 0: column 3 is row 2. The label of a row comes
        // from blockSizes, so the two have to number the imperial sizes alike, or a weight stands
        // beside the wrong label.
        const int column = weightColumnForSize(size, units);
        if (column < 1 || column > static_cast<int>(blockSizeRows)) return std::nullopt;
        return static_cast<std::size_t>(column - 1);
    }
    // In metric jobs the row is the position in the same list that blockSizeLabel reads, so weight
    // and label agree by construction.
    const std::vector<int> sizes = blockSizes(units);
    const auto row = std::ranges::find(sizes, barSizeNumber(size));
    if (row == sizes.end()) return std::nullopt;
    return static_cast<std::size_t>(row - sizes.begin());
}

} // namespace

// The legal layout gets no heading from here, and a column of bend pictures has none in any
// layout. The offsets, x + 1 for REL and x + 4 for the weight, are those of printLineColumn, so
// that heading and figures line up.
void DetailingPages::printLineColumnHeading(double row) {
    using LineColumn = DetailingRequest::LineColumn;
    if (!hasSheets() || is(DetailingLayout::Legal)) return;
    const double x = lineColumnX();
    if (request_.lineColumn == LineColumn::Rel) sheet_.print({sheet_.text("REL", x + 1, row)});
    if (request_.lineColumn == LineColumn::Weight)
        sheet_.print({sheet_.text(request_.choices.imperialLengths ? "LB" : "KG", x + 4, row, PrintAlign::Right)});
}

// The left edge, in tenths of an inch, shared by the heading and the lines. On the tabloid layout
// one labelled line anywhere in the list moves the column from 39 to 30 for the whole list, so it
// does not jump between rows.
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
    // Rows above this limit print nothing in the column: the first row that does is 12 on the
    // legal layout and 8 on the others.
    if (row < (legal ? 12 : 8)) return;
    const double x = lineColumnX();
    // Rows are eighths of an inch and the picture is placed in tenths, hence 1.25; one tenth is
    // then taken off. Row 8 gives 9 tenths.
    const double yTenths = 1.25 * row - 1;
    if (request_.lineColumn == LineColumn::Weight) {
        // The fraction is dropped, not rounded: 12.9 prints as 12.
        const auto weight = static_cast<long long>(std::floor(lineWeight(line)));
        sheet_.print({sheet_.text(std::to_string(weight), x + 4, row, PrintAlign::Right)});
    } else if (request_.lineColumn == LineColumn::Rel) {
        sheet_.print({sheet_.text(lineRelOrFText(line, shop_), x + 1, row)});
    } else {
        const KeptStyle kept(sheet_.canvas());
        const LinePictureOptions options{.at = {x * twipsPerTenth, yTenths * twipsPerTenth}, .scale = 0.22};
        drawBendPictureForLine(sheet_.canvas(), bendPictureFields(line, request_.units, shop_), options, shop_,
                               pictures_);
    }
}

// The weight is turned into kilograms for metric units before the request's factor is applied: 100
// pounds become 45.36, times weightFactor().
double DetailingPages::lineWeight(const BarlineRecord& line) const {
    double pounds = lineCalcWeight(line, request_.release, request_.units, shop_);
    if (request_.units.metric()) pounds *= 0.4536;
    return pounds * request_.weightFactor();
}

// The cut sheet's sheets.
/// A sheet ends in its block: the weights of its own bars by size, the job, the release and the sheet's number.
void DetailingPages::endSheet() {
    // This also empties sheetLines_, so the next sheet's weights start from nothing.
    printSheetBlock(false);
    started_ = false;
}

// Block rows are 1.2 apart, counted from row 54. Row 54 stands at 55 and row 60 at 62.2; on the
// tabloid layout they stand at 2 * linesPerSheet() + 11 and + 18.2, so the block moves with the
// length of the sheet.
double DetailingPages::blockY(int row) const {
    if (is(DetailingLayout::Tabloid)) return 2 * linesPerSheet() - 43 + row + 0.2 * (row - 54);
    return row + 1 + 0.2 * (row - 54);
}

/// The coating and the grade; a release without a grade names none.
std::string DetailingPages::gradeText() const {
    const std::string grade = request_.release.grade.trimmed();
    const std::string coating = coatingNameOfCode(request_.release.matCode.trimmed(), shop_);
    if (grade.empty()) return coating;
    // Grade 615 is written out in full; another grade such as 75 becomes "GR75" behind the
    // coating.
    return coating + " " + (sameText(grade, "615") ? std::string("ASTM A615 GR. 60") : "GR" + grade);
}

std::string DetailingPages::blockSizeLabel(std::size_t row) const {
    const std::vector<int> sizes = blockSizes(request_.units);
    // An empty label tells printSheetBlock to leave the label of that row out.
    if (row >= sizes.size()) return {};
    const std::string size = std::to_string(sizes[row]);
    return request_.units.sizes == SizeMode::Imperial ? "#" + size : barSizeText(size, request_.units, shop_);
}

/// The weights of this sheet's lines: the ten size rows from index 2, every other material, the sheet and the whole
/// list.
std::array<double, 15> DetailingPages::sheetWeights() const {
    const Units units = request_.units;
    // Indices 2 to 11 are the size rows, 12 is OTHER, 13 the sheet and 14 the whole list. Indices
    // 0 and 1 stay 0.
    std::array<double, 15> weights{};
    const BarlistTotals sheet = totalBarList(sheetLines_, units, shop_);
    for (const int material : sheet.materials()) {
        const MaterialRecord* record = materialAt(material, shop_);
        const double weight = sheet.of(material).weight;
        if (!record || weight == 0) continue;
        weights[13] += weight;
        const std::optional<std::size_t> row = blockSizeRow(record->mat6.trimmed(), units, shop_);
        // Size row 0 goes to index 2 and row 9 to index 11; a material without a row is added to
        // index 12.
        weights[row ? *row + 2 : 12] += weight;
    }
    // Taken from lines_, not sheetLines_, so LOAD covers the whole list on whichever sheet it is
    // printed.
    weights[14] = totalBarList(lines_, units, shop_).grandTotal().weight;
    // A metric job whose lengths are converted shows pounds: 100 becomes 220.46. Converting the
    // whole array keeps the sizes, the sheet and the load in one unit.
    if (units.metric() && request_.convertsLengths())
        for (double& weight : weights) weight *= 2.2046;
    return weights;
}

// Closes the current page in one of three ways: notes only on the legal layout, a boxed block on
// the tabloid one, the plain block otherwise. Whichever way is taken, the page number is noted in
// sheets_ while the page is still current, and sheetLines_ is cleared last, after the texts that
// read it.
void DetailingPages::printSheetBlock(bool totals) {
    if (is(DetailingLayout::Legal)) {
        printStandardNotes(totals);
        if (!request_.choices.onlyTotalsPage) sheets_.push_back({sheet_.canvas().pageNumber(), totals});
        sheetLines_.clear();
        return;
    }
    const JobRecord& job = request_.job;
    const ReleaseRecord& release = request_.release;
    const bool tabloid = is(DetailingLayout::Tabloid);
    // The shop that is asked for its bottom-left text has no size column on its cut sheets.
    const bool sizes = !request_.choices.hideWeights && !totals && (tabloid || settings_.placingListBottomTextAsk != 1);
    const double origin = originX();
    std::vector<PlacedText> texts;
    const auto at = [&](std::string_view text, double x, double y, PrintAlign align = PrintAlign::Left) {
        texts.push_back(sheet_.text(text, x, y, align));
    };
    if (tabloid) {
        // This is the height that blockY(54) gives on the tabloid layout, so the box and the
        // "Note:" inside it move together when linesPerSheet() changes.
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
        // 12.7 prints as 13 in kilograms and as 12 in pounds.
        const auto shown = [&](double weight) {
            return std::to_string(static_cast<long long>(kilograms ? std::round(weight) : std::floor(weight)));
        };
        // Rows 54 to 57 label the size rows 6 to 9; rows 58 to 60 are the three sums.
        const auto rightLabel = [&](int row) {
            constexpr const char* totals[] = {"OTHER", "SHEET", "LOAD"};
            return row <= 57 ? blockSizeLabel(static_cast<std::size_t>(row - 48)) : std::string(totals[row - 58]);
        };
        // Seven rows carry two columns. On the left, rows 54 to 59 show size rows 0 to 5, weights
        // 2 to 7; on the right, rows 54 to 60 show weights 8 to 14. In an imperial job row 54
        // therefore holds #2 and #8.
        for (int row = 54; row <= 60; ++row) {
            const double y = blockY(row);
            if (row <= 59) {
                // A metric size's label is wider than "#7": its "=" follows it.
                double equals = origin + 2.5;
                if (const std::string label = blockSizeLabel(static_cast<std::size_t>(row - 54)); !label.empty()) {
                    at(label, origin, y);
                    // Reads the width of the label just added, so nothing may be added between the
                    // two. A label 2 tenths wide leaves the "=" at 2.5, one 3 tenths wide moves it
                    // to 3.4.
                    equals = std::max(equals, origin + texts.back().width / twipsPerTenth + 0.4);
                }
                // A size without weight on this sheet keeps its label but gets neither "=" nor
                // figure.
                if (const double weight = weights[static_cast<std::size_t>(row - 52)]; weight != 0) {
                    at("=", equals, y);
                    at(shown(weight), origin + 9, y, PrintAlign::Right);
                }
            }
            if (const std::string label = rightLabel(row); !label.empty()) at(label, origin + 18, y, PrintAlign::Right);
            if (const double weight = weights[static_cast<std::size_t>(row - 46)]; weight != 0) {
                at("=", origin + 18.5, y);
                at(shown(weight), origin + 25, y, PrintAlign::Right);
            }
        }
    }
    // With muSwitch set, the release's material usage takes the place of the job's first location
    // line.
    const std::string location = job.muSwitch.blank() ? job.location1.trimmed() : release.materialUsage.trimmed();
    // The seven entries belong to rows 54 to 60 in this order, and the loops below find them by
    // row - 54.
    std::pair<std::string, std::string> jobColumn[] = {
        {"CUSTOMER:", job.customer.trimmed()},
        {"JOB:", job.jobName.trimmed()},
        {"LOCATION:", location},
        {"", job.location2.trimmed()},
        {"CITY:", job.cityStZip.trimmed()},
        {"PO/JOB NO:", job.poJobNo.trimmed()},
        {"TEL NO.", job.phoneNo.trimmed() + " " + job.contact.trimmed()}};
    // One shop's cut sheets name the job above the customer.
    if (!tabloid && shop_.variants.customerStyleContractorFirst) std::swap(jobColumn[0], jobColumn[1]);
    std::string date = release.dateOrdered.trimmed();
    // Without an order date today's date stands in. A year of the 1990s is cut to two digits,
    // "-1995" to "-95"; "-2005" stays as it is.
    if (date.empty()) date = replaceAll(dateTextMmDdYyyy(request_.today), "-199", "-9");
    // The last label is empty because fillInSheetCounts later writes the sheet's number at that
    // very place, 80 across in row 60.
    const std::string releaseLabels[] = {
        "SHIP:", "", "JOB NO:", "DR: " + release.inputBy.trimmed() + "   DATE: " + date, "REVISED:", "REF. SH:", ""};
    if (tabloid) {
        const std::string grade = gradeText();
        // Here label and value stand in two columns of one row. The fourth label already holds its
        // values, so its second column is empty.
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
        // With a description row the job column has eight entries and no longer fits these seven
        // rows, so it is printed on its own below.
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
            // Starts at 55 like blockY(54), but with steps of 1.175 in place of 1.2, so the eighth
            // row ends at 63.225.
            const double y = 55 + 1.175 * static_cast<double>(k);
            at(rows[k].first, 34, y);
            at(rows[k].second, 46, y);
        }
    }
    // Rows 58 and 59 are those of the labels "REVISED:" and "REF. SH:" above.
    at(release.revision.trimmed(), spec_.rightEdge - 12, blockY(58));
    at(release.dwgNo.trimmed(), spec_.rightEdge - 12, blockY(59));
    // This height and the next are fixed and do not follow blockY; moving the block rows means
    // moving them too.
    texts.push_back(centred(release.dateToDeliver.trimmed(), 95, 67.75, sheetDateSize, false));
    // Half a tenth above its place, so that its figures stand clear of the drawn-by line under them.
    texts.push_back(centred(release.releaseNumber.trimmed(), 95, 70.25, sheetDateSize, false));
    sheet_.print(std::move(texts));
    if (!request_.choices.onlyTotalsPage) sheets_.push_back({sheet_.canvas().pageNumber(), totals});
    sheetLines_.clear();
}

/// "SHEET 2 OF 5" on every sheet, from the sheets really laid out. A totals page counts when it shows weights.
void DetailingPages::fillInSheetCounts() {
    const bool totalsCount = !request_.choices.hideWeights;
    int count = 0;
    // Four sheets of bars and a totals page count as 5 when weights are shown and as 4 when they
    // are hidden.
    for (const auto& [page, totals] : sheets_) count += !totals || totalsCount ? 1 : 0;
    // Kept because the loop turns back to earlier pages; the canvas has to end on the page where
    // it stood.
    const int last = sheet_.canvas().pageNumber();
    int number = 0;
    int clientSheet = 0;
    for (const auto& [page, totals] : sheets_) {
        std::string text = "TOTALS PAGE";
        if (!totals || totalsCount) {
            // A totals page that does not count keeps its text "TOTALS PAGE" and uses up no
            // number.
            ++number;
            text = "SHEET " + std::to_string(number) +
                   (request_.choices.suppressPageNumbers ? " OF_____" : " OF " + std::to_string(count));
        }
        sheet_.canvas().turnToPage(page);
        if (is(DetailingLayout::Legal) && clientGrid()) {
            // Every sheet is numbered, and the count holds one page more than the sheets of bars.
            const auto bars = std::ranges::count_if(sheets_, [](const auto& each) { return !each.second; });
            std::string pageText = "Page " + std::to_string(++clientSheet);
            // With markers_ other than 0 the page number stands alone, without a count. Four
            // sheets of bars otherwise give "of 5".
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
    // Without noted sheets no page was turned, so there is nothing to turn back.
    if (!sheets_.empty()) sheet_.canvas().turnToPage(last);
}

} // namespace torvik
