#include "print/barliststyles/landscape_list.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "bends/catalogue/bend_code.h"
#include "bends/letters/count_text.h"
#include "core/dates/date_text.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/line_kinds.h"
#include "core/lines/vary_groups.h"
#include "core/materials/coatings.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/barlist/line_cells.h"
#include "print/barlist/printout_texts.h"
#include "print/barliststyles/landscape_heading.h"
#include "print/barliststyles/styled_summary.h"
#include "print/page/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

constexpr double dimensionPitch = 5 + 2.0 / 12;
constexpr double firstDimensionX = 42.9;
constexpr double weightX = 99;
constexpr double halfInch = 720;
constexpr double nudge = 1.75;
/// F and R share F's column, one above the other, set small enough that they stay apart and a cell's margin inside
/// the rules above and below the line.
constexpr double stackedSize = 7;
constexpr double stackedFRise = -0.33;
constexpr double stackedRDrop = 0.5;
constexpr int tableColumns = 3;
constexpr double tableColumnWidth = 34;
constexpr double tableEntryWidth = 32;
constexpr double tableRules[] = {4.5, 9.5, 16.75, 26};
constexpr int closeToPageEnd = 5;
constexpr int deliveryLines = 4;

/// The cells of a line of the list: 1 quantity, 2 size, 3 length, 4 mark, 5 type, 6 to 16 the dimensions A to K,
/// 17 the weight, and 0 for R.
struct LineCells {
    std::array<std::string, 18> texts;
    std::array<int, 18> eighths{}; ///< Odd eighths of an inch that a dimension shows after its text.
    std::string& operator[](std::size_t cell) { return texts[cell]; }
    const std::string& operator[](std::size_t cell) const { return texts[cell]; }
};

constexpr std::size_t fCell = 11;
constexpr std::size_t weightCell = 17;

double cellX(std::size_t cell) {
    switch (cell) {
    case 0: return cellX(fCell);
    case 1: return 5;
    case 2: return 10;
    case 3: return 24;
    case 4: return 31;
    case 5: return 34;
    case weightCell: return weightX;
    default: return firstDimensionX + static_cast<double>(cell - 6) * dimensionPitch;
    }
}

PrintAlign cellAlign(std::size_t cell) {
    return cell == 2 || cell == 5 ? PrintAlign::Left : PrintAlign::Right;
}

class LandscapeCopy {
public:
    LandscapeCopy(Canvas& canvas, const PlannedBarlist& list, int copy, int barListNumber)
        : list_(list), shop_(list.shop), settings_(list.shop.settings), units_(list.units),
          sheet_(canvas, list, settings_.styledListTallHeading ? 14 : 11, settings_.styledListTallHeading ? 22 : 24),
          heading_(sheet_, copy, barListNumber), copy_(copy), lines_(list.lines.begin(), list.lines.end()) {}

    int layOut() {
        classify();
        prepareNotes();
        printBentSection(bent_, StyledSection::Bent);
        printStraightSection();
        if (!special_.empty()) {
            previousSize_.clear();
            section_ = StyledSection::Special;
            printBentSection(special_, StyledSection::Special);
        }
        printOtherLines();
        printClosingBlock();
        heading_.finish(pageNumber_ - (uncountedPage_ ? 1 : 0));
        return heading_.barListNumber();
    }

private:
    bool hidesWeights() const { return settings_.weightColumnBlank || list_.choices.hideWeights; }
    bool customerCopy() const { return list_.companyVariant && copy_ > 1; }
    std::span<const BarlineRecord> lines() const { return lines_; }

    bool isSpecial(const BarlineRecord& line) const {
        if (!settings_.styledListSpecialLines || !lineIsRebar(line, shop_)) return false;
        return isSpecialTypeCode(BendCode(line.typ)) || !line.lab.blank();
    }

    bool isLightBent(const BarlineRecord& line) const {
        int size = barSizeNumber(line.szGr.trimmed());
        if (units_.job.sizes != SizeMode::Imperial) size = sizeModeConvert(size, units_.job);
        return size > 0 && size <= settings_.styledListSizeLimit;
    }

