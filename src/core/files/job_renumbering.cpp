#include "core/files/job_renumbering.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_aside.h"
#include "core/files/file_names.h"
#include "core/files/file_renaming.h"
#include "core/files/file_store.h"
#include "core/files/job_deletion.h"
#include "core/records/record_rules.h"
#include "core/settings/drawing_folders.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <algorithm>
#include <utility>

namespace torvik {
namespace {

constexpr std::array releaseExtensions{".DAT", ".DAK", ".DET", ".DEK", ".DEC", ".DEX", ".DEE", ".DEZ", ".DES", ".DEA"};
constexpr std::array estimateExtensions{".DAT", ".DAK", ".DOC", ".PRI"};

/// The releases that the job has in the mode: those that the store reads, and in database mode those that only the
/// job's release file lists, which the mode keeps there, unlisted until the files are read.
struct ReleasesOfJob {
    std::vector<ReleaseRecord> listed;
    std::vector<ReleaseRecord> onlyFiled;
};

ReleasesOfJob releasesOfJob(std::string_view job, Workstation& station) {
    ReleasesOfJob releases{.listed = station.store.loadReleases(job), .onlyFiled = {}};
    if (!station.shop.settings.edbInUse()) return releases;
    FileStore files(station.shop, station.disk, station.prompter, station.clock);
    for (const ReleaseRecord& filed : files.loadReleases(job)) {
        const auto same = [&](const ReleaseRecord& each) { return sameText(each.releaseNumber, filed.releaseNumber); };
        if (!filed.releaseNumber.blank() && std::ranges::none_of(releases.listed, same))
            releases.onlyFiled.push_back(filed);
    }
    return releases;
}

/// One change of a job's number.
class Renumbering {
public:
    Renumbering(std::string_view oldJob, std::string_view newJob, std::span<const JobRecord> jobMaster,
                ProgramMode mode, FileRenaming& files, Workstation& station)
        : oldJob_(trimUpper(oldJob)), newJob_(trimUpper(newJob)), jobMaster_(jobMaster.begin(), jobMaster.end()),
          mode_(mode), files_(files), station_(station), settings_(station.shop.settings),
          filed_(station.shop, station.disk, station.prompter, station.clock) {}

    void renumberEstimate() {
        renameBarListFiles(oldJob_, newJob_, estimateExtensions);
        for (const char* folder : {"MACROS", "STOCKLAP"}) renameJobFile(folder, "");
        holdWhatTheSaveWrites();
        // What the database keeps of the estimate's list takes the new number with its job, in one step.
        station_.store.saveRenumberedJob(
            {.from = oldJob_, .to = newJob_, .mode = mode_, .jobs = jobMaster_, .releases = {}, .renamed = {}});
    }

    void renumberJob(std::string_view drawingExtension) {
        ReleasesOfJob releases = releasesOfJob(oldJob_, station_);
        offerNewOrderNumbers(releases);
        const CadFolderPreferences drawings = readCadFolderPreferences(station_.disk);

        renameJobFile("REL", ".REL");
        if (settings_.zipSpeedup) renameJobFile("REL", ".REL.zip");
        std::vector<std::pair<std::string, std::string>> renamed;
        for (ReleaseRecord* release : inSafeOrder(releases)) {
            const std::string oldName = release->releaseNumber.trimmed();
            const std::string newName = newJob_ + safeMid(oldName, std::ssize(oldJob_) + 1);
            giveReleaseNumber(*release, newName);
            renamed.emplace_back(upperCase(oldName), newName);
            if (!isPlainNameOrTell(oldName, station_.prompter)) continue;
            renameBarListFiles(oldName, newName, releaseExtensions);
            if (isBlank(drawings.folder)) continue;
            const std::string oldDrawing = pathOfName(drawingFolder(oldJob_, drawings), oldName, drawingExtension);
            const std::string newDrawing = pathOfName(drawingFolder(newJob_, drawings), newName, drawingExtension);
            // A renumbering refused later takes the copy back: left there, it would be the first drawing of a
            // release of that number.
            files_.holdAsItStands(newDrawing);
            if (copyFileIfPresent(oldDrawing, newDrawing, station_.disk)) oldDrawings_.push_back(oldDrawing);
        }
        renumberFiledReleases(renamed);
        // The lines of the release file set aside beside it, once the file is as the rows will leave it.
        renameJobFile("REL", ".REA");
        renameJobFile("REL", ".DOC");
        for (const char* folder : {"UNITPRIC", "BUNDLING", "MACROS", "STOCKLAP"}) renameJobFile(folder, "");
        holdWhatTheSaveWrites();
        station_.store.saveRenumberedJob({.from = oldJob_,
                                          .to = newJob_,
                                          .mode = mode_,
                                          .jobs = jobMaster_,
                                          .releases = std::move(releases.listed),
                                          .renamed = std::move(renamed)});
    }

