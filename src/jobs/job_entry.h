#pragma once

#include "jobs/grid_column.h"
#include "jobs/job_list.h"

// What typing in the jobs grid does. A rename or a deletion changes the job's files at once; the list is saved later.
namespace torvik {

class Prompter;
struct Settings;
struct Workstation;

enum class JobLineFate : bool { Stays, Deleted };

/// Stores a typed cell. A job number that is changed renames the job, and one that is erased deletes it.
/// When a file cannot be renamed or deleted this throws, and the line stays as it was.
JobLineFate commitJobCell(JobList& jobs, GridCell cell, std::string_view typed, std::string_view drawingExtension,
                          Workstation& station);

/// What the Delete key asks in the grids of jobs and of prices.
bool confirmLineDeletion(int line, Prompter& prompter);

/// The Delete key, which removes only a line without a job.
void deleteEmptyJobLine(JobList& jobs, int line, Prompter& prompter);

/// False, after telling the user, while the job has no number.
bool mayLeaveJobNumber(const JobRecord& job, Prompter& prompter);

/// On entering an empty size-mode or length-mode cell, offers the shop's usual letter.
void offerDefaultMode(JobRecord& job, int field, Workstation& station);

/// Warns of jobs without a size mode or length mode. Gives the first of them when the user cancels in order to see
/// to it, and nothing when the command may go on.
std::optional<int> lineToMendModesOn(JobList& jobs, Prompter& prompter);

/// How every refusal of a job that another user has open begins.
std::string jobInUseText(std::string_view jobNumber);
/// The refusal of a job whose lock is held, and how to clear a lock that nobody holds any more. `leftBehind` when the
/// run of this computer that took it has ended. The way out is one that the mode of `settings` offers.
std::string jobLockedText(std::string_view jobNumber, bool leftBehind, const Settings& settings);

} // namespace torvik
