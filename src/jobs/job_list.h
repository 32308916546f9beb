#pragma once

#include "core/files/data_store.h"
#include "jobs/job_sort.h"

namespace torvik {

/// The lines of the jobs screen, numbered from 1. There is always one, if only an empty one.
class JobList {
public:
    explicit JobList(std::vector<JobRecord> jobs = {});

    int lineCount() const;
    /// The lines that have a job number, which the screen counts.
    int numberedCount() const;
    /// The last line with a job number; 0 when there is none.
    int lastUsedLine() const;
    std::span<const JobRecord> jobs() const { return jobs_; }
    const JobRecord& operator[](int line) const { return jobs_.at(line - 1); }
    JobRecord& operator[](int line) { return jobs_.at(line - 1); }

    /// The first line with this job number, case aside.
    std::optional<int> lineOf(std::string_view jobNumber) const;
    /// The highest number within any job number, as far as it lies below `limit`; 0 sets no limit.
    std::int64_t maxValJobs(int limit) const;
    /// The jobs without a valid size mode or length mode. The letters of all jobs are put into capitals on the way.
    std::vector<int> linesMissingModes();

    /// Adds an empty line at the end, unless the last is still without a job number.
    void openNextLine();
    void insertLine(int line);
    void removeLine(int line);
    void sort(JobSortOrder order, const Settings& settings) { sortJobs(jobs_, order, settings); }

    /// Drops the empty lines at the end and writes the rest. A list without jobs is written only when the user has
    /// deleted them, never because none could be read.
    void save(DataStore& store, Surplus surplus = Surplus::Cleared);

private:
    void dropEmptyEnd();

    std::vector<JobRecord> jobs_;
    bool hasLostJob_ = false;
};

/// What the jobs and releases screens say over their grids: the lines that have a number, not the empty ones that a
/// grid offers for a new entry, as " 12 Jobs" or " 1 Release", behind the blank that the screen shows in front.
std::string numberedCountText(int numbered, std::string_view noun);

} // namespace torvik
