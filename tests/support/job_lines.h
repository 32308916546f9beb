#pragma once

#include "core/files/data_paths.h"
#include "support/starter_shop.h"

namespace torvik {

/// An imperial job with no more than it needs.
inline JobRecord jobNumbered(std::string_view number, std::string_view name = "") {
    JobRecord job;
    job.jobNumber = number;
    job.jobName = name;
    job.szIsh = "I";
    job.lenIm = "I";
    return job;
}

/// A job for each of the numbers, which commas part.
inline std::vector<JobRecord> jobsNumbered(std::string_view numbers) {
    std::vector<JobRecord> jobs;
    for (const std::string& number : split(numbers, ',')) jobs.push_back(jobNumbered(number));
    return jobs;
}

inline std::string numbersOf(std::span<const JobRecord> jobs) {
    std::vector<std::string> numbers;
    for (const JobRecord& job : jobs) numbers.push_back(job.jobNumber.trimmed());
    return join(numbers, ",");
}

/// Writes a detailing file whose header names the release and the job before its dash.
inline void putDetailingFile(const std::string& folder, const std::string& release, std::string_view description,
                             TestWorkstation& station) {
    BarListHeader header{jobNumbered(release.substr(0, release.find_first_of("-_"))), {}};
    header.release.releaseNumber = release;
    header.release.materialUsage = description;
    station.disk.addDrive(folder.front());
    station.disk.makeFolder(folder);
    station.store.saveBarList(folder + release + ".DET", header, {});
}

/// Gives the release a line in its job's release file, and a detailing file.
inline void putRelease(std::string_view job, const std::string& release, TestWorkstation& station) {
    std::vector<ReleaseRecord> releases = station.store.loadReleases(job);
    releases.emplace_back().releaseNumber = release;
    station.store.saveReleases(job, releases);
    putDetailingFile(barListFolder(station.shop.settings), release, "OURS", station);
}

/// Another running copy of Torvik on the same data folder.
struct SecondCopy {
    explicit SecondCopy(TestWorkstation& first)
        : shop(first.shop),
          store(shop, first.disk, prompter, first.clock), workstation{shop, first.disk, store, prompter, first.clock} {}

    Shop shop;
    ScriptedPrompter prompter;
    FileStore store;
    Workstation workstation;
};

} // namespace torvik
