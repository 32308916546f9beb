/*
 * Lays out a release as fixed-width text in pages under a repeated heading, followed by the
 * weights by material and bending. One CheckListWriter serves one call: write() sends the heading,
 * the numbered bar lines and the summary into text_, whose lines are the result. pages_ and
 * linesOnPage_ carry the paging between the methods: a heading resets the line count, and further
 * text lines of a bar line add to it.
 */
#include "print/barliststyles/check_list.h"

#include "barlist/totals/report_page.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/totals.h"
#include "bends/letters/count_text.h"
#include "core/dates/date_text.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/size_text.h"
#include "core/text/text.h"
#include "print/barlist/weight_summary.h"
#include "print/barliststyles/tab_text.h"

#include <functional>

namespace torvik {
namespace {

constexpr int linesPerPage = 45;
constexpr int lineWidth = 80;
constexpr int dimensionColumn = 46;
constexpr int dimensionsPerLine = 4;
constexpr std::string_view columnHeadings =
    "LIN  QTY SZ/GR   LENGTH CUTLEN    MARK   TYP ----------- DIMENSIONS ------------";

struct SummaryColumn {
    std::string_view title;
    TotalsClass bending;
};

// TOTAL also holds the StockMill class, which has no column here, so it can exceed the sum of the
// other three.
constexpr SummaryColumn summaryColumns[] = {{"  TOTAL", TotalsClass::All},
                                            {"  STRAIGHT", TotalsClass::Straight},
                                            {" LIGHT BENT", TotalsClass::LightBent},
                                            {" HEAVY BENT", TotalsClass::HeavyBent}};

// A column is 14 wide, with 7 for pieces and 7 for weight: the second column's pieces start at 14
// + 15 = 29, right after the first column's weight in 22 to 28.
int columnOf(std::size_t column, int offset) {
    return 14 * static_cast<int>(column) + offset;
}

class CheckListWriter {
public:
    CheckListWriter(const CheckListRelease& list, const Shop& shop) : list_(list), shop_(shop) {}

    std::vector<std::string> write(std::span<const BarlineRecord> lines) {
        text_.endLine();
        writeHeading();
        for (std::size_t i = 0; i < lines.size(); ++i) writeLine(static_cast<int>(i) + 1, lines[i]);
        writeSummary(lines);
        return text_.lines();
    }

private:
    Units jobUnits() const { return list_.units.job; }

    void writeHeading() {
        // Pages after the first begin with a form feed, as does the first page of a release that
        // does not start the file. Page numbers start at 1 again for each release.
        if (pages_ > 0 || !list_.startsFile) text_.put("\f").endLine();
        ++pages_;
        std::string date =
            shop_.settings.printoutNoDate ? longDateText(list_.printed) : longDateTimeText(list_.printed);
        text_.put(" Page" + signedNumberText(pages_) + "  Checklist Printout Release " + list_.releaseName);
        // The date ends in the last column: 20 characters start at 61 and end at 80.
        text_.tab(lineWidth + 1 - static_cast<int>(date.size())).put(date).endLine();

        const ReleaseRecord& release = list_.release;
        text_.put(ReportLine(lineWidth).put(1, "       Job Name: " + list_.job.jobName.trimmed()).text()).endLine();
        ReportLine material(lineWidth);
        material.put(1, "       Material: " + coatingNameOfCode(release.matCode.trimmed(), shop_) +
                            "   Grade: " + fitWidth(release.grade.trimmed(), 4));
        material.put(36, release.materialUsage.trimmed());
        material.put(68, "Detailer: " + release.inputBy.trimmed());
        text_.put(material.text()).endLine();
        text_.endLine().put(columnHeadings).endLine().put(std::string(lineWidth, '*')).endLine().endLine();
        // The heading's own lines are not counted against linesPerPage.
        linesOnPage_ = 0;
    }

    /// A further text line of a bar line counts on its page, but never moves the bar line to the next.
    void endPageLine() {
        text_.endLine();
        ++linesOnPage_;
    }

    void writeLine(int number, const BarlineRecord& line) {
        if (linesOnPage_ >= linesPerPage) writeHeading();
        ++linesOnPage_;
        text_.put(numberField(number, 3));
        // A deleted line still takes its number and its place on the page, so the numbers stay
        // those of the given lines.
        if (line.szGr.blank()) {
            text_.put("  ** RECORD DELETED **");
            return finishLine();
        }
        text_.put(numberField(line.qty, 5)).tab(10);
        std::string size = line.szGr.trimmed();
        // Added ahead of the branches below, so accessories and mesh carry the mark too.
        if (trimNulls(sizeGradeLookup(line.szGr, list_.release.grade.trimmed(), jobUnits(), shop_).grade) == "100")
            size += " FX";

        if (lineIsAcc(line)) {
            text_.put(size + " ");
            text_.put(accessoryLineText(line, true, true, jobUnits(), shop_) + " ");
            finishLine();
            // An empty line follows an accessory and counts on the page.
            return endPageLine();
        }
        if (!lineIsRebar(line, shop_)) {
            text_.put(size + " ");
            return finishLine();
        }
        const std::string tag = lenText(line.tagLen, jobUnits(), shop_);
        const std::string cut = lenText(line.cutLen, jobUnits(), shop_);
        // The size is cut rather than let the lengths wrap onto a line of their own.
        const int tagColumn = 25 - static_cast<int>(tag.size());
        // The tag length ends at column 24 and the cut length at 31. A tag of five characters
        // starts at 20; from column 10 that leaves the size 20 - 10 - 1 = 9 characters, and a
        // blank after it.
        text_.put(safeLeft(size, tagColumn - text_.column() - 1));
        text_.tab(tagColumn).put(tag);
        text_.tab(32 - static_cast<int>(cut.size())).put(cut);
        text_.put(line.mark.trimmed() + " ");
        text_.tab(42).put(line.typ.trimmed() + labourCodeLabel(line));
        if (lineIsBent(line)) writeDimensions(line);
        finishLine();
    }

