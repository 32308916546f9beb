#pragma once

#include "core/records/custom_bend_type_record.h"
#include "core/records/material_record.h"
#include "core/records/run_record.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace torvik {

class Disk;
struct Settings;
struct Workstation;

inline constexpr std::size_t materialLineCount = 1500;

/// Whether a load names the lines that cannot be read, or the user already knows them.
enum class UnreadableLines : std::uint8_t { Told, AlreadyKnown };

/// Fills the shop's materials and its size names. A table of an older, shorter form is expanded and saved. One that
/// is missing or has no used line throws.
void loadMaterials(Workstation& station, UnreadableLines unreadable = UnreadableLines::Told);
/// Makes sure that the materials, on file too, hold the accessory "ACC", which free accessory lines are priced by.
void ensureAccMaterial(Workstation& station);
/// True for a line that something else has written over: it cannot be looked up or weighed, and a save carries it
/// over as it is.
bool materialLineIsUnreadable(const MaterialRecord& line);
/// Sets the hash code of each line from its short name, as the suite expects to find it. A line that cannot be read
/// keeps its own.
void rebuildMaterialHashes(std::vector<MaterialRecord>& lines);
/// Builds the shop's size names afresh; for after a change of its materials.
void loadNameTable(Workstation& station);

/// The shop's own bend types; none when it has no such file.
std::vector<CustomBendTypeRecord> loadShapes(Workstation& station);

/// Nothing when there is no such run.
std::optional<RunRecord> readRunRecord(std::string_view runId, const Settings& settings, const Disk& disk);

} // namespace torvik
