#include "print/reports/weight_summary_printout.h"

#include "barlist/totals/report_page.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/file_names.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/records/material_record.h"
#include "core/shop.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/canvas.h"
#include "print/page/printer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvik {
namespace {

constexpr int headingRows = 13;
/// Tenths of an inch from one kind column to the next.
constexpr int kindColumnStep = 13;
constexpr int totalRow = -1;
/// Where the boxes of the rows end, in tenths of an inch.
constexpr double tableRight = 76;

struct KindColumn {
    std::string_view heading;
    TotalsClass kind;
};

constexpr std::array kindColumns{
    KindColumn{"-------- TOTAL ---------", TotalsClass::All},
    KindColumn{"------ STRAIGHT ------", TotalsClass::Straight},
    KindColumn{"------ LIGHT BENT ------", TotalsClass::LightBent},
    KindColumn{"------ HEAVY BENT ------", TotalsClass::HeavyBent},
    KindColumn{"------ STOCK/MILL ------", TotalsClass::StockMill},
};

constexpr std::array<std::string_view, 13> coatingNames{"",     "Total", "Black", "Epoxy", "Galv", "Stain", "Black",
                                                        "Weld", "EpWld", "GaWld", "Mason", "MMFX", ""};
constexpr std::array<std::string_view, 13> coatingCodes{"",    "",    "",    " EP", " GA", " SS", " BL",
                                                        " WE", " EW", " GW", " MA", " FX", " FR"};
constexpr int lastCoating = 12;

double fontSizeOf(const Settings& settings) {
    const double size = settings.printoutFontSize;
    return size > 4 && size < 10 ? size : 8.5;
}

/// The thousandths of a number of tons, rounded half away from zero.
std::string tonsText(std::int64_t thousandths) {
    const bool negative = thousandths < 0;
    const std::int64_t whole = std::abs(thousandths) / 1000;
    const std::int64_t fraction = std::abs(thousandths) % 1000;
    const std::string wholeText = whole == 0 ? "" : formatNumberText(static_cast<double>(whole), "###,###");
    return (negative ? "-" : "") + wholeText + "." + zeroPadded(std::to_string(fraction), 3);
}

/// The rows of one printout, the page it is on, and the grid that its texts are placed on.
class SummaryPages {
public:
    SummaryPages(const BarlistTotals& totals, const WeightSummaryRequest& request, const SummaryHeading& heading,
                 const Shop& shop)
        : totals_(totals), request_(request), heading_(heading), shop_(shop), settings_(shop.settings),
          units_(unitsFromHeader(request.job).with(LengthUnit::Imperial)) {
        rowsPerPage_ = request.fixedPage ? 70 : settings_.estimatingLinesPerPage;
        if (rowsPerPage_ < 40 || rowsPerPage_ > 80) rowsPerPage_ = 80;
        shift_ = settings_.estimatingListOffset;
        const bool reportImperial = !cutOptimising();
        convert_ = !reportImperial;
        factor_ = convert_ ? kilogramsPerPound : 1.0;
        if (settings_.customerStyle101 || settings_.customerStyle102) factor_ = kilogramsPerPound;
        columnPercentages_ = upperCase(settings_.estimateSummaryMode) == 'V';
        // The summary is set in the face of the page, whatever the lists are printed in: its columns are placed for
        // that face, and a wider one runs each text into the next.
        canvas_.font.name = "Arial";
        canvas_.font.size = fontSizeOf(settings_);
    }

    Document layOut() {
        printTitle();
        printKindHeadings();
        if (hasCoatedGroups())
            printSections();
        else
            printUncoatedListing();
        return canvas_.takeDocument();
    }

private:
    bool cutOptimising() const {
        return shop_.cutOptions.cutOptionMode || settings_.customerStyle101 || settings_.customerStyle102;
    }

    // The grid: x in tenths of an inch, rows in eighths.

    void textAt(std::string_view text, double x, int row, bool right) {
        double left = x * twipsPerTenth;
        if (right) left -= canvas_.textWidth(text);
        canvas_.printAt(left, row * twipsPerEighth, text);
    }

