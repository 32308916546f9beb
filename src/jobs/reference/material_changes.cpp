/*
 * Merges two edited versions of a materials table that began from the same `loaded` one. Each
 * table is indexed by the names of its materials, so that a line is recognised after others were
 * inserted or deleted above it. One side gives the order and its lines are walked first, merged
 * with their counterparts; then lines that the other side alone added or changed are put in.
 */
#include "jobs/reference/material_changes.h"

#include "core/error.h"
#include "core/records/record_rules.h"
#include "jobs/reference/material_columns.h"
#include "jobs/reference/material_merge.h"
#include "jobs/reference/three_way_merge.h"

#include <algorithm>
#include <map>

namespace torvik {
namespace {

using Lines = std::vector<MaterialRecord>;

/// A table whose lines can be found by name. Namesakes are told apart by their order; an empty line has no name.
struct NamedMaterials {
    explicit NamedMaterials(const Lines& table) : lines(table) {
        std::map<std::string, int> namesakes;
        for (const MaterialRecord& line : lines) {
            std::string name;
            if (!materialLineIsEmpty(line)) {
                for (int field = material_field::category; field <= material_field::shortName; ++field)
                    name += materialCellText(line, field) + "\n";
                // Two lines with category M, no size mode and short name S4 become "M\n\nS4\n1"
                // and "M\n\nS4\n2".
                name += std::to_string(++namesakes[name]);
                byName[name] = &line;
            }
            names.push_back(name);
        }
    }

    const MaterialRecord* find(const std::string& name) const {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }

    bool holds(const std::string& name, const MaterialRecord& line) const {
        const MaterialRecord* own = find(name);
        return own && materialsEqual(*own, line);
    }

    // `lines` refers to the caller's table and `byName` points into it, so that table must outlive
    // this object and not change meanwhile.
    const Lines& lines;
    std::vector<std::string> names;
    std::map<std::string, const MaterialRecord*> byName;
};

void placeMaterial(Lines& table, std::size_t index, const MaterialRecord& line) {
    if (materialLineIsEmpty(table.at(index))) {
        table[index] = line;
        return;
    }
    if (!hasRoomForMaterial(table))
        throw Error("Material File", "there is no room for the lines added here and on another computer");
    // One line goes off the end for the one inserted, so the table keeps its length.
    table.pop_back();
    table.insert(table.begin() + static_cast<std::ptrdiff_t>(index), line);
}

} // namespace

Lines materialsToStore(const Lines& loaded, const Lines& ours, const Lines& onFile) {
    // Nobody else has saved since, so ours can be stored whole.
    if (std::ranges::equal(loaded, onFile, materialsEqual)) return ours;
    const NamedMaterials before(loaded);
    const NamedMaterials here(ours);
    const NamedMaterials there(onFile);
    // The order is that of the side which moved lines; ours when both did.
    const bool movedHere = here.names != before.names;
    const NamedMaterials& order = movedHere ? here : there;
    const NamedMaterials& other = movedHere ? there : here;

    Lines table;
    for (std::size_t i = 0; i < order.lines.size(); ++i) {
        const std::string& name = order.names[i];
        const MaterialRecord* old = before.find(name);
        // An empty line has no entry in `byName`, so it fails both lookups and is kept where it
        // stands. A material that both sides added under one name is taken from ours.
        if (other.find(name))
            table.push_back(old ? entryToStore(*old, *here.find(name), *there.find(name), materialsEqual)
                                : *here.find(name));
        else if (!before.holds(name, order.lines[i])) // A deletion gives way to a change.
            table.push_back(order.lines[i]);
    }
    // Dropped deletions have left the table short; empty lines fill it up at the end, which also
    // makes every index used below valid.
    table.resize(std::max(ours.size(), onFile.size()));

    for (std::size_t i = 0; i < other.lines.size(); ++i) {
        const std::string& name = other.names[i];
        // A line that is unchanged since `before` but absent from `order` was deleted there and
        // stays out.
        if (!name.empty() && !order.find(name) && !before.holds(name, other.lines[i]))
            placeMaterial(table, i, other.lines[i]);
    }
    return table;
}

} // namespace torvik
