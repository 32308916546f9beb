#pragma once

#include "core/lengths/units.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace torvik {

class DataStore;
struct Workstation;

/// Why the job cannot take the new number; nothing when it can.
std::optional<std::string> checkReleaseNames(std::string_view oldJob, std::string_view newJob, DataStore& store,
                                             ProgramMode mode = ProgramMode::Detailing);

/// Gives the new number to the job's releases and to all its files, and has `saveJobMaster` store the job under it.
/// When a step fails, the job stays whole under its old number and the failure is thrown.
/// The drawings, whose `drawingExtension` the CAD back end gives, are copied and the old ones stay.
void changeJobNumber(std::string_view oldJob, std::string_view newJob, std::string_view drawingExtension,
                     const std::function<void()>& saveJobMaster, Workstation& station,
                     ProgramMode mode = ProgramMode::Detailing);

} // namespace torvik
