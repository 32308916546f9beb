#pragma once

#include "core/lengths/units.h"
#include "core/records/job_record.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torvik {

struct Workstation;

/// Why the job cannot take the new number; nothing when it can. Every release that the job has in the mode is to
/// take it, those that in database mode only the job's release file lists among them.
std::optional<std::string> checkReleaseNames(std::string_view oldJob, std::string_view newJob, Workstation& station,
                                             ProgramMode mode = ProgramMode::Detailing);

/// Gives the bar-list file `path` of a release that takes a new number the job's number and the release's in its
/// header, read from and written to the file itself where the rows keep a header of their own, and always for a
/// `.DEA`.
void renumberBarListHeader(const std::string& path, std::string_view job, std::string_view release,
                           Workstation& station, ProgramMode mode = ProgramMode::Detailing);

/// Gives the new number to the job's releases and to all its files, and stores the job master as `jobMaster` holds
/// it, the job under its new number, with the releases; in database mode what the rows hold of the job moves with
/// them in one step. When a step fails, the job stays whole under its old number and the failure is thrown.
/// The drawings, whose `drawingExtension` the CAD back end gives, are copied, and once all is done the old ones go
/// through the deleted-files folder.
void changeJobNumber(std::string_view oldJob, std::string_view newJob, std::string_view drawingExtension,
                     std::span<const JobRecord> jobMaster, Workstation& station,
                     ProgramMode mode = ProgramMode::Detailing);

} // namespace torvik
