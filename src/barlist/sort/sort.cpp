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
#include "core/records/fetch_ahead.h"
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

[[noreturn]] void refuseToFold(const BarlineRecord& line) {
    throw Error(fmt::format("Line {}", line.line), "its total quantity is too large to sort");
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

/// `lines` are ones that the sort keeps, in the order for merging.
LineOrder sortOnce(const LineOrder& merging, bool allMarksNumeric, const SortRun& run) {
    LineOrder lines = orderAsChosen(accumulateLines(merging, run), allMarksNumeric, run);
    if (run.options.varyGroupSort && !run.options.sortByLengthWithinSize) gatherVaryGroups(lines);
    if (run.options.sortEpFirst)
        std::stable_partition(lines.begin(), lines.end(), [](const BarlineRecord* line) { return !line->ep.blank(); });
    if (run.shop.settings.customerStyle101)
        std::stable_partition(lines.begin(), lines.end(),
                              [](const BarlineRecord* line) { return !isEpoxyCode(line->ep); });
    return lines;
}

/// The lines that `order` points to, copied in that order into `into`, which is emptied first.
void copyInOrder(const LineOrder& order, std::vector<BarlineRecord>& into) {
    into.clear();
    into.reserve(order.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (at + recordsAhead < order.size()) fetchAhead(*order[at + recordsAhead]);
        into.push_back(*order[at]);
    }
}

LineOrder addressesOf(std::vector<BarlineRecord>& lines) {
    LineOrder order;
    order.reserve(lines.size());
    for (BarlineRecord& line : lines) order.push_back(&line);
    return order;
}

/// What one walk through the lines of a pass finds.
struct KeptLines {
    std::vector<std::uint32_t> places; ///< in the pass's lines, each that the sort keeps
    std::vector<SortKey> mergingKeys;  ///< of those lines
    bool allMarksNumeric = true;
    std::optional<std::string> notOnFile;
};

/// Looks at each line once, so that a long list is read from memory only once. A size/grade that is not on file
/// prevails over a quantity that is too large, wherever they stand.
KeptLines keptLines(std::span<const BarlineRecord> lines, bool checkSizes, const SortRun& run) {
    const Shop& shop = run.shop;
    checkSizes = checkSizes && !shop.settings.pieceMarkMode;
    KeptLines kept;
    kept.places.reserve(lines.size());
    kept.mergingKeys.reserve(lines.size());
    const BarlineRecord* tooLarge = nullptr;
    for (std::uint32_t place = 0; place < lines.size(); ++place) {
        const BarlineRecord& line = lines[place];
        if (checkSizes && !line.szGr.blank() && !isSizeGradeKnown(line.szGr, run.units, shop)) {
            kept.notOnFile = line.szGr.trimmed();
            return kept;
        }
        kept.allMarksNumeric = kept.allMarksNumeric && markIsBlankOrNumber(line);
        if (run.mode != SortMode::LengthOnly && !lineIsActive(line, shop)) continue;
        if (run.mode != SortMode::Callout && !tooLarge && !fitsInt32(lineTotalPieces(line))) tooLarge = &line;
        kept.places.push_back(place);
        kept.mergingKeys.push_back(mergingKey(line, static_cast<int>(kept.places.size()), run));
    }
    if (tooLarge) refuseToFold(*tooLarge);
    return kept;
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
    const SortRun run{optionsOfMode(options, mode, shop), mode, apart, units, shop};
    // A long list does not stay in the cache, so each step walks the lines in the order in which they lie: they are
    // copied in the order for merging, and then in the order chosen.
    std::vector<BarlineRecord> sorted;
    std::vector<BarlineRecord> forMerging;

    // One customer's lists are sorted over again, which also merges lines that were not neighbours the first time.
    const int passes = shop.settings.customerStyle101 ? 5 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const std::span<const BarlineRecord> before = pass == 0 ? lines : std::span<const BarlineRecord>(sorted);
        KeptLines kept = keptLines(before, pass == 0, run);
        if (kept.notOnFile) return {{}, std::move(kept.notOnFile)};

        forMerging.clear();
        forMerging.reserve(kept.places.size());
        const std::vector<std::uint32_t> order = shellOrder(kept.mergingKeys);
        for (std::size_t at = 0; at < order.size(); ++at) {
            if (at + recordsAhead < order.size()) fetchAhead(before[kept.places[order[at + recordsAhead]]]);
            const BarlineRecord& line = before[kept.places[order[at]]];
            forMerging.push_back(mode == SortMode::Callout ? line : withTotalPieces(line));
        }
        copyInOrder(sortOnce(addressesOf(forMerging), kept.allMarksNumeric, run), sorted);
    }
    if (sorted.empty()) sorted.emplace_back();
    return {std::move(sorted)};
}

void tellMaterialNotOnFile(std::string_view sizeGrade, Prompter& prompter) {
    prompter.tell({"Material Not On File: " + std::string(sizeGrade),
                   "Must Cancel Sorting; Please Add Item To Your Materials File"});
}

bool sortAndAccumulate(std::vector<BarlineRecord>& lines, SortMode mode, Units units, const Shop& shop,
                       Prompter& prompter, MultipliersApart apart) {
    if (shop.sorting.doNotSort) return false;
    SortedLines sorted = sortAndAccumulate(lines, shop.sorting.chosen, mode, units, shop, apart);
    if (sorted.notOnFile) {
        tellMaterialNotOnFile(*sorted.notOnFile, prompter);
        return false;
    }
    lines = std::move(sorted.lines);
    return true;
}

} // namespace torvik
