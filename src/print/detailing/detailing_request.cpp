#include "print/detailing/detailing_request.h"

#include "barlist/sort/sort.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/lines/line_weight.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

constexpr double kilogramsPerPound = 0.4536;
constexpr double poundsPerKilogram = 2.2046;
constexpr char grave = '`';

bool isActiveBentLine(BarlineRecord line, const Shop& shop, bool withoutQuantity) {
    if (withoutQuantity && lineTotalPieces(line) == 0) line.qty = 1;
    return lineIsActive(line, shop) && lineIsBent(line);
}

} // namespace

DetailingChoices presetDetailingChoices(Units units, int lineCount, const Shop& shop) {
    const Settings& settings = shop.settings;
    DetailingChoices choices;
    if (settings.detailingLandscape) choices.layout = DetailingLayout::Landscape;
    if (settings.detailingCutSheet) choices.layout = DetailingLayout::CutSheet;
    if (settings.detailing11x17) choices.layout = DetailingLayout::Tabloid;
    if (settings.detailing85x14) choices.layout = DetailingLayout::Legal;
    choices.imperialLengths = units.imperial();
    choices.imperialSizes = units.sizes == SizeMode::Imperial;
    choices.pounds = units.sizes == SizeMode::HardMetric ? false : units.imperial();
    choices.totalsPage = settings.detailingTotalsPage;
    choices.lastLine = lineCount;
    choices.hideWeights = settings.hideWeights;
    choices.bendTypes = settings.alsoPrintBendTypes;
    choices.pieceMarkNames = settings.pieceMarkMode;
    choices.sizesFixed = units.sizes == SizeMode::HardMetric;
    return choices;
}

std::vector<std::string> invalidLineRange(double first, double last, int lineCount) {
    std::vector<std::string> refused;
    const double start = std::round(first);
    if (last < start || start < 1) {
        refused.emplace_back("Invalid Starting Line Number ");
        first = 1; // as the dialog puts it back before it tests the end
    }
    const double end = std::round(last);
    if (first > end || end > lineCount || end < 1) refused.emplace_back("Invalid Ending Line Number ");
    return refused;
}

double DetailingRequest::weightFactor() const {
    if (!convertsLengths()) return 1;
    return units.imperial() ? kilogramsPerPound : poundsPerKilogram;
}

std::vector<BarlineRecord> preparePrintLines(std::span<const BarlineRecord> lines, const DetailingChoices& choices,
                                             Units units, const Shop& shop) {
    const DetailingLayout layout = choices.layout;
    const int last = std::min(choices.lastLine, lastUsedBarLine(lines, units));
    const bool withoutQuantity =
        layout == DetailingLayout::BendingDetails && std::ranges::any_of(lines, [&](const BarlineRecord& line) {
            return lineTotalPieces(line) == 0 && isActiveBentLine(line, shop, true);
        });

    std::vector<BarlineRecord> printed;
    for (int number = std::max(choices.firstLine, 1); number <= last; ++number) {
        BarlineRecord line = lines[static_cast<std::size_t>(number - 1)];
        if (line.req == 0) line.req = 1;
        if (line.times < 1) line.times = 1;
        if (layout != DetailingLayout::LabelList || !shop.settings.labelListXColumn) {
            line.req *= line.times;
            line.times = 1;
        }
        if (layout == DetailingLayout::LabelList) {
            if (!lineIsActive(line, shop) && !lineIsNote(line)) continue;
            const auto next = static_cast<std::size_t>(number);
            if (line.noteOnNextLine && line.comment.blank() && next < lines.size()) line.comment = lines[next].comment;
        }
        if (layout == DetailingLayout::VaryingStraightBars &&
            (!lineIsRebar(line, shop) || lineIsBent(line) || line.varyGroup == 0))
            continue;
        if (layout == DetailingLayout::BendingDetails) {
            if (!isActiveBentLine(line, shop, withoutQuantity)) continue;
            line.qty = 1;
            line.fab = "";
        }
        if (sameText(line.code, "NONE")) line.code = "";
        if (lineIsEmpty(line, units)) {
            line = BarlineRecord{};
            line.code = "C";
        }
        printed.push_back(line);
    }
    if (layout == DetailingLayout::BendingDetails) {
        SortedLines sorted = sortAndAccumulate(printed, shop.sorting.stored, SortMode::BentFirstByMark, units, shop);
        printed = std::move(sorted.lines);
    }
    return printed;
}

bool isPageBreakMarker(const BarlineRecord& line) {
    return trimNulls(line.commentExpanded.raw()) == "`>";
}

NoteMarkers takeNoteMarkers(BarlineRecord& line) {
    NoteMarkers markers;
    markers.pageBreak = isPageBreakMarker(line);
    const std::string expanded = rTrimNulls(line.commentExpanded.raw());
    if (expanded.starts_with("```")) {
        line.commentExpanded = "";
    } else if (expanded.starts_with("``") || rTrimNulls(line.comment.raw()).starts_with("``")) {
        markers.bold = true;
        line.comment = replaceAll(line.comment.raw(), std::string(1, grave), "");
        line.commentExpanded = replaceAll(line.commentExpanded.raw(), std::string(1, grave), "");
    }
    markers.revisions = static_cast<int>(std::ranges::count(line.comment.raw(), '^') +
                                         std::ranges::count(line.commentExpanded.raw(), '^'));
    if (markers.revisions > 0) removeCaretMarks(line);
    return markers;
}

} // namespace torvik