    void textAtLine(std::string_view text, double column, int row, bool right = false) {
        textAt(text, column + shift_, row, right);
    }

    void rowBox(int row) {
        const double left = (0 + shift_) * twipsPerTenth;
        const double right = (tableRight + shift_) * twipsPerTenth;
        const double top = row * twipsPerEighth - 90;
        const double bottom = row * twipsPerEighth + 270;
        canvas_.drawRectangle(left, top, right, bottom);
        for (const double divider : {24.0, 37.0, 50.0, 63.0}) {
            const double x = (divider + shift_) * twipsPerTenth;
            canvas_.drawLine(x, top, x, bottom);
        }
    }

    void endPage() {
        ++pageNumber_;
        textAt("Page " + std::to_string(pageNumber_), 75, 3, true);
        canvas_.newPage();
    }

    // The heading of every page.

    void printTitle() {
        std::string caption = convert_ ? "(KG)" : "(LBS)";
        if (settings_.customerStyle101) caption = "(KG)";
        const std::string pageTitle = "** TOTALS PAGE " + caption + " **";
        counter_ = 0;
        const double leftColumn = roundHalfEven(shift_);
        if (!heading_.wideLogo && heading_.smallLogo) {
            const double width = settings_.logoWidth > 0 ? settings_.logoWidth : 0.75;
            const double height = settings_.logoHeight > 0 ? settings_.logoHeight : 0.75;
            canvas_.drawImage(PageBox::sized(1.7 * twipsPerInch, 0, width * twipsPerInch, height * twipsPerInch),
                              heading_.smallLogo);
        }
        textAt(pageTitle, 30, headingRows - 4, false);
        if (heading_.wideLogo) {
            const double width = settings_.headingPictureWidth > 0 ? settings_.headingPictureWidth : 3.0;
            const double height = settings_.headingPictureHeight > 0 ? settings_.headingPictureHeight : 1.0;
            canvas_.drawImage(PageBox::sized((3.7 - width / 2) * twipsPerInch, 0.1 * twipsPerInch, width * twipsPerInch,
                                             height * twipsPerInch),
                              heading_.wideLogo);
        } else {
            for (int line = 0; line < 5; ++line) {
                const std::string& text = heading_.company[line];
                textAt(line == 4 ? text.substr(0, text.find('!')) : text, 30, line + 1, false);
            }
        }
        textAt(request_.title, 75, titleRow(), true);
        printFirstHeading(leftColumn);
        textAt(lTrimNulls(request_.heading2), leftColumn, 5, false);
        textAt(heading_.dateText, 75, 2, true);
        const JobRecord& job = request_.job;
        if (!job.bidDate.blank()) textAt("Bid Date " + std::string(job.bidDate.raw()), leftColumn, 6, false);
        if (settings_.estimatingListJobNote)
            for (int note = 0; note < 4; ++note) textAt(job.eNotes[note].trimmed(), leftColumn, 7 + note, false);
    }

    /// The first heading stands left of the company lines. One too long for that room, such as a job's with the
    /// shipped state behind it, is broken at its widest gap, and its second part goes on the row below.
    void printFirstHeading(double column) {
        const std::string& heading = request_.heading1;
        const double room = (30 - column) * twipsPerTenth - canvas_.textWidth(" ");
        std::size_t gap = std::string::npos;
        std::size_t widest = 1;
        for (std::size_t at = heading.find("  "); at != std::string::npos; at = heading.find("  ", at + 1)) {
            const std::size_t end = heading.find_first_not_of(' ', at);
            if (end == std::string::npos) break;
            if (end - at > widest) {
                widest = end - at;
                gap = at;
            }
            at = end;
        }
        if (canvas_.textWidth(heading) <= room || gap == std::string::npos) return textAt(heading, column, 1, false);
        textAt(trimNulls(heading.substr(0, gap)), column, 1, false);
        textAt(trimNulls(heading.substr(gap)), column, 2, false);
    }