    void writeDimensions(const BarlineRecord& line) {
        const BendCode code(line.typ);
        const bool feet = list_.units.showsFeet();
        int written = 0;
        for (const Dim dim : allDims) {
            if (line.dim[dim] == 0) continue;
            // Zero dimensions take no place. The break waits for a further dimension, so four
            // leave no empty line behind and nine give lines of 4, 4 and 1.
            if (written > 0 && written % dimensionsPerLine == 0) endPageLine();
            if (written % dimensionsPerLine == 0) text_.tab(dimensionColumn);
            ++written;

            // The feet keep their field, so that the inches of one slot stand under each other.
            std::string text = lenText(line.dim[dim], jobUnits(), shop_);
            text = shapeDimText(text, line.dim, dim, code, jobUnits(), shop_);
            // The whole mark: a length with its feet field is never short, and a lone "F" or "C" would not be
            // known for a mark, and would be cut off with the text.
            text = appendDimMark(text, dim, line.holdDims, false);
            if (shop_.settings.barListFractionMarks && feet) text = quarterFractionText(text, shop_);
            const bool marked = contains(text, "FB") || contains(text, "CR");
            // An entry takes nine characters either way: the letter and eight, or the letter, a
            // colon, six and a blank. A text with FB or CR uses the room of the colon and the
            // blank.
            text_.put(std::string(1, letterOf(dim)) + (marked ? fitWidth(text, 8) : ":" + fitWidth(text, 6) + " "));
        }
    }

    // writeLine has already counted the first line end. With the customer's style an empty line
    // follows, so a page of plain bars breaks after 23 of them, when the count is 46.
    void finishLine() {
        text_.endLine();
        if (shop_.variants.customerStyleCheckList) endPageLine();
    }

    // An unknown material gets an empty label. One of category R whose text holds a G is labelled
    // by size and grade instead of that text.
    std::string rowLabel(int material) const {
        const MaterialRecord* record = materialAt(material, shop_);
        if (!record) return {};
        const PrintTexts texts = sizeGradeLookup(record->mat6, list_.release.grade.trimmed(), jobUnits(), shop_);
        const bool namesGrade = sameText(record->category, "R") && contains(upperCase(texts.material), 'G');
        return namesGrade ? barSizeText(texts.size, jobUnits(), shop_) + " Gr " + texts.grade : texts.material;
    }

    // Takes its cells through a function, so that the materials and the TOTALS row share one
    // layout. Zeroes stay blank.
    void writeSummaryRow(std::string_view label, const std::function<TotalsCell(const TotalsPick&)>& cellOf) {
        text_.put(label);
        for (std::size_t c = 0; c < std::size(summaryColumns); ++c) {
            const TotalsCell cell = cellOf({summaryColumns[c].bending});
            const auto pieces = roundHalfEven64(cell.pieces);
            // The factor and the rounding come last, on the finished sums, and halves go to the
            // even number: 2.5 becomes 2 and 3.5 becomes 4.
            const auto weight = roundHalfEven64(cell.weight * list_.units.weightFactor());
            if (pieces > 0) text_.tab(columnOf(c, 15)).put(numberField(static_cast<double>(pieces), 7));
            if (weight > 0) text_.tab(columnOf(c, 22)).put(numberField(static_cast<double>(weight), 7));
        }
        text_.endLine();
    }

    void writeSummary(std::span<const BarlineRecord> lines) {
        const WeightSummary summary(totalBarList(lines, jobUnits(), shop_), jobUnits(), shop_);
        text_.endLine().put(std::string(23, ' ') +
                            (list_.units.pounds ? "IMPERIAL WEIGHT SUMMARY (LBS)" : "METRIC WEIGHT SUMMARY (KG)"));
        text_.endLine().endLine();
        for (std::size_t c = 0; c < std::size(summaryColumns); ++c)
            text_.tab(columnOf(c, 18)).put(summaryColumns[c].title);
        text_.endLine().put("SIZE");
        for (std::size_t c = 0; c < std::size(summaryColumns); ++c)
            text_.tab(columnOf(c, 16)).put("   Qty").tab(columnOf(c, 23)).put("Weight");
        text_.endLine().put(std::string(lineWidth, '*')).endLine().endLine();

        for (const int material : summary.materials()) {
            if (summary.of(material).pieces <= 0) continue;
            writeSummaryRow(rowLabel(material), [&](const TotalsPick& pick) { return summary.of(material, pick); });
        }
        if (summary.grandTotal().pieces <= 0) return;
        text_.endLine();
        writeSummaryRow("TOTALS", [&](const TotalsPick& pick) { return summary.grandTotal(pick); });
    }

    const CheckListRelease& list_;
    const Shop& shop_;
    TabText text_;
    int pages_ = 0;
    int linesOnPage_ = 0;
};

} // namespace

std::vector<std::string> checkListLines(std::span<const BarlineRecord> lines, const CheckListRelease& list,
                                        const Shop& shop) {
    return CheckListWriter(list, shop).write(lines);
}

std::string checkListPath(const Shop& shop) {
    // The name is joined on directly, so the folder setting must end in a separator.
    return shop.settings.miscFolder + "BLREP.TXT";
}

} // namespace torvik
