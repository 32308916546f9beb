#include "core/files/file_lock.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace torvik {

std::optional<FileLock> FileLock::onJob(std::string_view jobNumber, DataStore& store, ProgramMode mode) {
    return take({std::string(jobNumber), mode}, store);
}

std::optional<FileLock> FileLock::onJobMaster(DataStore& store, ProgramMode mode) {
    return take({std::nullopt, mode}, store);
}

std::optional<FileLock> FileLock::take(LockName name, DataStore& store) {
    if (!store.takeLock(name)) return std::nullopt;
    return FileLock(std::move(name), store);
}

FileLock::FileLock(FileLock&& other) noexcept
    : name_(std::move(other.name_)), store_(std::exchange(other.store_, nullptr)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    FileLock leaving(std::move(other));
    std::swap(name_, leaving.name_);
    std::swap(store_, leaving.store_);
    return *this;
}

FileLock::~FileLock() {
    if (store_) store_->giveUpLock(name_);
}

bool jobLocked(std::string_view jobNumber, DataStore& store, ProgramMode mode) {
    return store.lockHolder({std::string(jobNumber), mode}).has_value();
}

bool lockLeftBehind(std::string_view jobNumber, DataStore& store, ProgramMode mode) {
    const std::optional<LockHolder> holder = store.lockHolder({std::string(jobNumber), mode});
    return holder && holder->leftBehind;
}

std::string lockSignatureText(const LockSignature& signature) {
    return std::to_string(signature.process) + "\r\n" + signature.computer + "\r\n";
}

std::optional<LockSignature> readLockSignature(std::string_view bytes) {
    const std::vector<std::string> lines = textLines(bytes);
    if (lines.size() < 2 || lines[0].empty() || lines[0].size() > 18 || lines[1].empty()) return std::nullopt;
    if (!std::ranges::all_of(lines[0], [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    if (!std::ranges::all_of(lines[1], [](char c) { return c > ' ' && c < 127; })) return std::nullopt;
    return LockSignature{lines[1], std::stoll(lines[0])};
}

void removeLockFile(std::string_view path, Disk& disk, Prompter& prompter) {
    try {
        disk.remove(path);
    } catch (const Error& failure) {
        prompter.tell({"Lock Not Removed",
                       std::string(failure.what()) + "\n\nOthers are locked out until this file is deleted.",
                       Icon::Warning});
    }
}

void clearAllLocks(Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (!settings.rivavivirLocking || !settings.clearLocksOnce) return;
    storePreference(station, &Settings::clearLocksOnce, false);

    for (const ProgramMode mode : {ProgramMode::Estimating, ProgramMode::Detailing}) {
        removeLockFile(jobMasterPath(settings.dataDrive, mode, ".LOC"), station.disk, station.prompter);
        const std::string folder = dataFolder(settings, mode == ProgramMode::Estimating ? "ESTIMATE" : "REL");
        for (const std::string& name : listFiles(folder + "*.LOC", station.disk))
            removeLockFile(folder + name, station.disk, station.prompter);
    }
    try {
        station.store.clearJobLocks();
    } catch (const Error& failure) {
        station.prompter.tell(
            {"Lock Not Removed",
             std::string(failure.what()) + "\n\nOthers are locked out of the jobs until it is removed.",
             Icon::Warning});
    }
}

} // namespace torvik