    /// The report title ends the row of the last company line. Where the two would meet, as a long title does with
    /// a long line, the title stands on the free row below, so that neither covers the other.
    int titleRow() const {
        if (heading_.wideLogo) return 5;
        const std::string& last = heading_.company[4];
        const double companyEnd = 30 * twipsPerTenth + canvas_.textWidth(last.substr(0, last.find('!')));
        const double titleStart = 75 * twipsPerTenth - canvas_.textWidth(request_.title);
        return companyEnd + canvas_.textWidth(" ") <= titleStart ? 5 : 6;
    }

    /// A kind's heading, its dashes shortened at both ends until it keeps a margin from the next one in the face of
    /// the page.
    std::string kindHeading(int col) const {
        std::string heading(kindColumns[col - 1].heading);
        const double room = kindColumnStep * twipsPerTenth - cellMargin;
        while (canvas_.textWidth(heading) > room && heading.size() > 2 && heading.front() == '-' &&
               heading.back() == '-')
            heading = heading.substr(1, heading.size() - 2);
        return heading;
    }

    void printKindHeadings() {
        for (int col = 1; col <= 5; ++col)
            textAtLine(kindHeading(col), 23 + kindColumnStep * (col - 1), counter_ + headingRows, true);
        counter_ += 2;
        const int line = counter_ + headingRows;
        textAtLine("SIZE", 1, line);
        const bool ticks = request_.fixedPage && !request_.grandTotals;
        for (int col = 1; col <= 5; ++col) {
            textAtLine(request_.piecesNotPercent ? "Qty" : "%", 15 + 13 * (col - 1), line, true);
            if (ticks && col >= 2 && col <= 4) textAtLine(col == 2 ? "C" : "C B", 16 + 13 * (col - 1), line);
            textAtLine("Weight", 23 + 13 * (col - 1), line, true);
        }
    }

    void newPage() {
        endPage();
        printTitle();
        printKindHeadings();
    }

    // Figures of the table.

    TotalsCell cell(int row, TotalsClass kind, int coating) const {
        const TotalsPick pick{kind, coating == 1 ? std::nullopt : std::optional(static_cast<Coating>(coating))};
        return row == totalRow ? totals_.grandTotal(pick) : totals_.of(row, pick);
    }

    bool filled(int row, int coating) const {
        const TotalsCell all = cell(row, TotalsClass::All, coating);
        return all.pieces != 0 || all.weight != 0;
    }

    bool hasCoatedGroups() const {
        for (int coating = 3; coating <= lastCoating; ++coating)
            if (filled(totalRow, coating)) return true;
        return false;
    }

    const MaterialRecord* materialOf(int row) const { return row == totalRow ? nullptr : materialAt(row, shop_); }

    bool isLabour(int row) const {
        const MaterialRecord* material = materialOf(row);
        return material && materialCategoryClass(*material) == MaterialClass::Labour;
    }

    // Labels.

    std::string sizeLabel(int row, int coating) const {
        const MaterialRecord* material = materialOf(row);
        if (!material) return {};
        const PrintTexts texts = sizeGradeLookup(material->mat6, "", units_, shop_);
        if (!sameText(material->category, "R")) return texts.material + std::string(coatingCodes[coating]);
        if (isBlank(texts.size)) return trimNulls(material->mat6);
        std::string label = contains(upperCase(texts.material), 'G')
                                ? barSizeText(texts.size, units_, shop_) + " Gr " + texts.grade
                                : texts.material;
        if (settings_.estListDropGradeText)
            for (const char* grade : {"Gr 60", "Gr 420", "Gr 400"}) label = replaceAll(label, grade, "");
        return label + std::string(coatingCodes[coating]);
    }

