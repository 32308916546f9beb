/*
 * Merges imported material lines into a table of fixed size and counts those that find no room.
 * mergeMaterials looks up each named line in the table as merged so far, then overwrites the
 * match, inserts beside it, skips the line or treats it as new. Both ways of inserting end in
 * insertAt, which drops the last line to keep the size and so checks for room first.
 */
#include "jobs/reference/material_merge.h"

#include "core/sizes/bar_size.h"
#include "jobs/reference/material_columns.h"

#include <algorithm>

namespace torvik {
namespace {

using Place = std::vector<MaterialRecord>::iterator;

bool sameKind(const MaterialRecord& a, const MaterialRecord& b) {
    return sameText(a.category, b.category) && sameText(a.ish, b.ish);
}

// Blank short names never match, or two unused lines of one category and size mode would count as
// the same material.
bool sameMaterial(const MaterialRecord& a, const MaterialRecord& b) {
    return sameText(a.mat6, b.mat6) && !a.mat6.blank() && sameKind(a, b);
}

/// Before the first line of the run that is no smaller, or else behind the run.
Place placeInRun(const MaterialRecord& line, Place firstOfKind, Place end) {
    // In a run of sizes 3, 5 and 8, a 6 goes before the 8, and another 5 before the 5 already
    // there.
    const int size = barSizeNumber(line.mat6);
    const auto place = std::find_if(firstOfKind, end, [&](const MaterialRecord& other) {
        return !sameKind(other, line) || barSizeNumber(other.mat6) >= size;
    });
    return place == end ? firstOfKind : place;
}

void insertAt(MergedMaterials& merged, Place place, const MaterialRecord& line) {
    if (!hasRoomForMaterial(merged.table)) {
        ++merged.withoutRoom;
        return;
    }
    // The insertion can move the storage, so iterators taken earlier must not be used after it.
    // The line popped is one of the two empty ones just checked.
    merged.table.insert(place, line);
    merged.table.pop_back();
}

void addNewLine(MergedMaterials& merged, const MaterialRecord& line, const NewMaterialDecision& accepts) {
    std::vector<MaterialRecord>& table = merged.table;
    const auto first = std::ranges::find_if(table, [&](const MaterialRecord& other) { return sameKind(other, line); });
    const bool joinsItsKind = first != table.end();
    // The user is not asked about a line that cannot go in.
    if (hasRoomForMaterial(table) && !accepts(line, joinsItsKind)) return;
    insertAt(merged, joinsItsKind ? placeInRun(line, first, table.end()) : table.begin(), line);
}

} // namespace

bool hasRoomForMaterial(std::span<const MaterialRecord> table) {
    return table.size() >= 2 && std::ranges::all_of(table.last(2), materialLineIsEmpty);
}

// The pointers lead into `table`, which must stay alive and unchanged while they are used.
std::vector<const MaterialRecord*> duplicateMaterials(std::span<const MaterialRecord> table,
                                                      std::span<const MaterialRecord> imported) {
    std::vector<const MaterialRecord*> duplicates;
    for (const MaterialRecord& line : imported) {
        if (line.mat6.blank()) continue;
        for (const MaterialRecord& own : table)
            if (sameMaterial(own, line)) duplicates.push_back(&own);
    }
    return duplicates;
}

MergedMaterials mergeMaterials(std::vector<MaterialRecord> table, std::span<const MaterialRecord> imported,
                               MaterialDuplicates duplicates, const NewMaterialDecision& accepts) {
    MergedMaterials merged{std::move(table)};
    for (const MaterialRecord& line : imported) {
        if (line.mat6.blank()) continue;
        // Lines added earlier in this call are searched too, so a material that stands twice in
        // the import can meet its own first copy.
        const auto own =
            std::ranges::find_if(merged.table, [&](const MaterialRecord& other) { return sameMaterial(other, line); });
        if (own == merged.table.end() || duplicates == MaterialDuplicates::TreatAsNew)
            addNewLine(merged, line, accepts);
        else if (duplicates == MaterialDuplicates::TakeImported)
            *own = line;
        else if (duplicates == MaterialDuplicates::KeepBoth)
            insertAt(merged, own + 1, line);
    }
    return merged;
}

} // namespace torvik
