/*
 * Writes callout rows that each hold one running text instead of table cells: a row per bar line,
 * a single row for a varying group, or condensed entries packed several to a row. writeCalloutRows
 * picks one of the three writers, for formats 6, 9 and 8, and hands it the CalloutFile to fill. In
 * the first two, a "{{{" tag after the text carries the source line number, which readCalloutTable
 * takes out again.
 */
#include "cad/callout/callout_line_rows.h"

#include "cad/callout/callout_cells.h"
#include "cad/callout/callout_text.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>
#include <array>

namespace torvik {
namespace {

const std::string fifty(50, ' ');

// A blank stands where a minus sign would, so 12 gives " 12" and -3 gives "-3".
std::string str(std::int64_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string condensedEntry(const BarlineRecord& line, double pieces, const CalloutCells& cells) {
    const CadSettings& cad = cells.cad();
    std::string entry = std::to_string(roundHalfEven(pieces)) + "x ";
    // Trimming first sets the dash against the x: 12 pieces give "12x-" instead of "12x ".
    if (cad.calloutQuantityDash) entry = rTrimNulls(entry) + "-";
    // Only an unbent line without a mark shows its length; a bent one goes by its mark even if
    // that is blank.
    const bool marked = lineIsBent(line) || !isBlank(line.mark.raw());
    if (marked) {
        entry +=
            std::string(cad.calloutMarkPrefixAll || cad.calloutMarkPrefix ? "MK" : "") + trimNulls(line.mark.raw());
    } else {
        entry += trimNulls(lenText(line.tagLen, cells.source().units, cells.shop()));
    }
    return entry;
}

} // namespace

void writeDetailingRows(CalloutFile& file, std::vector<CalloutWorkLine>& work, const CalloutCells& cells) {
    const CalloutChoices& choices = cells.choices();
    if (!isBlank(choices.heading)) {
        file.title = trimNulls(choices.heading) + fifty;
        file.blankCells = fifty;
    }
    for (CalloutWorkLine& item : work) {
        const std::string tag = "{{{" + str(item.source);
        std::string text;
        if (lineIsAcc(item.line)) {
            const std::string accessory = cells.accessoryText(item.line, false);
            const std::size_t width = countOf(accessory) < 51 ? 50 : accessory.size() + 9;
            text = fitWidth(accessory + tag, static_cast<std::int64_t>(width));
        } else {
            text = cells.lineText(item.line, item.source);
        }
        file.rows.push_back({rTrimNulls(text) + fifty + tag, 0});
        if (item.line.callNo > 0) file.rows.back().callNo = item.line.callNo;
    }
}

void writeVaryGroupRow(CalloutFile& file, std::vector<CalloutWorkLine>& work, const CalloutCells& cells) {
    // With a single line, first and last would be the same record, so the group gets no row.
    if (work.size() < 2) return;
    CalloutWorkLine& first = work.front();
    CalloutWorkLine& last = work.back();
    // These writes land in the caller's work list and remain there after the call.
    first.line.req = 1;
    last.line.req = 1;
    const std::string prefix = trimNulls(cells.choices().heading) + " " + cells.lineText(first.line, first.source);
    const std::string text = trimNulls(prefix) + " thru " + trimNulls(cells.lineText(last.line, last.source)) + fifty +
                             "{{{" + str(last.source);
    file.rows.push_back({text, first.line.callNo > 0 ? first.line.callNo : 0});
    // The last line's call counts too, where the two differ.
    if (last.line.callNo > 0 && last.line.callNo != first.line.callNo && first.line.callNo <= 0) {
        // Calls 0 and 7 give the row 7, while 5 and 7 leave it at 5.
        file.rows.back().callNo = last.line.callNo;
    }
}

void writeCondensedRows(CalloutFile& file, std::vector<CalloutWorkLine>& work, bool spliceNote,
                        const CalloutCells& cells) {
    const Units units = cells.source().units;
    if (spliceNote) file.rows.push_back({escapeCommas("End splice has been grouped, Adjust Laps as needed"), 0});
    // Without an FH line this is work.end(): the first part then takes every line and the second
    // is skipped.
    const auto secondPart = std::ranges::find_if(
        work, [](const CalloutWorkLine& w) { return contains(upperCase(w.line.structure.raw()), "FH"); });
    const std::array parts{std::pair{work.begin(), secondPart}, std::pair{secondPart, work.end()}};
    int callNo = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const auto [from, to] = parts[p];
        if (p == 1 && from == work.end()) continue;
        file.rows.push_back({std::string(51, ' '), 0});
        // When the very first line names FH, the first part is empty but has already written its
        // blank row.
        if (from == to) continue;
        const BarlineRecord& head = from->line;
        // Escaped like any cell, so that a note such as ",Lap" reaches the reader whole.
        file.rows.push_back({escapeCommas(calloutSizeText(trimNulls(head.szGr.raw()), units, cells.shop()) + " " +
                                          trimNulls(cells.choices().heading) + " " + trimNulls(head.comment.raw())) +
                                 fifty,
                             0});
        std::vector<std::string> entries;
        for (auto it = from; it != to; ++it) {
            const BarlineRecord& line = it->line;
            // The first positive call number wins, across both parts.
            if (line.callNo > 0 && callNo == 0) callNo = line.callNo;
            const double pieces = lineTotalPieces(line);
            if (pieces > 0) entries.push_back(condensedEntry(line, pieces, cells));
            // Tested for lines without pieces too, so that a last line with none still writes out
            // the entries gathered before it. Six entries give a row of four and a row of two.
            if (std::next(it) == to || entries.size() > 3) {
                if (!entries.empty()) {
                    // The joining commas are escaped as well, which keeps the row a single cell.
                    file.rows.push_back({escapeCommas(rTrimNulls(join(entries, ", "))) + "  " + fifty, 0});
                }
                entries.clear();
            }
        }
    }
    if (!file.rows.empty()) file.rows.front().callNo = callNo;
}

} // namespace torvik