    /// The rule of the shop: the weight rounded, plus one pound or half a kilogram, in tons.
    std::pair<std::string, std::string> tonnage(int coating) const {
        const std::int64_t n = roundHalfEven64(factor_ * cell(totalRow, TotalsClass::All, coating).weight);
        // The table is in pounds, so a factor other than 1 gives kilograms.
        const bool kilograms = factor_ != 1.0;
        // (n + 1) / 2000 and (n + 0.5) / 1000 in thousandths, halves away from zero.
        const std::int64_t thousandths = kilograms ? (n >= 0 ? n + 1 : n) : (n + 1 + (n + 1 >= 0 ? 1 : -1)) / 2;
        return {tonsText(thousandths), kilograms ? " MTons" : " Tons"};
    }

    std::string sectionTotalLabel(int coating) const {
        const auto [tons, unit] = tonnage(coating);
        const std::string text = replaceAll(upperCase(estCoatingName(coating)) + " " + tons + unit, "ons", "");
        std::string label = coating == 1 ? "TOT ALL " + safeMid(text, 7) : "TOT " + text;
        if (request_.piecesNotPercent && label.size() > 14) {
            const double pieces = cell(totalRow, TotalsClass::All, coating).pieces;
            if (pieces > 9999)
                label = trimNulls(replaceAll(label, "TOT", ""));
            else if (pieces > 999)
                label = trimNulls(replaceAll(label, " T", "T"));
        }
        return label;
    }

    void printAverages(int coating, int line) {
        const std::optional<Coating> group = coating == 1 ? std::nullopt : std::optional(static_cast<Coating>(coating));
        const std::string perFoot = formatNumberText(averageLbsPerFoot(totals_, group, shop_), "###.0000");
        const std::string size = formatNumberText(averageBarSize(totals_, group, shop_), "###.00");
        if (coating == 1) {
            textAtLine("Average Lbs per Linear Feet = " + perFoot, 30, line + 2);
            textAtLine("Average Rebar Size = " + size, 60, line + 2);
            return;
        }
        const std::string code = coating == 2 ? "BLACK" : safeMid(coatingCodes[coating], 2);
        textAtLine(code + " ONLY: Average Lbs per Linear Feet = " + perFoot, 20, line + 4);
        textAtLine(code + " ONLY: Average Rebar Size = " + size, 52, line + 4);
    }

    // Rows.

    void printRow(int row, int coating, const std::string& label, bool secondPass) {
        int line = counter_ + headingRows;
        if (line + 4 >= rowsPerPage_) {
            newPage();
            counter_ = 4;
            line = counter_ + headingRows;
        }
        rowBox(line);
        const TotalsCell all = cell(row, TotalsClass::All, coating);
        const double rowWeight = cell(row, TotalsClass::All, 1).weight;
        for (int col = 1; col <= 5; ++col) {
            const TotalsClass kind = kindColumns[col - 1].kind;
            const TotalsCell figures = cell(row, kind, coating);
            for (int sub = 1; sub <= 2; ++sub) {
                std::int64_t value = 0;
                std::string quantity;
                if (sub == 2) {
                    value = roundHalfEven64(factor_ * figures.weight);
                } else if (request_.piecesNotPercent) {
                    value = roundHalfEven64(figures.pieces);
                } else if (columnPercentages_) {
                    const double base = cell(totalRow, kind, 1).weight;
                    value = base != 0 ? roundHalfEven64(100 * figures.weight / base) : 0;
                } else if (rowWeight != 0) {
                    value = roundHalfEven64(100 * figures.weight / rowWeight);
                } else if (col == 1) {
                    double pieces = all.pieces;
                    if (secondPass && isLabour(row) && coating == 2 && cell(row, TotalsClass::All, 1).pieces != 0)
                        pieces = cell(row, TotalsClass::All, 1).pieces;
                    if (pieces != 0) quantity = " Qty = " + trimNulls(formatNumberText(pieces, "#####.0"));
                }
                if (value != 0 || !isBlank(quantity)) {
                    const std::string text =
                        value != 0 ? formatNumberText(static_cast<double>(value), "#,###,###") : quantity;
                    printTicks(row, col, sub, line);
                    const int x = (contains(text, "Qty =") ? 22 : 15) + 13 * (col - 1) + 8 * (sub - 1);
                    textAtLine(text, x, line, true);
                }
                if (col == 3 && sub == 2) printQuantityNote(row, coating, line);
            }
        }
        textAtLine(label, 1, line);
    }

