#pragma once

#include "core/records/material_record.h"

#include <functional>
#include <span>
#include <vector>

namespace torvik {

/// Whether a line can be inserted. The table keeps its size and its last line empty, and no line may fall off the end.
bool hasRoomForMaterial(std::span<const MaterialRecord> table);

/// For each pair of an imported line and a table line with one category, size mode and short name: the table line.
std::vector<const MaterialRecord*> duplicateMaterials(std::span<const MaterialRecord> table,
                                                      std::span<const MaterialRecord> imported);

/// What becomes of an imported line that the table has already. The numbers are those that the user chooses by.
enum class MaterialDuplicates : std::uint8_t { TreatAsNew = 0, KeepOwn = 1, TakeImported = 2, KeepBoth = 3 };

struct MergedMaterials {
    std::vector<MaterialRecord> table;
    int withoutRoom = 0; ///< Lines left out because the table was full.
};

/// Whether a new line is to be added; `joinsItsKind` is false when the table has no line of its category and size mode.
using NewMaterialDecision = std::function<bool(const MaterialRecord& line, bool joinsItsKind)>;

/// A new line goes among those of its category and size mode in the order of size, or to the top when there are none.
MergedMaterials mergeMaterials(std::vector<MaterialRecord> table, std::span<const MaterialRecord> imported,
                               MaterialDuplicates duplicates, const NewMaterialDecision& accepts);

} // namespace torvik
