// The record that a save of a release leaves beside its detailing file (.DET.SAVING) while it puts the new files in
// place, as a kill, a full drive or another program may leave it: the whole input is the record. Beside it lie the
// release's files, some of them with new bytes written aside, and another release's list with its own written aside.
// Opening the release finishes or undoes that save. Afterwards the record is gone, no file outside the save has
// changed, and each file of the save holds either the bytes that it had or those that were written aside for it.
#include "cad/release/file_commit.h"
#include "cad/release/open_release.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"

#include <algorithm>
#include <map>

namespace torvik {
namespace {

constexpr const char* detailingFile = R"(C:\QUENRA\DATA\BARLISTS\1234-1.DET)";
constexpr const char* drawing = R"(C:\QUENRA\DWG\1234-1.DXF)";
constexpr const char* otherRelease = R"(C:\QUENRA\DATA\BARLISTS\1234-2.DET)";

std::vector<std::string> ownFiles(const Settings& settings) {
    return filesOfSave(detailingFile, drawing, settings);
}

/// The files of the save, every second one with new bytes written aside, and another release's list likewise.
void layDownRelease(MemoryDisk& disk, const Settings& settings) {
    std::vector<std::string> paths = ownFiles(settings);
    paths.emplace_back(otherRelease);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        disk.put(paths[i], "before " + paths[i]);
        if (i % 2 == 0 || paths[i] == otherRelease) disk.put(FileCommit::aside(paths[i]), "after " + paths[i]);
    }
}

bool isOwn(const std::string& path, const std::vector<std::string>& own) {
    return std::ranges::any_of(own, [&](const std::string& each) {
        return sameText(upperCase(each), path) || sameText(upperCase(FileCommit::aside(each)), path);
    });
}

void run(std::string_view input, const TestWorkstation& starter) {
    FuzzedWorkstation station("", starter);
    layDownRelease(station.disk, station.shop.settings);
    const std::string record = saveRecordPath(detailingFile);
    station.disk.put(record, input);
    const std::map<std::string, std::string> before = station.disk.files();

    unlessRefused([&] { finishInterruptedSave(detailingFile, drawing, station.workstation); });

    requireInvariant(!station.disk.has(record), "the record of a save is gone once the release is open");
    const std::vector<std::string> own = ownFiles(station.shop.settings);
    const std::map<std::string, std::string> after = station.disk.files();
    for (const auto& [path, bytes] : before) {
        if (path == upperCase(record) || isOwn(path, own)) continue;
        const auto found = after.find(path);
        requireInvariant(found != after.end() && found->second == bytes, "no file outside the save is touched");
    }
    for (const std::string& path : own) {
        const auto found = after.find(upperCase(path));
        requireInvariant(found != after.end(), "no file of the save is lost");
        requireInvariant(found->second == "before " + path || found->second == "after " + path,
                         "a file of the save holds its own bytes or those written aside for it");
    }
}

/// Records as a save writes them: before the files are in place, once they all are, and one cut off.
std::vector<std::string> seeds(const TestWorkstation& starter) {
    FuzzedWorkstation station("", starter);
    const std::string record = saveRecordPath(detailingFile);
    const std::vector<std::string> own = ownFiles(station.shop.settings);
    layDownRelease(station.disk, station.shop.settings);
    std::vector<std::string> records;
    {
        FileCommit commit(record, own, station.disk);
        for (std::size_t i = 0; i < own.size(); i += 2) commit.write(own[i], "after " + own[i]);
        records.push_back(station.disk.read(record));
        station.disk.fails = [](std::string_view operation, const std::string&) { return operation == "rename"; };
        unlessRefused([&] { commit.commit(); });
        station.disk.fails = nullptr;
        records.push_back(station.disk.read(record));
    }
    records.push_back(records.back().substr(0, records.back().size() / 2));
    records.push_back("COMMITTED\r\n" + std::string(otherRelease).substr(2) +
                      "\r\n\\\\SERVER\\SHARE\\A.DET\r\nEND\r\n");
    return records;
}

} // namespace

FuzzTarget saveRecordTarget() {
    return {"save_record", run, seeds};
}

} // namespace torvik