    void printTicks(int row, int col, int sub, int line) {
        if (!request_.fixedPage || request_.grandTotals || sub != 2 || row == totalRow) return;
        const MaterialRecord* material = materialOf(row);
        if (!material || trimUpper(material->category) != "R") return;
        // A control character would print as a blank, so a letter stands for the tick.
        const std::string tick = "v";
        if (col == 2) textAtLine(tick, 29, line);
        if (col == 3 || col == 4) textAtLine(tick + " " + tick, 8 + 13 * (col - 1) + 8, line);
    }

    void printQuantityNote(int row, int coating, int line) {
        const MaterialRecord* material = materialOf(row);
        if (!material) return;
        const bool listing = !sections_;
        const TotalsCell all = cell(row, TotalsClass::All, coating);
        const TotalsCell anyCoating = cell(row, TotalsClass::All, 1);
        const auto last8 = [](const std::string& text) { return safeRight(std::string(10, ' ') + text, 8); };
        const double area = meshSquareFeet(row, all.pieces, shop_);
        std::string note;
        if (area != 0) {
            note = trimNulls(formatNumberText(all.pieces, "#####.0")) +
                   (upperCase(trimNulls(material->mat6)).starts_with('S') ? " Sheets, " : " Rolls, ") +
                   trimNulls(formatNumberText(area, "#####.0")) + " SqFt.";
        } else {
            if (sameText(material->wtFactor, "F")) {
                const double feet = listing ? anyCoating.feet : all.feet;
                if (feet != 0) note = last8(formatNumberText(feet, "#####.#")) + " LnFt.";
            } else if (sameText(material->wtFactor, "B")) {
                const double pieces = listing ? anyCoating.pieces : all.pieces;
                const std::int64_t bags = bagCount(static_cast<double>(roundHalfEven64(pieces)), row, shop_);
                if (pieces != 0)
                    note = listing ? last8(formatNumberText(pieces, "########")) + " Pcs (" + std::to_string(bags) +
                                         " Bags)"
                                   : last8(formatNumberText(static_cast<double>(bags), "#######")) + " Bags";
            }
            if (note.empty() && sameText(material->category, "A") && !sameText(material->wtFactor, "F") &&
                !sameText(material->wtFactor, "B") && all.pieces != 0)
                note = " Qty = " + trimNulls(formatNumberText(all.pieces, "#####.0"));
        }
        if (!note.empty()) textAtLine(note, 39, line);
    }

    void printSections() {
        sections_ = true;
        int lastGroup = 2;
        for (int coating = 2; coating <= lastCoating; ++coating)
            if (filled(totalRow, coating)) lastGroup = coating;
        std::vector<int> groups;
        for (int coating = 2; coating <= lastGroup; ++coating) groups.push_back(coating);
        groups.push_back(1);
        for (const int coating : groups) {
            if (!filled(totalRow, coating)) continue;
            counter_ += 2;
            int line = counter_ + headingRows;
            if (coating == 1)
                textAtLine("TOT ALL", 1, line - 2);
            else
                textAtLine(upperCase(estCoatingName(coating)), 1, line);
            std::vector<int> rows = totals_.materials();
            rows.push_back(totalRow);
            for (const int row : rows) {
                if (!filled(row, coating)) continue;
                counter_ += 2;
                std::string label;
                if (row == totalRow) {
                    if (coating == 1) counter_ += 2;
                    label = sectionTotalLabel(coating);
                    printAverages(coating, line);
                } else {
                    counter_ = std::max(counter_, 4);
                    label = sizeLabel(row, coating);
                }
                printRow(row, coating, label, false);
                line = counter_ + headingRows;
                if (row == totalRow) break;
            }
            line = counter_ + headingRows;
            if (line + 2 >= rowsPerPage_) {
                // The next section starts below the headings of the new page.
                if (coating != 1) newPage();
            } else {
                counter_ += 2;
            }
        }
    }

