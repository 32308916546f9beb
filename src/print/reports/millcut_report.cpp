/*
 * Gathers the rebar of one or more bar lists into lines of one length unit and prints them as a
 * paged text report sorted by size and length. The start call has to come before collect, because
 * it sets the unit that collect converts to; collect then runs once per list and keeps adding to
 * the same lines. The writer leaves the collection as it is: it sorts, merges like bars when
 * combine is set, passes over lines under the least weight and returns the text.
 */
#include "print/reports/millcut_report.h"

#include "barlist/sort/sort.h"
#include "barlist/totals/report_page.h"
#include "barlist/totals/report_texts.h"
#include "bends/catalogue/bend_code.h"
#include "bends/letters/count_text.h"
#include "core/files/release_names.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_text.h"
#include "core/lines/dimension_rules.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/number_format.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"
#include "print/reports/summary_totals.h"

#include <cmath>

namespace torvik {
namespace {

constexpr int width = 75;
// Counts bars, not printed lines: each bar writes its row and then a dimension line or a blank
// one, so a full page holds 50 lines under its heading.
constexpr int pageLength = 25;

Units reportUnits(const MillcutCollection& collection) {
    return {collection.imperial() ? LengthUnit::Imperial : LengthUnit::Metric, collection.sizes()};
}

std::string rightText(std::string_view text, int fieldWidth) {
    return rightField(trimNulls(text), fieldWidth);
}

} // namespace

// Until this runs, the report stays on the imperial defaults of both fields.
void MillcutCollection::start(const JobRecord& job) {
    imperial_ = sameText(job.lenIm, "I");
    sizes_ = unitsFromHeader(job).sizes;
}

bool MillcutCollection::collect(std::string_view path, const JobRecord& job, DataStore& store) {
    const std::optional<std::vector<BarlineRecord>> lines = loadListLines(path, store);
    if (!lines) return false;
    const Units jobUnits = unitsFromHeader(job);
    const bool jobImperial = sameText(job.lenIm, "I");
    for (BarlineRecord line : *lines) {
        if (line.qty < 1 || line.tagLen < 1 || (leaveOutTagged_ && lineIsFabT(line)) || sameText(line.plusMinus, "-") ||
            !lineIsRebar(line, shop_) || line.szGr.blank())
            continue;
        // Combined lines carry no release name, which leaves structure free for the *MARK* flag
        // set during merging.
        line.structure = combine_ ? "" : trimNulls(releaseNameFromBarListPath(path));
        line.fab = "";
        // The total is taken while req, times and estMult still hold their values; after they are
        // cleared, qty alone carries the count.
        line.qty = roundHalfEven(lineTotalPieces(line));
        line.req = 0;
        line.times = 0;
        line.estMult = 0;
        // Comes before the conversion, because the cut length is still in the job's unit. A line
        // without one keeps its tag length.
        if (cutLengths_ && line.cutLen > 0) line.tagLen = line.cutLen;
        if (imperial_ && !jobImperial) {
            // Imperial lengths are quarter-inches. Going from millimetres rounds down: 1000 mm
            // gives 157.48 and is kept as 157.
            line.tagLen = floorToInt(line.tagLen * quartersPerMm);
            // Dimensions that are not lengths are held 48 times larger on the imperial side, so a
            // 2 becomes 96 here, and the other branch divides by 48.
            for (const Dim dim : allDims)
                line.dim[dim] = dimIsNotLength(line.typ.trimmed(), dim) ? line.dim[dim] * 48
                                                                        : floorToInt(line.dim[dim] * quartersPerMm);
            if (jobUnits.sizes != SizeMode::Imperial)
                line.szGr = std::to_string(convertSizeNumber(barSizeNumber(line.szGr.trimmed()), jobUnits.sizes));
        } else if (!imperial_ && jobImperial) {
            // This direction rounds to the nearest instead: 48 quarter-inches give 304.8 and are
            // kept as 305 mm.
            line.tagLen = roundHalfEven(line.tagLen * mmPerInch / 4);
            for (const Dim dim : allDims)
                line.dim[dim] = dimIsNotLength(line.typ.trimmed(), dim) ? line.dim[dim] / 48
                                                                        : roundHalfEven(line.dim[dim] * mmPerInch / 4);
            if (jobUnits.sizes == SizeMode::Imperial)
                line.szGr = std::to_string(softMetricSize(barSizeNumber(line.szGr.trimmed())));
        }
        lines_.push_back(line);
    }
    return true;
}

std::string writeMillcutReport(const MillcutCollection& collection, const MillcutPages& pages) {
    const Shop& shop = collection.shop();
    const Units units = reportUnits(collection);
    std::vector<BarlineRecord> lines =
        sortAndAccumulate(collection.lines(), shop.sorting.chosen, SortMode::LengthWithinSize, units, shop).lines;

    if (collection.combine()) {
        for (std::size_t g = 0; g + 1 < lines.size(); ++g) {
            if (lines[g].tagLen < 1) continue;
            // Relies on the sort: the scan ends at the first line shorter than lines[g], so a like
            // bar lying beyond that point would not be merged.
            for (std::size_t f = g + 1; f < lines.size() && lines[f].tagLen >= lines[g].tagLen; ++f) {
                BarlineRecord first = lines[g];
                BarlineRecord other = lines[f];
                // Quantity and mark are blanked in the copies only, so that bars differing in
                // nothing else still compare as equal.
                first.qty = other.qty = 0;
                first.mark = other.mark = "";
                if (!linesSameExceptFab(first, other, units) && !linesEqualReversed(first, other) &&
                    !linesEqualWithSwap(first, other, units).equal)
                    continue;
                if (!sameText(lines[g].mark, lines[f].mark))
                    lines[g].structure = safeLeft(lines[g].structure.trimmed() + "*MARK*", 15);
                lines[g].qty += lines[f].qty;
                // A merged line stays in the vector without pieces, and the printing loop passes
                // over it. Like bars of 10, 5 and 3 pieces end as 18, 0 and 0.
                lines[f].qty = 0;
            }
        }
    }

    std::string text;
    const auto write = [&text](const std::string& line) { text.append(line).append("\r\n"); };
    int page = pages.pagesBefore;
    int counted = 0;
    for (const BarlineRecord& line : lines) {
        if (line.tagLen <= 0 || line.qty <= 0) continue;
        double weight = lineWeight(line, units, shop);
        if (!collection.imperial()) weight *= kilogramsPerPound;
        // The least weight is tested against the whole number that gets printed, so 99.9 fails a
        // minimum of 100.
        const std::int64_t whole = floorToInt64(weight);
        if (whole < collection.minimumWeight()) continue;

        // Only lines that passed the tests above are counted, so headings come before printed bars
        // 1, 26, 51 and so on.
        if (counted++ % pageLength == 0) {
            ReportLine title(width);
            title.put(2, pages.stamp).put(27, "MILLCUT REPORT - DETAILING");
            if (++page > 1) write("\f");
            title.putAtEnd("PAGE " + std::to_string(page));
            write(title.text());
            const auto writeCentred = [&](const std::string& caption) {
                ReportLine centred(width);
                // A caption of 77 characters or more gives column 0 and is left out, but its line
                // is still written and the page keeps its height.
                const int column = (78 - countOf(caption)) / 2;
                if (column >= 1) centred.put(column, caption);
                write(centred.text());
            };
            writeCentred(pages.rangeCaption);
            if (!isBlank(pages.filterCaption)) {
                writeCentred(pages.filterCaption);
                write("");
            }
            ReportLine headings(width);
            headings.put(3, "QUANTITY").put(15, "    SIZE").put(27, collection.cutLengths() ? "  CUTLEN" : "  TAGLEN");
            headings.put(39, "    MARK").put(49, "TYP");
            if (!collection.combine()) headings.put(55, "RELEASE");
            headings.put(68, collection.imperial() ? "     LBS" : "      KG");
            write(headings.text());
            write("");
            if (pages.twoLineJobs) write("");
        }

        ReportLine row(width);
        row.put(3, rightText(std::to_string(line.qty), 8)).put(15, rightText(line.szGr.trimmed(), 8));
        row.put(27, rightText(lenText(line.tagLen, units, shop), 8));
        // Column 47 directly follows the 8-place mark field, so the star shows beside the mark
        // when bars with different marks were merged.
        if (contains(line.structure.trimmed(), "*MARK*")) row.put(47, "*");
        row.put(39, rightText(line.mark.trimmed(), 8)).put(49, rightText(line.typ.trimmed(), 3));
        if (!collection.combine()) row.put(55, line.structure.trimmed());
        row.put(68, rightText(std::to_string(whole), 8));
        write(row.text());

        if (collection.combine() && lineIsBent(line)) {
            std::string dims;
            for (const Dim dim : allDims) {
                if (line.dim[dim] <= 0) continue;
                std::string shown = trimNulls(lenText(line.dim[dim], units, shop));
                shown = trimNulls(shapeDimText(shown, line.dim, dim, BendCode(line.typ.trimmed()), units, shop));
                shown = appendDimMark(shown, dim, line.holdDims, false);
                // The length is tested before an entry is added, so the text may run past 65
                // characters by one entry before ETC. closes it.
                if (dims.size() > 65) {
                    dims += " ETC.";
                    break;
                }
                dims += std::string(1, letterOf(dim)) + "=" + shown + " ";
            }
            write(dims);
        } else {
            write("");
        }
    }
    return text;
}

} // namespace torvik
