#include "print/barlist/work_lines.h"

#include "bends/catalogue/bend_types.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
#include "core/records/release_record.h"
#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

/// A function line's bars stand in the lines that it made, and must not be cut or weighed a second time.
BarlineRecord noteOf(const BarlineRecord& functionLine) {
    BarlineRecord note;
    note.comment = functionLine.comment;
    return note;
}

void keepCoating(std::vector<BarlineRecord>& lines, CoatingChoice coating, const ReleaseRecord& release) {
    if (coating == CoatingChoice::AllBars) return;
    std::erase_if(lines, [&](const BarlineRecord& line) {
        const bool epoxy = isEpoxyCode(line.ep) || isEpoxyCode(release.matCode);
        return epoxy != (coating == CoatingChoice::Epoxy);
    });
}

/// The bend schedule passes over a line without a bend type, so a run of one mark shows its last line only.
void clearRepeatedBendTypes(std::vector<BarlineRecord>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].mark.blank() && sameText(lines[i].mark, lines[i - 1].mark)) lines[i - 1].typ = "";
}

} // namespace

bool isPrintableLine(const BarlineRecord& line, const Shop& shop) {
    return lineIsAcc(line) || lineIsActive(line, shop);
}

std::vector<BarlineRecord> printableLines(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    const bool everyLine = shop.settings.customerStyle101 && units.mode == ProgramMode::Detailing;
    std::vector<BarlineRecord> printable;
    printable.reserve(lines.size());
    for (const BarlineRecord& line : lines) {
        if (!everyLine && !isPrintableLine(line, shop)) continue;
        // A function line without a note would be a row of nothing.
        if (lineHasFcnCode(line) && line.comment.blank()) continue;
        printable.push_back(lineHasFcnCode(line) ? noteOf(line) : withTotalPieces(line));
    }
    return printable;
}

void putNonRebarFirst(std::vector<BarlineRecord>& lines, const Shop& shop) {
    const int style = shop.settings.barListStyle;
    if (shop.settings.barListNonRebarFirst && (style == 2 || style == 5))
        std::stable_partition(lines.begin(), lines.end(),
                              [&](const BarlineRecord& line) { return !lineIsRebar(line, shop); });
}

void applyPrintoutChoices(std::vector<BarlineRecord>& lines, const PrintoutChoices& choices,
                          const ReleaseRecord& release, const Shop& shop) {
    if (shop.settings.cutLengthPrintout && choices.cutLengths) {
        for (BarlineRecord& line : lines)
            if (line.cutLen > 0) line.tagLen = line.cutLen;
    }
    if (shop.settings.customerStyle101) keepCoating(lines, choices.coating, release);
    if (choices.kind == BarlistKind::BendSchedule) clearRepeatedBendTypes(lines);
}

bool hasNonStandardBendTypes(std::span<const BarlineRecord> lines, const Shop& shop) {
    return std::ranges::any_of(
        lines, [&](const BarlineRecord& line) { return lineIsBent(line) && !isKnownBendType(line.typ, shop); });
}

} // namespace torvik