    /// The drawings copied under the new number, by their old paths.
    const std::vector<std::string>& oldDrawings() const { return oldDrawings_; }

private:
    /// The save writes the job master and the job's release file, and in database mode their asides, before the rows
    /// are committed: where the rows then refuse the new number, the files are as they were, times and all.
    void holdWhatTheSaveWrites() {
        const auto hold = [&](const std::string& path, const std::string& aside) {
            files_.holdAsItStands(path);
            files_.holdAsItStands(aside);
            // With the zip speed-up the archive is the file, and its first reader makes it.
            if (settings_.zipSpeedup) files_.holdAsItStands(path + ".zip");
        };
        const std::string master = jobMasterPath(settings_.dataDrive, mode_);
        hold(master, jobMasterAside(master));
        if (mode_ == ProgramMode::Estimating) return;
        const std::string releases = releaseFilePath(newJob_, settings_);
        if (!releases.empty()) hold(releases, releaseFileAside(releases));
    }

    /// The job's release file came over as it stood. Where the mode's save of the releases does not write it whole,
    /// its lines of the releases renamed take their new numbers as well, those that only the file lists among them:
    /// left under the old ones, they would be listed again under the new job, with nothing of theirs, once the file is
    /// read.
    void renumberFiledReleases(const std::vector<std::pair<std::string, std::string>>& renamed) {
        if (!settings_.edbInUse() || renamed.empty()) return;
        std::vector<ReleaseRecord> filed = filed_.loadReleases(newJob_);
        bool changed = false;
        for (ReleaseRecord& release : filed) {
            const auto found = std::ranges::find_if(
                renamed, [&](const auto& each) { return sameText(each.first, release.releaseNumber); });
            if (release.releaseNumber.blank() || found == renamed.end()) continue;
            giveReleaseNumber(release, found->second);
            if (newOrderNumbers_ && sameText(release.orderNo, oldJob_)) release.orderNo = newJob_;
            changed = true;
        }
        if (changed) filed_.saveReleases(newJob_, filed);
    }

    void offerNewOrderNumbers(ReleasesOfJob& releases) {
        const auto orderedByJobNumber = [&](const ReleaseRecord& release) {
            return !release.releaseNumber.blank() && sameText(release.orderNo, oldJob_);
        };
        if (std::ranges::none_of(releases.listed, orderedByJobNumber) &&
            std::ranges::none_of(releases.onlyFiled, orderedByJobNumber))
            return;
        if (!station_.prompter.askYes({"Change Matching Order # to New Job number?",
                                       "Release(s) found in this job with their Order # matching the OLD Job #.\n\n"
                                       "Change the Order # of matching release(s) to match the NEW Job #?\n\n"}))
            return;
        newOrderNumbers_ = true;
        for (ReleaseRecord& release : releases.listed)
            if (orderedByJobNumber(release)) release.orderNo = newJob_;
    }

    /// Without dashes, one release's new name can be another's old one (job 1 to 11: release 12 becomes 112). That
    /// other release must have moved on first.
    std::vector<ReleaseRecord*> inSafeOrder(ReleasesOfJob& releases) const {
        std::vector<ReleaseRecord*> order;
        for (std::vector<ReleaseRecord>* each : {&releases.listed, &releases.onlyFiled})
            for (ReleaseRecord& release : *each)
                if (!release.releaseNumber.blank()) order.push_back(&release);
        const int direction = newJob_.size() > oldJob_.size() ? -1 : 1;
        std::ranges::stable_sort(order, {}, [&](const ReleaseRecord* release) {
            return direction * std::ssize(trimmedView(release->releaseNumber));
        });
        return order;
    }

    std::string drawingFolder(std::string_view job, const CadFolderPreferences& drawings) const {
        const std::string folder = dataFolder(settings_, "CADDWGS");
        return drawings.jobSubfolders ? pathOfName(folder, job, "\\") : folder;
    }