    void printUncoatedListing() {
        std::vector<int> rows = totals_.materials();
        rows.push_back(totalRow);
        for (int pass = 1; pass <= 2; ++pass) {
            int line = counter_ + headingRows;
            for (const int row : rows) {
                const bool inPass = pass == 1 ? row != totalRow : row == totalRow || isLabour(row);
                if (!inPass) continue;
                const int firstCoating = row == totalRow ? 1 : 2;
                const int lastGroup = row == totalRow ? 1 : lastCoating;
                for (int coating = firstCoating; coating <= lastGroup; ++coating) {
                    const bool labourPieces =
                        pass == 2 && isLabour(row) && coating == 2 && cell(row, TotalsClass::All, 1).pieces != 0;
                    if (!filled(row, coating) && !labourPieces) continue;
                    counter_ += 2;
                    std::string label;
                    if (row == totalRow) {
                        counter_ += 2;
                        const auto [tons, unit] = tonnage(1);
                        label = "Total " + tons + unit;
                        printAverages(1, line);
                    } else {
                        label = sizeLabel(row, coating);
                    }
                    printRow(row, coating, label, pass == 2);
                    line = counter_ + headingRows;
                }
            }
        }
    }

    const BarlistTotals& totals_;
    const WeightSummaryRequest& request_;
    const SummaryHeading& heading_;
    const Shop& shop_;
    const Settings& settings_;
    const Units units_;
    Canvas canvas_{Paper{PaperSize::Letter, Orientation::Portrait}};
    int rowsPerPage_ = 80;
    double shift_ = 0;
    bool convert_ = false;
    double factor_ = 1;
    bool columnPercentages_ = false;
    bool sections_ = false;
    int counter_ = 0;
    int pageNumber_ = 0;
};

std::shared_ptr<const std::string> logoBytes(std::string_view name, int company, const Disk& disk) {
    const std::string path = insertCompanyNumber(trimmedView(name), company);
    if (path.empty() || !disk.info(path)) return nullptr;
    return std::make_shared<const std::string>(disk.read(path));
}

} // namespace

std::string estCoatingName(int index) {
    return index >= 1 && index <= lastCoating ? upperCase(coatingNames[index]) : "";
}

Document layOutWeightSummary(const BarlistTotals& totals, const WeightSummaryRequest& request,
                             const SummaryHeading& heading, const Shop& shop) {
    return SummaryPages(totals, request, heading, shop).layOut();
}

bool printWeightSummary(const BarlistTotals& totals, const WeightSummaryRequest& request, Workstation& workstation,
                        Printer& printer) {
    const Shop& shop = workstation.shop;
    const Settings& settings = shop.settings;
    const std::optional<int> copies =
        printer.askPrinter({request.title, 1, printFontText(settings.printoutFontName, fontSizeOf(settings))});
    if (!copies) return false;

    SummaryHeading heading;
    const DateTime now = workstation.clock.now();
    heading.dateText = settings.printoutNoDate ? longDateText(now) : longDateTimeText(now);
    if (settings.estimatingListToday) {
        std::string listDate = trimNulls(workstation.prompter.inputOrEmpty(
            {"Estimate List Date", "For heading, Enter Estimate List Date", heading.dateText, Asked::ByCommand}));
        if (!listDate.empty() && listDate.size() <= 8) listDate = dateTextMmDdYy(listDate);
        heading.dateText = listDate;
    }
    const int company = request.job.companyIndex;
    heading.company = companyLines(company, shop.companies, settings, workstation.disk);
    heading.wideLogo = logoBytes(settings.headingPictureFile, company, workstation.disk);
    if (!heading.wideLogo) heading.smallLogo = logoBytes(settings.logoFile, company, workstation.disk);
    printer.print(layOutWeightSummary(totals, request, heading, shop), *copies);
    return true;
}

} // namespace torvik
