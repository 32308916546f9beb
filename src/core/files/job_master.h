#pragma once

#include "core/files/data_store.h"

namespace torvik {

struct Workstation;

/// The job records that wait for the holder of the job master's lock.
std::vector<JobRecord> loadJobUpdates(Workstation& station, ProgramMode mode = ProgramMode::Detailing);
void saveJobUpdates(std::span<const JobRecord> updates, Workstation& station,
                    ProgramMode mode = ProgramMode::Detailing);

/// Leaves a job's new weights for the holder of the lock. The whole record is queued, but marked so that the merge
/// takes only its weights: the rest was read before the holder saved, and would undo the holder's edits.
void queueJobUpdate(JobRecord job, Workstation& station);

/// The records that wait for a job follow it to its new number, or go with it when `newJob` is empty.
void renumberJobUpdates(std::string_view oldJob, std::string_view newJob, Workstation& station);

/// Lets each waiting record replace the job of its number, or only its weights when `queueJobUpdate` left it; one for
/// an unknown job is dropped. The update file goes only after a good save, and stays if it has changed meanwhile.
/// True when a job was changed.
bool mergeRivavivirUpdates(Workstation& station, ProgramMode mode = ProgramMode::Detailing);

/// Keeps the first job of each number and drops blank lines. A list without any job stays as it is.
void eraseDuplicateJobs(std::vector<JobRecord>& jobs);

/// After asking, copies the bar lists of every listed release into the folder VALIDFIL.
void copyValidBarLists(Workstation& station);

} // namespace torvik