    void renameJobFile(std::string_view subFolder, std::string_view extension) {
        const std::string folder = dataFolder(settings_, subFolder);
        const std::string newPath = pathOfName(folder, newJob_, extension);
        // A job without such a file must not inherit that of an earlier job of the new number.
        if (!files_.copyIfPresent(pathOfName(folder, oldJob_, extension), newPath)) deleteFiles(newPath, station_.disk);
    }

    void renameBarListFiles(std::string_view oldName, std::string_view newName,
                            std::span<const char* const> extensions) {
        const std::string folder = barListFolder(settings_, mode_);
        for (const std::string_view extension : extensions) {
            const std::string newPath = pathOfName(folder, newName, extension);
            if (files_.copyIfPresent(pathOfName(folder, oldName, extension), newPath) &&
                sameAsAny(extension, {".DAT", ".DET", ".DEA"}))
                renumberHeader(newPath, newName);
        }
    }

    void renumberHeader(const std::string& path, std::string_view newName) {
        renumberBarListHeader(path, newJob_, newName, station_, mode_);
    }

    std::string oldJob_;
    std::string newJob_;
    std::vector<JobRecord> jobMaster_;
    ProgramMode mode_;
    FileRenaming& files_;
    Workstation& station_;
    const Settings& settings_;
    /// The files alone, as the database's mode leaves some of them unwritten.
    FileStore filed_;
    bool newOrderNumbers_ = false;
    std::vector<std::string> oldDrawings_;
};

} // namespace

void renumberBarListHeader(const std::string& path, std::string_view job, std::string_view release,
                           Workstation& station, ProgramMode mode) {
    // In database mode the header that the rows keep is the job's row and the release's, which take the new numbers
    // with the rows. The file's is its own, and takes them here, whether or not the mode's saves write the file.
    // A `.DEA`, the list set aside at an opening, is a file of the files alone.
    FileStore filed(station.shop, station.disk, station.prompter, station.clock);
    const bool filesAlone = station.shop.settings.edbInUse() || upperCase(path).ends_with(".DEA");
    DataStore& store = filesAlone ? static_cast<DataStore&>(filed) : station.store;
    BarListHeader header = store.loadBarListHeader(path).value_or(BarListHeader{});
    header.job.jobNumber = std::string(job);
    giveReleaseNumber(header.release, release);
    store.writeBarListHeader(path, header, mode);
}

std::optional<std::string> checkReleaseNames(std::string_view oldJob, std::string_view newJob, Workstation& station,
                                             ProgramMode mode) {
    const std::string oldNumber = trimNulls(oldJob);
    const std::string newNumber = trimNulls(newJob);
    if (newNumber.size() > decltype(JobRecord::jobNumber)::width) return "Too many characters: " + newNumber;
    if (mode == ProgramMode::Estimating) return std::nullopt;

    const ReleasesOfJob releases = releasesOfJob(oldNumber, station);
    for (const std::vector<ReleaseRecord>* each : {&releases.listed, &releases.onlyFiled}) {
        for (const ReleaseRecord& release : *each) {
            const std::string name = release.releaseNumber.trimmed();
            if (name.empty()) continue;
            if (!sameText(name.substr(0, oldNumber.size()), oldNumber))
                return "Release Name prefix does not match Job: " + name + " versus " + oldNumber;
            const std::string newName = newNumber + safeMid(name, std::ssize(oldNumber) + 1);
            if (newName.size() > decltype(ReleaseRecord::releaseNumber)::width)
                return "Release Name would be too long: " + newName;
        }
    }
    return std::nullopt;
}

void changeJobNumber(std::string_view oldJob, std::string_view newJob, std::string_view drawingExtension,
                     std::span<const JobRecord> jobMaster, Workstation& station, ProgramMode mode) {
    if (station.shop.settings.readOnlyMode || sameText(oldJob, newJob)) return;
    requirePlainName(oldJob);
    requirePlainName(newJob);
    FileRenaming files(station);
    Renumbering renumbering(oldJob, newJob, jobMaster, mode, files, station);
    files.run([&] {
        if (mode == ProgramMode::Estimating)
            renumbering.renumberEstimate();
        else
            renumbering.renumberJob(drawingExtension);
    });
    // Left under the old number, a drawing would be the first drawing of a later release of that number, with this
    // job's bars drawn in it. It goes as a deleted file goes, once its copy stands under the new number.
    for (const std::string& drawing : renumbering.oldDrawings())
        deleteDrawingLeftBehind(drawing, "The renaming is done", station);
}

} // namespace torvik
