#pragma once

#include "core/files/data_store.h"

namespace torvik {

struct Workstation;

/// The job records that wait for the holder of the job master's lock.
std::vector<JobRecord> loadJobUpdates(Workstation& station, ProgramMode mode = ProgramMode::Detailing);
void saveJobUpdates(std::span<const JobRecord> updates, Workstation& station,
                    ProgramMode mode = ProgramMode::Detailing);

/// Lets each waiting record replace the job of its number; one for an unknown job is dropped. The update file goes
/// only after a good save, and stays if it has changed meanwhile. True when a job was replaced.
bool mergeRivavivirUpdates(Workstation& station, ProgramMode mode = ProgramMode::Detailing);

/// Keeps the first job of each number and drops blank lines. A list without any job stays as it is.
void eraseDuplicateJobs(std::vector<JobRecord>& jobs);

/// After asking, copies the bar lists of every listed release into the folder VALIDFIL.
void copyValidBarLists(Workstation& station);

} // namespace torvik
