#pragma once

#include "core/records/material_record.h"

#include <vector>

namespace torvik {

/// Our table with what another workstation has saved since `loaded`. Inserting and deleting shift the lines, so a
/// material is followed by its category, size mode and short name. Throws when the new lines of both do not fit.
std::vector<MaterialRecord> materialsToStore(const std::vector<MaterialRecord>& loaded,
                                             const std::vector<MaterialRecord>& ours,
                                             const std::vector<MaterialRecord>& onFile);

} // namespace torvik
