/*
 * Regroups estimate lines in place so that lines with the same key lie together, and adds up
 * totals per group. Both grouping functions cut the list into unbroken runs, and gatherRuns then
 * joins runs with equal keys in order of first appearance. The totals work on a copy, because
 * grouping moves lines and blanks some of their fields.
 */
#include "barlist/totals/estimate_groups.h"

#include "core/records/barline_record.h"

#include <algorithm>
#include <unordered_map>

namespace torvik {
namespace {

/// The unbroken runs of a list that is not empty.
template <class StartsRun>
std::vector<LineGroup> runsOf(std::span<const BarlineRecord> lines, StartsRun startsRun) {
    // The first run starts with its line already counted, so the list must not be empty. Later
    // runs start at 0 and are counted up in the same step: F values A, A, B give {0, 2} and {2,
    // 1}.
    std::vector<LineGroup> runs{{0, 1}};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (startsRun(lines[i], lines[i - 1])) runs.push_back({i, 0});
        ++runs.back().count;
    }
    return runs;
}

/// Moves each run behind the earlier ones whose first line has the same key, and returns the groups so formed.
template <class KeyOf, class OnJoin>
std::vector<LineGroup> gatherRuns(std::span<BarlineRecord> lines, const std::vector<LineGroup>& runs, KeyOf keyOf,
                                  OnJoin onJoin) {
    std::vector<std::vector<LineGroup>> runsByGroup;
    std::unordered_map<std::string, std::size_t> groupOfKey;
    for (const LineGroup& run : runs) {
        // The key is read before onJoin may blank the fields it is built from.
        const auto [entry, isNew] = groupOfKey.try_emplace(keyOf(lines[run.start]), runsByGroup.size());
        if (isNew)
            runsByGroup.emplace_back();
        else
            onJoin(lines[run.start]);
        runsByGroup[entry->second].push_back(run);
    }

    // Taken after onJoin, so its changes are carried along. Copying within `lines` would overwrite
    // runs still to be placed: with A, B, A, the second A lands where B stood.
    const std::vector<BarlineRecord> before(lines.begin(), lines.end());
    std::vector<LineGroup> groups;
    std::size_t filled = 0;
    for (const std::vector<LineGroup>& group : runsByGroup) {
        const std::size_t start = filled;
        for (const LineGroup& run : group) {
            std::ranges::copy(std::span(before).subspan(run.start, run.count), lines.subspan(filled).begin());
            filled += run.count;
        }
        groups.push_back({start, filled - start});
    }
    return groups;
}

bool startsStructure(const BarlineRecord& line, const BarlineRecord& above) {
    // A line without a structure, or a heading, continues the run above it. A name repeated after
    // such a blank line does start a run, which gatherRuns joins to the earlier one.
    if (line.structure.blank() || isStructureHeading(line)) return false;
    return !sameText(line.structure, above.structure) || !sameText(line.adde, above.adde);
}

} // namespace

std::vector<LineGroup> estimateGroupRanges(std::span<BarlineRecord> lines) {
    if (lines.empty()) return {};
    const std::vector<LineGroup> runs = runsOf(lines, startsStructure);
    if (runs.size() == 1 && lines.front().structure.blank()) return {};
    // The line break keeps the two parts of the key apart, so "AB" with "C" does not match "A"
    // with "BC".
    return gatherRuns(
        lines, runs, [](const BarlineRecord& line) { return trimUpper(line.structure) + '\n' + trimUpper(line.adde); },
        [](BarlineRecord& line) {
            line.structure = "";
            line.adde = "";
        });
}

std::vector<LineGroup> estimateLineGroups(std::span<BarlineRecord> lines) {
    if (lines.empty()) return {};
    // This changes the caller's lines, and puts blank ones in one group with those that were typed
    // as "ZZ".
    for (BarlineRecord& line : lines) {
        if (line.fab.blank()) line.fab = "ZZ";
    }
    const auto differ = [](const BarlineRecord& line, const BarlineRecord& above) {
        return !sameText(line.fab, above.fab);
    };
    return gatherRuns(
        lines, runsOf(lines, differ), [](const BarlineRecord& line) { return trimUpper(line.fab); },
        [](const BarlineRecord&) {});
}

EstimateTotals totalsByGroup(std::span<const BarlineRecord> lines, Units units, const Shop& shop,
                             TotalsOptions options) {
    options.countLabour = true;
    std::vector<BarlineRecord> grouped(lines.begin(), lines.end());
    const std::vector<LineGroup> groups = estimateGroupRanges(grouped);
    // Without groups the whole list counts as base, and the three group counters stay 0.
    if (groups.empty()) return {.base = totalBarList(lines, units, shop, options)};

    EstimateTotals result;
    for (const LineGroup& group : groups) {
        const auto groupLines = std::span(grouped).subspan(group.start, group.count);
        const BarlistTotals totals = totalBarList(groupLines, units, shop, options);
        const std::string code = trimUpper(groupLines.front().adde);
        // Adds stay out of the base, while deducts count in the base and again on their own. Code
        // "a1" goes to adds only, "D" to base and deducts, and a blank one to base only.
        if (code.starts_with('A')) {
            ++result.addGroups;
            result.adds.addTotals(totals);
            continue;
        }
        result.base.addTotals(totals);
        if (code.starts_with('D')) {
            ++result.deductGroups;
            result.deducts.addTotals(totals);
        } else {
            ++result.plainGroups;
        }
    }
    return result;
}

} // namespace torvik