    void classify() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const BarlineRecord& line = lines_[i];
            if (!lineIsAcc(line) && !lineIsActive(line, shop_)) continue;
            if (isSpecial(line))
                special_.push_back(i);
            else if (lineIsRebar(line, shop_))
                (line.typ.blank() ? straight_ : bent_).push_back(i);
            else
                other_.push_back(i);
        }
        if (settings_.styledListSizeLimit <= 0) return;
        const auto light = std::ranges::find_if(bent_, [&](std::size_t i) { return isLightBent(lines_[i]); });
        if (light != bent_.begin() && light != bent_.end()) lightBreakAfter_ = *(light - 1);
    }

    void prepareNotes() {
        const bool joined = settings_.releaseNoteLines;
        for (const auto& note : list_.release.note) {
            std::string text = joined ? rTrimNulls(note.raw()) : note.trimmed();
            if (notes_.empty() && isBlank(text)) continue;
            notes_.push_back(std::move(text));
        }
        // One company style keeps its eighth and ninth notes the other way round; every copy shows them so.
        if (settings_.companyStyle == 38 && settings_.printCellTable && notes_.size() >= 8 && !isBlank(notes_[7])) {
            notes_.resize(std::max<std::size_t>(notes_.size(), 9));
            std::swap(notes_[7], notes_[8]);
        }
        if (joined && notes_.size() == 10) notes_.pop_back();
        while (!notes_.empty() && isBlank(notes_.back())) notes_.pop_back();
    }

    // Pages.

    /// In a job's batch, one customer's summary-first copies whose weights are hidden skip the summary altogether.
    bool skipsSummary() const {
        return shop_.variants.customerNoSummaryInBatch && list_.jobBatch &&
               (settings_.styledListPageFlag || settings_.weightSummaryEstimateForm) && hidesWeights();
    }

    void newListPage() {
        if (pageNumber_ == 0) skipSummary_ = skipsSummary();
        sheet_.turnPage();
        pageNumber_ += 1 + continuations_;
        continuations_ = 0;
        heading_.print(pageNumber_, section_);
        if (skipSummary_) {
            if (section_ == StyledSection::Bent || section_ == StyledSection::Special) printBentHeadings();
            return;
        }
        if (!customerCopy() && pageNumber_ == 1) {
            heading_.printInfoBox();
            sheet_.lineCount = 2;
        }
        if (customerCopy()) return;
        if (pageNumber_ == 1) {
            continuations_ = printStyledWeightSummary(sheet_, lines(), styledSummaryOptionsOf(list_));
            if (settings_.styledListPageFlag || settings_.weightSummaryEstimateForm) return newListPage();
        }
        if (section_ == StyledSection::Bent || section_ == StyledSection::Special) printBentHeadings();
    }

    // Cells.

    std::string lengthText(const BarlineRecord& line) const {
        Length length = roundLenIfSet(line.tagLen, units_.job, shop_);
        if (list_.choices.cutLengths && line.cutLen > 0) length = line.cutLen;
        std::string text = lenTextRoundedOther(length, units_.convertsLengths(), units_.job, shop_);
        return settings_.barListFractionMarks && units_.showsFeet() ? quarterFractionText(text, shop_) : text;
    }

    PrintTexts printTexts(const BarlineRecord& line) const {
        return sizeGradeLookup(line.szGr, list_.release.grade.trimmed(), units_.job, shop_);
    }

    /// A size under a name of its own, a smooth bar for one, prints its long name where that says more than the size;
    /// where it does not, the size is marked smooth unless the shop prints the name alone.
    std::string altNameText(const PrintTexts& texts) const {
        if (!sameText(texts.size, texts.material)) return texts.material;
        return trimNulls(texts.size) + (settings_.altSizePlainText ? "" : " SM");
    }

    std::string sizeText(const BarlineRecord& line) const {
        const PrintTexts texts = printTexts(line);
        if (!lineIsRebar(line, shop_))
            return stripGradeNumbers(addCoatingToText(texts.material, line, list_.release, shop_), settings_);
        std::string size;
        if (lineSizeIsAltName(line)) {
            size = altNameText(texts);
        } else if (!list_.release.grade.blank()) {
            size = barSizeTextDefault(texts.size, units_.job, shop_);
            if (units_.showsMillimetresAsFeet()) size = barSizeTextLong(texts.size, true, units_.job, shop_);
            if (units_.showsBarNumbers(settings_))
                size = "#" + std::to_string(sizeModeConvert(barSizeNumber(texts.size), units_.job));
        } else {
            size = appendGradeText(barSizeText(texts.size, units_.job, shop_), texts.grade);
        }
        return stripGradeNumbers(addCoatingToText(size, line, list_.release, shop_), settings_);
    }

    std::string weightText(double weight) const { return hidesWeights() ? "" : numberField(weight, 6); }

    std::string dimensionText(const BarlineRecord& line, const Dimensions& dims, Dim dim) const {
        std::string text = trimNulls(lenTextDualUnits(dims[dim], units_.convertsLengths(), units_.job, shop_));
        text = shapeDimText(text, dims, dim, BendCode(line.typ), units_.job, shop_);
        text = appendDimMark(text, dim, line.holdDims, true);
        return settings_.barListFractionMarks && units_.showsFeet() ? quarterFractionText(text, shop_) : text;
    }

    LineCells bentCells(const BarlineRecord& line) const {
        LineCells cells;
        cells[1] = numberField(line.qty, 5);
        cells[2] = sizeText(line);
        cells[3] = lengthText(line);
        cells[4] = line.mark.trimmed();
        cells[5] = safeRight("   " + rTrimNulls(line.typ.raw()), 3) + labourCodeLabel(line);
        Dimensions dims = line.dim;
        if (dims[Dim::R] > 0 && dims[Dim::F] == 0) std::swap(dims[Dim::F], dims[Dim::R]);
        // Millimetres printed in feet and inches may show the odd eighth that the quarters leave over.
        const bool eighths = list_.printEighths && settings_.eighthsQuestion && units_.showsMillimetresAsFeet();
        for (const Dim dim : allDims) {
            if (dims[dim] == 0) continue;
            const std::size_t cell = dim == Dim::R ? 0 : static_cast<std::size_t>(slotOf(dim)) + 5;
            cells[cell] = dimensionText(line, dims, dim);
            if (!eighths || dim == Dim::R) continue;
            OddEighths odd = oddEighthsResidue(dims[dim], cells[cell], false, shop_);
            cells[cell] = std::move(odd.text);
            cells.eighths[cell] = odd.eighths;
        }
        cells[weightCell] = weightText(printedLineWeight(line, list_));
        return cells;
    }

    /// Cells too wide for their place give way to their neighbours, and F makes room for R beneath it.
    void printFitted(const LineCells& cells, double y, bool ruled) {
        std::vector<StyledCell> row;
        for (std::size_t cell = 1; cell < cells.texts.size(); ++cell) {
            if (isBlank(cells[cell])) continue;
            double x = cellX(cell);
            const double width = sheet_.text(trimNulls(cells[cell]), 0, 0).width;
            if (cell == 2 && width > halfInch) x -= nudge;
            if (cell == 4 && width > halfInch) x += nudge;
            if (cell == fCell && !isBlank(cells[0])) {
                row.push_back({cells[cell], x, cellAlign(cell), stackedFRise, stackedSize});
                row.push_back({cells[0], x, cellAlign(cell), stackedRDrop, stackedSize});
                continue;
            }
            row.push_back({cells[cell], x, cellAlign(cell)});
            const bool dimension = cell >= 6 && cell <= 16;
            if (dimension && list_.printEighths && isNumericText(replaceAll(trimNulls(cells[cell]), "-", "")))
                row.back().eighths = cells.eighths[cell];
        }
        const std::vector<double> rules = bentLineRules();
        sheet_.printRow(row, y, 0, StyledSheet::width,
                        ruled ? std::span<const double>(rules) : std::span<const double>());
        sheet_.lineBox(y, 0, StyledSheet::width, ruled ? std::span<const double>(rules) : std::span<const double>());
    }

    void printPlain(const LineCells& cells, double y, bool ruled) {
        std::vector<StyledCell> row;
        for (std::size_t cell = 1; cell < cells.texts.size(); ++cell) {
            if (isBlank(cells[cell])) continue;
            double x = cellX(cell);
            const std::size_t length = trimNulls(cells[2]).size();
            if (cell == 2 && length > 8) x -= isBlank(cells[3]) && length > 9 ? 4 : 3;
            row.push_back({cells[cell], x, cellAlign(cell)});
        }
        const std::vector<double> rules = bentLineRules();
        if (ruled) {
            sheet_.printRow(row, y, 0, StyledSheet::width, rules);
            sheet_.lineBox(y, 0, StyledSheet::width, rules);
        } else {
            sheet_.printRow(row, y);
            sheet_.lineBox(y, 0, StyledSheet::width);
        }
    }

    void printBentHeadings() {
        LineCells cells;
        cells[1] = "QTY";
        cells[2] = list_.release.grade.blank() ? "SZ/GR" : "SIZE";
        cells[3] = list_.choices.cutLengths ? "CUTLEN" : "LENGTH";
        cells[4] = "MARK";
        cells[5] = "TYP";
        for (const Dim dim : allDims) {
            if (dim == Dim::R) continue;
            cells[static_cast<std::size_t>(slotOf(dim)) + 5] =
                dim == Dim::F ? "F/R  " : std::string(1, letterOf(dim)) + "   ";
        }
        cells[weightCell] = hidesWeights() ? "" : std::string(units_.weightUnit());
        printFitted(cells, sheet_.lineY(), true);
    }

    void printMeshHeadings() {
        LineCells cells;
        cells[1] = "QTY";
        cells[2] = "MESH";
        cells[3] = "LENGTH";
        cells[4] = "MARK";
        cells[weightCell] = hidesWeights() ? "" : std::string(units_.weightUnit());
        printFitted(cells, sheet_.lineY(), true);
    }

    // The bent and special sections.

    bool varyMessages() const { return list_.varyGroupMessages; }

    void printBentSection(const std::vector<std::size_t>& section, StyledSection kind) {
        if (section.empty()) return;
        section_ = kind;
        bentPrinted_ = false;
        newListPage();
        for (const std::size_t i : section) printBentLine(i, i == section.back());
        sheet_.lineCount += 2;
    }

    void printBentLine(std::size_t i, bool last) {
        const BarlineRecord& line = lines_[i];
        const bool startsVary = varyMessages() && isFirstOfVaryGroup(lines(), i);
        const bool sizeChanged = i > 0 && !sameText(line.szGr, previousSize_);
        const int count = sheet_.lineCount;
        if (startsVary || (bentPrinted_ && count != 0 && count < sheet_.lineLimit() && sizeChanged)) {
            ++sheet_.lineCount;
            if (startsVary) {
                LineCells cells;
                cells[2] = varyGroupText(lines(), i) + " ";
                printFitted(cells, sheet_.lineY(), false);
            } else {
                printFitted({}, sheet_.lineY(), true);
            }
        } else {
            bentPrinted_ = true;
        }
        ++sheet_.lineCount;
        printFitted(bentCells(line), sheet_.lineY(), true);
        previousSize_ = line.szGr.trimmed();

        if (last) {
            endedNearPageEnd_ = sheet_.lineCount >= sheet_.lineLimit() - closeToPageEnd;
        } else if (sheet_.lineCount >= sheet_.lineLimit() - 1 || lightBreakAfter_ == i) {
            newListPage();
        }
    }

    // The straight table.

    struct Table {
        std::vector<long> slots; ///< 0 empty, i + 1 line i, -(i + 1) the vary group that line i opens
        std::size_t used = 0;
        int start = 0;
        int height = 0;
    };

    void startTable() {
        if (sheet_.linesLeft() < 1) newListPage();
        table_ = {std::vector<long>(static_cast<std::size_t>(tableColumns * sheet_.linesLeft()), 0), 0,
                  sheet_.lineCount, 0};
    }

    /// False when the line does not fit; the table is then as it was.
    bool place(std::size_t i) {
        const std::size_t before = table_.used;
        const BarlineRecord& line = lines_[i];
        const bool sizeChanged = i > 0 && lineIsRebar(lines_[i - 1], shop_) && !lineIsBent(lines_[i - 1]) &&
                                 !sameText(lines_[i - 1].szGr, line.szGr);
        const bool startsVary = varyMessages() && isFirstOfVaryGroup(lines(), i);
        const std::size_t slots = table_.slots.size();
        if (sizeChanged || startsVary) {
            if (++table_.used > (startsVary ? slots - 1 : slots)) {
                table_.used = before;
                return false;
            }
            table_.slots[table_.used - 1] = startsVary ? -static_cast<long>(i + 1) : 0;
        }
        if (++table_.used > slots) {
            table_.used = before;
            return false;
        }
        table_.slots[table_.used - 1] = static_cast<long>(i + 1);
        return true;
    }

    std::vector<StyledCell> entryCells(long slot, double x) const {
        if (slot == 0) return {};
        const auto index = static_cast<std::size_t>(std::labs(slot) - 1);
        if (slot < 0) return {{varyGroupText(lines(), index), x + 4}};
        const BarlineRecord& line = lines_[index];
        const std::string mark = line.mark.trimmed();
        const std::string label = labourCodeLabel(line);
        return {{numberField(line.qty, 5), x + 4, PrintAlign::Right},
                {straightSizeText(line), x + 9, PrintAlign::Right},
                {lengthText(line), x + 16, PrintAlign::Right},
                {label.empty() ? safeLeft(mark, 8) : safeLeft(mark + label, 12), x + 18},
                {hidesWeights() ? "" : numberField(std::floor(printedLineWeight(line, list_)), 6), x + 31,
                 PrintAlign::Right}};
    }

    std::string straightSizeText(const BarlineRecord& line) const {
        const PrintTexts texts = printTexts(line);
        if (!lineIsRebar(line, shop_)) return stripGradeNumbers(texts.material, settings_);
        if (lineSizeIsAltName(line))
            return stripGradeNumbers(addCoatingToText(altNameText(texts), line, list_.release, shop_), settings_);
        const bool converted = shop_.variants.customerStyleCheckList && units_.job.sizes == SizeMode::SoftMetric;
        std::string size = stripMetricSuffix(converted ? barSizeTextLong(texts.size, true, units_.job, shop_)
                                                       : barSizeTextDefault(texts.size, units_.job, shop_));
        if (units_.showsBarNumbers(settings_))
            size = "#" + std::to_string(sizeModeConvert(barSizeNumber(texts.size), units_.job));
        if (trimNulls(size).size() > 6 && trimNulls(size).starts_with('#')) size = trimNulls(size).substr(1);
        if (list_.release.grade.blank()) {
            size = upperCase(appendGradeText(barSizeText(texts.size, units_.job, shop_), texts.grade));
            size = replaceAll(size, " ", "");
            size = replaceAll(replaceAll(replaceAll(size, "GR", "G"), "G60", ""), "#", "");
            size = replaceAll(size, "AG706", "A706");
            if (size.size() > 4) size = stripMetricSuffix(stripMetricSuffix(size));
        }
        return stripGradeNumbers(addCoatingToText(size, line, list_.release, shop_), settings_);
    }

    void printEntry(long slot, int column, int row) {
        const double x = column * tableColumnWidth;
        const double y = sheet_.lineY(row);
        std::vector<double> rules;
        if (slot > 0)
            for (const double rule : tableRules) rules.push_back(x + rule);
        sheet_.printRow(entryCells(slot, x), y, x, x + tableEntryWidth, rules);
        sheet_.lineBox(y, x, x + tableEntryWidth, rules);
    }

    void printTableHeadings(double x) {
        std::vector<double> rules;
        for (const double rule : tableRules) rules.push_back(x + rule);
        const std::vector<StyledCell> cells{
            {"QTY", x + 4, PrintAlign::Right},
            {"SIZE", x + 9, PrintAlign::Right},
            {"LENGTH", x + 16, PrintAlign::Right},
            {"MARK", x + 18},
            {hidesWeights() ? "" : std::string(units_.weightUnit()), x + 31, PrintAlign::Right}};
        const double y = sheet_.lineY();
        sheet_.printRow(cells, y, x, x + tableEntryWidth, rules);
        sheet_.lineBox(y, x, x + tableEntryWidth, rules);
    }

    void flushTable() {
        const auto rows = static_cast<int>((table_.used + tableColumns - 1) / tableColumns);
        for (int column = 0; column < tableColumns; ++column) printTableHeadings(column * tableColumnWidth);
        for (int r = 1; r <= rows; ++r) {
            for (int column = 0; column < tableColumns; ++column) {
                const auto slot =
                    static_cast<std::size_t>(r) + static_cast<std::size_t>(column) * static_cast<std::size_t>(rows);
                if (slot <= table_.slots.size()) printEntry(table_.slots[slot - 1], column, r);
            }
        }
        table_.height = rows + 2;
    }

    void printStraightSection() {
        if (straight_.empty()) return;
        section_ = StyledSection::Straight;
        if (bent_.empty() || endedNearPageEnd_ || settings_.styledListQtyFlag) newListPage();
        startTable();
        for (std::size_t k = 0; k < straight_.size(); ++k) {
            const bool placed = place(straight_[k]);
            if (placed && table_.used < table_.slots.size()) continue;
            if (table_.used > 0) flushTable();
            if (placed && k + 1 == straight_.size()) {
                // The last line filled the table: what follows goes on under it.
                sheet_.lineCount = table_.start + table_.height;
                return;
            }
            if (!placed) --k;
            newListPage();
            startTable();
        }
        if (table_.used > 0) flushTable();
        sheet_.lineCount = table_.start + table_.height;
    }

    // The other lines and the closing block.

    void printOtherLine(BarlineRecord line) {
        if (settings_.styledListAccessoryUnits && lineIsAccessory(line, units_.job, shop_))
            line = accessoryQtyText(line, lineCalcWeight(line, list_.release, units_.job, shop_), units_.job, shop_);
        LineCells cells;
        const double weight = printedLineWeight(line, list_);
        cells[1] = numberField(line.qty, 5);
        if (weight != 0) cells[weightCell] = weightText(weight);
        const double y = sheet_.lineY();
        if (lineIsAcc(line)) {
            cells[1].clear();
            cells[2] = accessoryLineText(line, !units_.convertsLengths(), false, units_.job, shop_);
            return printPlain(cells, y, false);
        }
        cells[2] =
            stripGradeNumbers(addCoatingToText(printTexts(line).material, line, list_.release, shop_), settings_);
        cells[3] = lengthText(line);
        cells[4] = line.mark.trimmed() + labourCodeLabel(line);
        printPlain(cells, y, true);
    }

    void printOtherLines() {
        if (other_.empty()) return;
        section_ = StyledSection::Other;
        const bool fits = static_cast<int>(other_.size()) <= sheet_.linesLeft();
        const bool follows = !straight_.empty() || !special_.empty() || (!bent_.empty() && !endedNearPageEnd_);
        if (settings_.styledListSheetBreak) uncountedPage_ = true;
        if (!fits || !follows || settings_.styledListSheetBreak) newListPage();
        const bool anyMesh =
            std::ranges::any_of(other_, [&](std::size_t i) { return lineIsMesh(lines_[i], units_.job, shop_); });
        if (anyMesh) {
            printMeshHeadings();
            ++sheet_.lineCount;
        }
        for (const std::size_t i : other_) {
            if (sheet_.lineCount > sheet_.lineLimit()) newListPage();
            printOtherLine(lines_[i]);
            ++sheet_.lineCount;
        }
        if (!notes_.empty()) ++sheet_.lineCount;
    }

    void printTextLine(const std::string& text) {
        LineCells cells;
        cells[2] = text;
        printPlain(cells, sheet_.lineY(), false);
        ++sheet_.lineCount;
    }

    void printClosingBlock() {
        const std::vector<std::string> receipt =
            settings_.receivedByBlock ? receivedByBlockText(shop_, list_.disk) : std::vector<std::string>{};
        const bool delivery = shop_.variants.customerDeliveryReceipt;
        const int receiptLines =
            (receipt.empty() ? 0 : 1 + static_cast<int>(receipt.size())) + (delivery ? deliveryLines : 0);
        const int noteLines = settings_.releaseNoteLines && !notes_.empty() ? 2 : static_cast<int>(notes_.size());
        const bool fabDate = settings_.customerCode == 20;
        if (noteLines == 0 && receiptLines == 0 && !fabDate) return;

        section_ = StyledSection::Closing;
        if (!sheet_.pageStarted() || noteLines + receiptLines > sheet_.linesLeft() + 1) newListPage();
        if (!settings_.styledNoFabDate && (noteLines > 0 || fabDate)) printNotes();
        if (!receipt.empty()) printReceipt(receipt);
    }

    void printNotes() {
        std::vector<std::string> notes = notes_;
        if (settings_.customerCode == 20) {
            if (notes.empty()) notes.emplace_back();
            notes[0] = "FAB DATE: " + list_.release.dateToFab.trimmed() + "  " + notes[0];
        }
        if (settings_.releaseNoteLines && !notes.empty()) notes = {join(notes, "")};
        for (const std::string& note : notes) printTextLine(note);
        ++sheet_.lineCount;
    }

    void printReceipt(const std::vector<std::string>& receipt) {
        std::string date = "Report Printed " + longDateText(list_.today);
        if (!settings_.printoutNoDate) date = "Report Printed " + longDateTimeText(list_.today);
        const std::string gap(settings_.reportPrintedGap ? 10 : 12, ' ');
        if (!shop_.variants.customerDeliveryReceipt) {
            printTextLine(receipt.front() + gap + date);
            for (std::size_t k = 1; k < receipt.size(); ++k) printTextLine(receipt[k]);
            return;
        }
        // The customer signs its own receipt in place of the received-by line.
        printTextLine(std::string(120, ' ') + gap + date);
        const std::string indent(12, ' ');
        for (const std::string& line :
             {indent + "DESPACHO POR" + std::string(60, ' ') + "FECHA",
              indent + "CHOFER" + std::string(74, ' ') + "PLACA",
              indent + "RECIBIDO POR" + std::string(63, ' ') + "FECHA", indent + "FIRMA Y SELLO DE CLIENTE"})
            printTextLine(line);
    }

    const PlannedBarlist& list_;
    const Shop& shop_;
    const Settings& settings_;
    PrintUnits units_;
    StyledSheet sheet_;
    LandscapeHeading heading_;
    int copy_;
    std::vector<BarlineRecord> lines_;

    std::vector<std::size_t> bent_, straight_, special_, other_;
    std::optional<std::size_t> lightBreakAfter_;
    std::vector<std::string> notes_;

    StyledSection section_ = StyledSection::Bent;
    int pageNumber_ = 0;
    int continuations_ = 0;
    bool uncountedPage_ = false;
    bool bentPrinted_ = false;
    bool endedNearPageEnd_ = false;
    bool skipSummary_ = false;
    std::string previousSize_;
    Table table_;
};

} // namespace

int layOutLandscapeList(Canvas& canvas, const PlannedBarlist& list, int copy, int barListNumber) {
    return LandscapeCopy(canvas, list, copy, barListNumber).layOut();
}

} // namespace torvik
