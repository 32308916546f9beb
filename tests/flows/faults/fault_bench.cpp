#include "fault_bench.h"

#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/records/record_codec.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace torvik {
namespace {

using Files = std::map<std::string, std::string>;
using Records = std::map<std::string, std::string>;

/// Archives count by their checksum, since they also carry the time. The notes of what was used last only make
/// proposals, and are not counted.
Files filesOn(const FaultBench& bench) {
    constexpr std::size_t checksumAt = 14, checksumAndSizes = 12;
    Files files = bench.disk.files();
    std::erase_if(files, [](const auto& file) { return contains(file.first, "MISC\\LAST"); });
    for (auto& [path, bytes] : files)
        if (path.ends_with(".ZIP")) bytes = bytes.substr(checksumAt, checksumAndSizes);
    return files;
}

/// What a user finds after a restart, going from the job master to the releases and on to their files. Jobs go by
/// their names and releases by their usage, so that a record stays the same one under a new number.
Records recordsOn(const FaultBench& bench) {
    FaultBench reader(bench.disk, bench.shop);
    reader.disk.fails = nullptr;
    const Settings& settings = reader.shop.settings;
    Records records = filesOn(bench);
    std::erase_if(records, [](const auto& file) {
        return !contains(file.first, "MATERIAL.TXT") &&
               !sameAsAny(fileNamePart(file.first), {"PARMS.TXT", "PARMSCAD.TXT"});
    });
    const auto addFile = [&](const std::string& what, const std::string& path) {
        if (const auto bytes = readFileBytes(path, reader.disk)) records[what] = *bytes;
    };

    for (const JobRecord& job : reader.store.loadJobs()) {
        if (job.jobNumber.blank()) continue;
        const std::string number = job.jobNumber.trimmed();
        records["job " + job.jobName.trimmed()] = number + job.customer.trimmed();
        addFile("macros of " + job.jobName.trimmed(), dataFolder(settings, "MACROS") + number);
        for (const ReleaseRecord& release : reader.store.loadReleases(number)) {
            if (release.releaseNumber.blank()) continue;
            const std::string name = release.releaseNumber.trimmed();
            const std::string usage = release.materialUsage.trimmed();
            const std::string path = barListFilePath(name, settings);
            records["release " + usage] = name;
            for (const char* extension : {".DET", ".DAT"})
                if (const auto list = reader.store.loadBarList(withExtension(path, extension)))
                    records[extension + (" of " + usage)] = encodeRecords<BarlineRecord>(list->lines);
            addFile("links of " + usage, withExtension(path, ".DEE"));
            addFile("calls of " + usage, withExtension(path, ".DEC"));
            addFile("drawing of " + usage, dataFolder(settings, "CADDWGS") + name + ".DXF");
        }
    }
    return records;
}

std::optional<std::string> valueIn(const Records& records, const std::string& key) {
    const auto found = records.find(key);
    return found == records.end() ? std::nullopt : std::optional(found->second);
}

bool holdsBytes(const Files& files, const std::string& bytes) {
    return std::ranges::any_of(files, [&](const auto& file) { return file.second == bytes; });
}

/// True when a failure was thrown, which the screen's guard shows, or was put to the user in a box.
bool tellsOfFailure(const UserAction& action, const StandingAnswers& prompter) {
    try {
        action();
    } catch (const Error&) {
        return true;
    }
    return std::ranges::any_of(
               prompter.messages,
               [](const Message& box) { return box.icon == Icon::Error || box.icon == Icon::Warning; }) ||
           std::ranges::any_of(prompter.questions, [](const Question& box) { return box.icon == Icon::Error; });
}

/// The action on a disk that does not fail: the measure of all the others.
struct SoundRun {
    int operations = 0;
    Records recordsBefore, recordsAfter;
    Files filesAfter;
    std::map<std::string, std::set<std::string>> versions; ///< All that each file ever held.
    Files keptSomewhere;                                   ///< Files whose bytes are still there, under whatever name.
};

SoundRun runSoundly(const TestWorkstation& start, const FaultScenario& scenario) {
    FaultBench bench(start.disk, start.shop);
    const UserAction action = scenario(bench);
    SoundRun run{.recordsBefore = recordsOn(bench), .keptSomewhere = filesOn(bench)};
    const auto noteVersions = [&] {
        for (const auto& [path, bytes] : filesOn(bench)) run.versions[path].insert(bytes);
    };
    bench.disk.fails = [&](std::string_view, const std::string&) {
        ++run.operations;
        noteVersions();
        return false;
    };
    EXPECT_FALSE(tellsOfFailure(action, bench.prompter));
    bench.disk.fails = nullptr;
    noteVersions();
    run.recordsAfter = recordsOn(bench);
    run.filesAfter = filesOn(bench);
    std::erase_if(run.keptSomewhere, [&](const auto& file) { return !holdsBytes(run.filesAfter, file.second); });
    return run;
}

void expectNothingLost(const FaultBench& bench, const SoundRun& sound) {
    const Records records = recordsOn(bench);
    for (const Records* known : {&sound.recordsBefore, &sound.recordsAfter}) {
        for (const auto& record : *known) {
            const auto found = valueIn(records, record.first);
            EXPECT_TRUE(found == valueIn(sound.recordsBefore, record.first) ||
                        found == valueIn(sound.recordsAfter, record.first))
                << record.first << " is lost";
        }
    }
    const Files files = filesOn(bench);
    for (const auto& [path, bytes] : sound.keptSomewhere)
        EXPECT_TRUE(holdsBytes(files, bytes)) << "what " << path << " held is lost";
}

/// A release's list, the links of its drawing's entities and its calls are written by one save, and are read back
/// together: all three must be of the same moment.
void expectReleasesAgree(const FaultBench& bench, const SoundRun& sound) {
    const Records records = recordsOn(bench);
    for (const auto& record : sound.recordsAfter) {
        if (!record.first.starts_with(".DET of ")) continue;
        const std::string usage = record.first.substr(std::string_view(".DET of ").size());
        const auto ofMoment = [&](const Records& moment) {
            return std::ranges::all_of(std::array{".DET of ", "links of ", "calls of "}, [&](const char* part) {
                return valueIn(records, part + usage) == valueIn(moment, part + usage);
            });
        };
        EXPECT_TRUE(ofMoment(sound.recordsBefore) || ofMoment(sound.recordsAfter))
            << "the list, links and calls of " << usage << " are of different saves";
    }
}

void expectWholeFiles(const FaultBench& bench, const SoundRun& sound) {
    for (const auto& [path, bytes] : filesOn(bench)) {
        const auto versions = sound.versions.find(path);
        EXPECT_TRUE(versions != sound.versions.end() && versions->second.contains(bytes))
            << path << " is neither the old file nor the new";
    }
}

struct Fault {
    int operation;
    bool lasts;
};

void expectToSurvive(Fault fault, const TestWorkstation& start, const FaultScenario& scenario, const SoundRun& sound,
                     SecondTry secondTry) {
    FaultBench bench(start.disk, start.shop);
    const UserAction action = scenario(bench);
    int count = 0;
    std::string failed;
    bench.disk.fails = [&](std::string_view operation, const std::string& path) {
        if (++count == fault.operation) failed = fmt::format("{} {}", operation, path);
        return fault.lasts ? count >= fault.operation : count == fault.operation;
    };
    const bool told = tellsOfFailure(action, bench.prompter);
    bench.disk.fails = nullptr;

    SCOPED_TRACE(fmt::format("failing {} operation {}: {}", fault.lasts ? "from" : "at", fault.operation, failed));
    EXPECT_TRUE(told || filesOn(bench) == sound.filesAfter) << "the user was not told";
    expectWholeFiles(bench, sound);
    expectNothingLost(bench, sound);
    // A disk that stays failed cannot take back what a save had written either; the user was told, and the next save
    // writes all three.
    if (!fault.lasts) expectReleasesAgree(bench, sound);
    if (recordsOn(bench) == sound.recordsAfter) return;

    SCOPED_TRACE("after the second try");
    // The user has been told to delete a lock that stayed behind.
    deleteFiles(dataFolder(bench.shop.settings, "REL") + "*.LOC", bench.disk);
    action();
    expectNothingLost(bench, sound);
    expectReleasesAgree(bench, sound);
    EXPECT_TRUE(recordsOn(bench) == sound.recordsAfter || (fault.lasts && secondTry == SecondTry::MayBeRefused));
}

} // namespace

Answer StandingAnswers::ask(const Question& question) {
    questions.push_back(question);
    const bool agrees = std::ranges::any_of(
        agreesTo, [&](const std::string& part) { return contains(question.title + question.text, part); });
    if (question.buttons == Buttons::OkCancel) return agrees ? Answer::Ok : Answer::Cancel;
    return agrees ? Answer::Yes : Answer::No;
}

std::optional<std::string> StandingAnswers::input(const InputRequest& request) {
    for (const auto& [part, typed] : types)
        if (contains(request.title + request.text, part)) return typed;
    return request.proposal;
}

void expectToSurviveEveryFault(const TestWorkstation& start, const FaultScenario& scenario, SecondTry secondTry) {
    const SoundRun sound = runSoundly(start, scenario);
    ASSERT_TRUE(sound.recordsBefore != sound.recordsAfter) << "the action changes nothing";
    testing::Test::RecordProperty("operations", sound.operations);
    for (int operation = 1; operation <= sound.operations; ++operation)
        for (const bool lasts : {false, true}) expectToSurvive({operation, lasts}, start, scenario, sound, secondTry);
}

} // namespace torvik
