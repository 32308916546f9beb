/*
 * Gives runs of bar lines a shared varyGroup number, checks that each run is unbroken and words
 * its heading. The number 0 means no group, and nothing but equal numbers ties lines together. A
 * group therefore opens wherever a nonzero number differs from the line before.
 */
#include "core/lines/vary_groups.h"

#include "core/numbers/rounding.h"

#include <algorithm>
#include <random>
#include <unordered_set>

namespace torvik {

// Draws again until the number is free, so the list must leave at least one number in the range
// unused.
std::int32_t newVaryGroup(std::span<const BarlineRecord> lines) {
    std::random_device source;
    std::uniform_int_distribution<std::int32_t> draw(1, 1'000'000);
    std::int32_t group = draw(source);
    while (std::ranges::find(lines, group, &BarlineRecord::varyGroup) != lines.end()) group = draw(source);
    return group;
}

void setVaryGroup(std::span<BarlineRecord> lines, LineNo firstLine, LineNo lastLine, bool clear) {
    const std::int32_t group = clear ? 0 : newVaryGroup(lines);
    // Limits the range to the list; a first line beyond the last changes nothing.
    for (LineNo line = std::max(firstLine, 1); line <= std::min(lastLine, countOf(lines)); ++line) {
        lines[line - 1].varyGroup = group;
    }
}

bool anyVaryGroup(std::span<const BarlineRecord> lines) {
    return std::ranges::any_of(lines, [](const BarlineRecord& line) { return line.varyGroup != 0; });
}

bool varyGroupsContiguous(std::span<const BarlineRecord> lines) {
    std::unordered_set<std::int32_t> opened;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // A number that opens a second time has been interrupted: 5 5 0 5 fails at the last line.
        if (isFirstOfVaryGroup(lines, index) && !opened.insert(lines[index].varyGroup).second) return false;
    }
    return true;
}

bool isFirstOfVaryGroup(std::span<const BarlineRecord> lines, std::size_t index) {
    const std::int32_t group = lines[index].varyGroup;
    return group != 0 && (index == 0 || lines[index - 1].varyGroup != group);
}

std::string varyGroupText(std::span<const BarlineRecord> lines, std::size_t index) {
    const BarlineRecord& first = lines[index];
    if (first.mark.blank()) return "VARY GROUP FOLLOWS";
    // The run also ends where the size/grade changes, even within the group. The first line
    // matches itself, so there is always a line before `end`.
    const auto end = std::ranges::find_if(lines.subspan(index), [&](const BarlineRecord& line) {
        return line.varyGroup != first.varyGroup || !sameText(line.szGr, first.szGr);
    });
    return "VARY GROUP " + first.mark.trimmed() + " TO " + std::prev(end)->mark.trimmed();
}

} // namespace torvik
