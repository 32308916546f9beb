// A bar list in the folder that Import/Merge takes in: the first line is its name there ("20-01.DET"), and the rest
// its bytes. The answers are those of a user who names the folder E:\IN, replaces what is there and empties the
// folder. Job 10 and its releases 10-01 and 10-02 are there before. A run that imports nothing leaves the jobs, the
// job's releases and their lists as they were.
#include "core/files/data_paths.h"
#include "core/files/text_file.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"
#include "jobs/job_import.h"
#include "support/job_lines.h"

namespace torvik {
namespace {

constexpr const char* importFolder = R"(E:\IN\)";
constexpr const char* answers = ">n\n>E:\\IN\n>y\n>RALL\n>y\n>y\n";

/// What Import/Merge could change in the shop's own data.
struct Ours {
    std::string jobs;
    std::size_t releases = 0;
    std::string lists;

    bool operator==(const Ours&) const = default;
};

Ours oursIn(FuzzedWorkstation& station) {
    Ours ours{numbersOf(station.store.loadJobs()), station.store.loadReleases("10").size(), {}};
    for (const char* release : {"10-01", "10-02"})
        ours.lists += readTextFile(barListFilePath(release, station.shop.settings), station.disk);
    return ours;
}

void addRelease(const std::string& release, FuzzedWorkstation& station) {
    std::vector<ReleaseRecord> releases = station.store.loadReleases("10");
    releases.emplace_back().releaseNumber = release;
    station.store.saveReleases("10", releases);
    BarListHeader header{jobNumbered("10"), releases.back()};
    station.store.saveBarList(barListFilePath(release, station.shop.settings), header, mixedSampleLines());
}

void run(std::string_view input, const TestWorkstation& starter) {
    std::string name = trimNulls(takeUpTo('\n', input));
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) name = "20-01.DET";
    FuzzedWorkstation station(answers, starter);
    station.disk = starter.disk;
    station.store.saveJobs(jobsNumbered("10"));
    for (const char* release : {"10-01", "10-02"}) addRelease(release, station);
    station.disk.addDrive('E');
    station.disk.put(importFolder + name, input);
    const Ours before = oursIn(station);

    JobImportOutcome outcome;
    if (!unlessRefused([&] { outcome = importAndMergeBarLists(station.workstation); })) return;
    if (outcome.imported == 0)
        requireInvariant(oursIn(station) == before, "a run that imports nothing changes nothing");
}

/// Lists as another workstation's store writes them: one of a release that is here already, one of a new job, one
/// that names its release with an underscore, and a header with no lines.
std::vector<std::string> seeds(const TestWorkstation& starter) {
    FuzzedWorkstation station("", starter);
    station.disk.addDrive('E');
    station.disk.makeFolder(importFolder);
    std::vector<std::string> inputs;
    const std::pair<const char*, bool> lists[] = {{"10-01", true}, {"20-01", true}, {"30_01", true}, {"40-01", false}};
    for (const auto& [release, withLines] : lists) {
        BarListHeader header{jobNumbered(std::string(release).substr(0, 2)), {}};
        header.release.releaseNumber = release;
        header.release.materialUsage = "THEIRS";
        const std::string path = importFolder + std::string(release) + ".DET";
        station.store.saveBarList(path, header, withLines ? mixedSampleLines() : std::vector<BarlineRecord>{});
        inputs.push_back(std::string(release) + ".DET\n" + station.disk.read(path));
    }
    return inputs;
}

} // namespace

FuzzTarget importFolderTarget() {
    return {"import_folder", run, seeds};
}

} // namespace torvik
