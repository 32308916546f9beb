#include "barlist/sort/sort.h"

#include "barlist/sort/accumulation.h"
#include "barlist/sort/line_order.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <algorithm>
#include <fmt/core.h>
#include <unordered_map>

namespace torvik {
namespace {

/// The options that a mode overrules; it turns the other arrangements and the grouping of epoxy bars off.
struct ModeOptions {
    SortMode mode;
    bool allBentFirst;
    bool byMark;
    bool byLengthWithinSize;
};

constexpr ModeOptions modeOptions[] = {
    {SortMode::LengthWithinSize, false, false, true},
    {SortMode::Callout, true, true, false},
    {SortMode::LengthOnly, false, false, false},
    {SortMode::BentFirstByMark, true, true, false},
};

SortOptions optionsOfMode(SortOptions options, SortMode mode, const Shop& shop) {
    if (mode == SortMode::BentFirstByMark && shop.settings.customerStyle101) {
        SortOptions stored = shop.sorting.stored;
        stored.sortMeshAccFirst |= options.sortMeshAccFirst;
        return stored;
    }
    options = withDotSortRules(options);
    const auto* overruled = std::ranges::find(modeOptions, mode, &ModeOptions::mode);
    if (overruled == std::end(modeOptions)) return options;
    options.sortAllBentFirst = overruled->allBentFirst;
    options.sortByMark = overruled->byMark;
    options.sortByLengthWithinSize = overruled->byLengthWithinSize;
    options.sortAllStrFirst = options.sortBySizeStrFirst = options.sortEpFirst = false;
    return options;
}

bool markIsBlankOrNumber(const BarlineRecord& line) {
    const std::string_view mark = trimmedView(line.mark);
    const auto digits = std::ranges::count_if(mark, isDigit);
    return digits == std::ssize(mark) || (digits > 0 && digits + 1 == std::ssize(mark) && contains(mark, '.'));
}

void foldMultipliers(BarlineRecord& line) {
    const double pieces = lineTotalPieces(line);
    if (!fitsInt32(pieces)) throw Error(fmt::format("Line {}", line.line), "its total quantity is too large to sort");
    line = withTotalPieces(line);
}

/// Within each run of one size and bentness, brings every vary group together where its first line stands.
void gatherVaryGroups(LineOrder& lines) {
    for (auto begin = lines.begin(); begin != lines.end();) {
        const BarlineRecord& first = **begin;
        const auto end = std::find_if(begin, lines.end(), [&](const BarlineRecord* line) {
            return !sameText(line->szGr, first.szGr) || lineIsBent(*line) != lineIsBent(first);
        });
        std::vector<LineOrder> groups;
        std::unordered_map<std::int32_t, std::size_t> placeOfGroup;
        for (BarlineRecord* line : std::span(begin, end)) {
            const auto [place, isNew] = placeOfGroup.try_emplace(line->varyGroup, groups.size());
            if (isNew) groups.emplace_back();
            groups[place->second].push_back(line);
        }
        for (const LineOrder& group : groups) begin = std::ranges::copy(group, begin).out;
    }
}

/// `lines` are ones that the sort keeps.
LineOrder sortOnce(LineOrder lines, bool allMarksNumeric, const SortRun& run) {
    lines = orderAsChosen(accumulateLines(orderForMerging(lines, run), run), allMarksNumeric, run);
    if (run.options.varyGroupSort && !run.options.sortByLengthWithinSize) gatherVaryGroups(lines);
    if (run.options.sortEpFirst)
        std::stable_partition(lines.begin(), lines.end(), [](const BarlineRecord* line) { return !line->ep.blank(); });
    if (run.shop.settings.customerStyle101)
        std::stable_partition(lines.begin(), lines.end(),
                              [](const BarlineRecord* line) { return !isEpoxyCode(line->ep); });
    return lines;
}

/// Leaves `lines` holding just those of `order`, in that order, without a second copy of the list.
void rearrange(std::vector<BarlineRecord>& lines, const LineOrder& order) {
    constexpr std::size_t dropped = SIZE_MAX;
    std::vector<std::size_t> destination(lines.size(), dropped);
    for (std::size_t place = 0; place < order.size(); ++place) destination[order[place] - lines.data()] = place;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        for (std::size_t to = destination[at]; to != at && to != dropped; to = destination[at]) {
            std::swap(lines[at], lines[to]);
            std::swap(destination[at], destination[to]);
        }
    }
    lines.resize(order.size());
}

/// The first size/grade that stops a sort.
std::optional<std::string> sizeNotOnFile(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    if (shop.settings.pieceMarkMode) return std::nullopt;
    for (const BarlineRecord& line : lines) {
        if (!line.szGr.blank() && !isSizeGradeKnown(line.szGr, units, shop)) return line.szGr.trimmed();
    }
    return std::nullopt;
}

} // namespace

SortOptions withDotSortRules(SortOptions options) {
    if (!options.dotSort) return options;
    options.sortByMark = true;
    options.varyGroupSort = options.sortMarkedFirst = options.sortByCutLength = false;
    return options;
}

SortedLines sortAndAccumulate(std::span<const BarlineRecord> lines, const SortOptions& options, SortMode mode,
                              Units units, const Shop& shop, MultipliersApart apart) {
    if (auto missing = sizeNotOnFile(lines, units, shop)) return {{}, std::move(missing)};
    const SortRun run{optionsOfMode(options, mode, shop), mode, apart, units, shop};
    std::vector<BarlineRecord> sorted(lines.begin(), lines.end());
    LineOrder order;
    order.reserve(sorted.size());
    for (BarlineRecord& line : sorted) order.push_back(&line);

    // One customer's lists are sorted over again, which also merges lines that were not neighbours the first time.
    const int passes = shop.settings.customerStyle101 ? 5 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        LineOrder kept;
        bool allMarksNumeric = true;
        for (BarlineRecord* line : order) {
            allMarksNumeric = allMarksNumeric && markIsBlankOrNumber(*line);
            if (mode != SortMode::LengthOnly && !lineIsActive(*line, shop)) continue;
            if (mode != SortMode::Callout) foldMultipliers(*line);
            kept.push_back(line);
        }
        order = sortOnce(std::move(kept), allMarksNumeric, run);
    }
    rearrange(sorted, order);
    if (sorted.empty()) sorted.emplace_back();
    return {std::move(sorted)};
}

bool sortAndAccumulate(std::vector<BarlineRecord>& lines, SortMode mode, Units units, const Shop& shop,
                       Prompter& prompter, MultipliersApart apart) {
    if (shop.sorting.doNotSort) return false;
    SortedLines sorted = sortAndAccumulate(lines, shop.sorting.chosen, mode, units, shop, apart);
    if (sorted.notOnFile) {
        prompter.tell({"Material Not On File: " + *sorted.notOnFile,
                       "Must Cancel Sorting; Please Add Item To Your Materials File"});
        return false;
    }
    lines = std::move(sorted.lines);
    return true;
}

} // namespace torvik
