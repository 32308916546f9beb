#pragma once

#include "core/records/custom_bend_type_record.h"
#include "core/records/material_record.h"
#include "core/records/run_record.h"

#include <optional>
#include <vector>

namespace torvik {

class Disk;
struct Settings;
struct Workstation;

inline constexpr std::size_t materialLineCount = 1500;

/// Fills the shop's materials and its size names. A table of an older, shorter form is expanded and saved. One that
/// is missing or has no used line throws.
void loadMaterials(Workstation& station);
/// Makes sure that the materials, on file too, hold the accessory "ACC", which free accessory lines are priced by.
void ensureAccMaterial(Workstation& station);
/// Sets the hash code of each line from its short name, as the suite expects to find it.
void rebuildMaterialHashes(std::vector<MaterialRecord>& lines);
/// Builds the shop's size names afresh; for after a change of its materials.
void loadNameTable(Workstation& station);

/// The shop's own bend types; none when it has no such file.
std::vector<CustomBendTypeRecord> loadShapes(Workstation& station);

/// Nothing when there is no such run.
std::optional<RunRecord> readRunRecord(std::string_view runId, const Settings& settings, const Disk& disk);

} // namespace torvik
