#include "jobs/job_import.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_lock.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/files/release_names.h"
#include "core/files/release_rebuild.h"
#include "core/files/shared_file.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/record_rules.h"
#include "core/shop.h"
#include "core/text/digits.h"
#include "core/workstation.h"
#include "jobs/import_folder.h"
#include "jobs/import_note.h"
#include "jobs/lines_apart_from_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace torvik {
namespace {

constexpr std::size_t longestReleaseName = decltype(ReleaseRecord::releaseNumber)::width;

enum class Verdict { Import, Skip, CancelRun };

struct IncomingFile {
    std::string fileName; ///< As it stands in the import folder.
    std::string name;     ///< As it is to be called here.
    int position = 0;

    std::string release() const { return releaseNameFromBarListPath(name); }
};

class JobImport {
public:
    JobImport(ImportFolder folder, Workstation& station)
        : folder_(std::move(folder)), station_(station), settings_(station.shop.settings), prompter_(station.prompter),
          isOwnFolder_(isBarListFolder(folder_.path, station)) {}

    JobImportOutcome run() {
        int position = 0;
        for (const std::string& fileName : folder_.files) {
            if (takeOrReport({fileName, fileName, ++position}) != Verdict::CancelRun) continue;
            prompter_.tell({"Operation Cancelled", "File Import CANCELLED by User "});
            return outcome_;
        }
        outcome_.completed = true;
        tellSummary();
        if (!isOwnFolder_) offerToEmptyFolder();
        return outcome_;
    }

private:
    std::string sourceOf(const IncomingFile& file) const { return folder_.path + file.fileName; }
    std::string targetOf(const std::string& name) const { return barListFilePath(name, settings_); }
    bool exists(const std::string& name) const { return station_.store.barListExists(targetOf(name)); }
    bool copiesNothing() const { return sameText(settings_.keywords, "REBUILDDATABASENOCOPY"); }

    /// One bad file does not hold up the others.
    Verdict takeOrReport(const IncomingFile& file) {
        try {
            return take(file);
        } catch (const QuitRequested&) {
            throw;
        } catch (const WaitLeft&) {
            throw; // the user gave up the whole import with the wait, not this file alone
        } catch (const Error& failure) {
            outcome_.failedFiles.push_back(file.fileName);
            prompter_.tell({importTitle, file.fileName + " could not be imported.\n\n" + failure.what(), Icon::Error});
            return Verdict::Skip;
        }
    }

    Verdict take(IncomingFile file) {
        requirePlainName(file.name);
        requireSoundFile(file);
        if (wantsDashes(file.name)) file.name = replaceAll(file.name, "_", "-");
        const Verdict verdict = replacesAll_ ? Verdict::Import : settleConflict(file);
        if (verdict == Verdict::Import) copyAndMerge(file);
        return verdict;
    }

    bool wantsDashes(const std::string& name) {
        if (!contains(name, '_') || contains(name, '-')) return false;
        if (!changesUnderscores_)
            changesUnderscores_ = prompter_.askYes(
                {targetOf(name) + " Underscore in name",
                 "STRONGLY Recommend you change any underscore to a dash in release names.\nOkay to change to dash?",
                 Icon::None});
        return *changesUnderscores_;
    }

    std::string progressText(const IncomingFile& file) const {
        return fmt::format(" ({} of {})", file.position, folder_.files.size());
    }

    Verdict settleConflict(IncomingFile& file) {
        if (!exists(file.name)) {
            if (!settings_.rebuildDatabase)
                prompter_.tell({"Importing NEW File " + file.release(),
                                "Importing NEW File " + file.name + "\n\n" + progressText(file) + "\n"});
            return Verdict::Import;
        }
        while (!skipsAll_) {
            const std::string answer = askAboutConflict(file);
            replacesAll_ = answer == "RALL";
            skipsAll_ = answer == "SALL";
            if (answer == "R" || replacesAll_ || (answer == "N" && rename(file))) return Verdict::Import;
            if (answer == "C") return Verdict::CancelRun;
            if (answer == "S") {
                prompter_.tell(
                    {"SKIP Importing File " + file.release(), targetOf(file.name) + "\n\nSkipping this File \n"});
                break;
            }
            if (answer != "N" && !skipsAll_) prompter_.playErrorSound();
        }
        return Verdict::Skip;
    }

    std::string askAboutConflict(const IncomingFile& file) const {
        const std::string target = targetOf(file.name);
        const std::string text =
            fmt::format("{}\n\nFile Already Exists on file server drive {}\n\n"
                        "File server Material Usage: {}\nImport File Material Usage: {}\n\n"
                        "Replace, RALL=replace all, reName to, Skip, SALL=skip all, Cancel (R/RALL/N/S/C/): ",
                        target, upperCase(settings_.dataDrive), barListDescription(target, station_.store),
                        incomingDescription(file));
        return trimUpper(prompter_.inputOrEmpty({"Importing File " + file.release() + " " + progressText(file), text}));
    }

    /// What the file itself says, also where the lists are read from the database.
    std::string incomingDescription(const IncomingFile& file) const {
        const std::optional<BarListHeader> header =
            FileStore(station_.shop, station_.disk, prompter_, station_.clock).loadBarListHeader(sourceOf(file));
        return header ? header->release.materialUsage.trimmed() : "";
    }

    /// The number behind the job's highest release, with as many digits as the file's own; empty when it is no use.
    std::string nextFreeRelease(const IncomingFile& file) const {
        const std::string job = jobNumberFromReleaseName(file.release(), settings_);
        double highest = 0;
        for (const ReleaseRecord& release : station_.store.loadReleases(job))
            highest = std::max(highest, leadingNumber(stripNonDigits(
                                            shortReleaseNumber(trimUpper(release.releaseNumber), job, settings_))));
        const int digits = countOf(shortReleaseNumber(file.release(), job, settings_));
        const std::string next =
            job + (contains(file.name, '-') ? "-" : "") + safeRight("000000" + numberText(highest + 1), digits);
        return sameText(next, file.release()) || next.size() > longestReleaseName || exists(next) ? "" : next;
    }

    /// False when the user gave no name.
    bool rename(IncomingFile& file) {
        const std::string suggestion = nextFreeRelease(file);
        const InputRequest request{"Importing File " + file.release(),
                                   (suggestion.empty() ? "" : "Next available Release # is: " + suggestion + "\n") +
                                       "Enter New name for " + file.name,
                                   suggestion};
        std::string newName;
        do {
            newName = cleanFileName(prompter_.inputOrEmpty(request), prompter_);
            if (newName.empty()) {
                prompter_.playErrorSound();
                prompter_.tell({"RENAMING Importing File " + file.release(),
                                "RENAME TO file name must not be empty. Please try again\n", Icon::Warning});
                return false;
            }
        } while (!acceptNewName(newName));

        // A rebuild reads nothing from outside: there the new release starts as a copy of ours.
        if (copiesNothing()) station_.disk.copy(targetOf(file.name), targetOf(newName));
        prompter_.tell({"RENAMED Importing File ", file.release() + " has been RENAMED to " + newName + "\n"});
        file.name = newName;
        return true;
    }

    bool acceptNewName(const std::string& name) const {
        const std::string again = "\nPlease enter a different release name";
        if (name.size() > longestReleaseName)
            prompter_.tell(
                {"Release Name Too Long!",
                 fmt::format("{}: A release name has at most {} characters.{}", name, longestReleaseName, again),
                 Icon::Warning});
        else if (exists(name))
            prompter_.tell({"Release Already Exists!", name + ": File already exists." + again, Icon::Warning});
        else
            return true;
        prompter_.playErrorSound();
        return false;
    }

    /// Whoever has the job open would save its releases, or this very bar list, over what is imported.
    std::optional<FileLock> lockJobOf(const IncomingFile& file) const {
        if (!settings_.rivavivirLocking) return std::nullopt;
        const std::string path = copiesNothing() ? targetOf(file.name) : sourceOf(file);
        const std::string job = jobOfImportedBarList({.name = file.release(), .path = path}, station_);
        if (job.empty()) return std::nullopt;
        std::optional<FileLock> lock = FileLock::onJob(job, station_.store);
        if (!lock) throw Error("Job " + job, "it is being used by someone else; please try later");
        return lock;
    }

    /// Where the job's release file holds work that its rows do not, the detailer chooses first, as at the opening
    /// of its releases, before anything of the file is written. False where both are left as they are: the file is
    /// then skipped.
    bool settleReleasesOf(const IncomingFile& file) {
        const std::string path = copiesNothing() ? targetOf(file.name) : sourceOf(file);
        const std::string job = jobOfImportedBarList({.name = file.release(), .path = path}, station_);
        if (job.empty() || settledJobs_.contains(trimUpper(job))) return true;
        if (!settleReleasesApartFromFile(job, station_, "release " + file.release() + " from the import folder"))
            return false;
        settledJobs_.insert(trimUpper(job));
        return true;
    }

    void copyAndMerge(const IncomingFile& file) {
        const std::optional<FileLock> jobLock = lockJobOf(file);
        if (!settleReleasesOf(file)) return;
        const std::string target = targetOf(file.name);
        const bool isItself = isOwnFolder_ && sameText(file.name, file.fileName);
        // Where the mode keeps no files, the file goes nowhere: its lines become rows, and its header the job's and
        // the release's, read where it stands.
        const bool filed = copiesNothing() || keepsBarListFiles(settings_);
        const std::string read = filed ? target : sourceOf(file);
        if (!copiesNothing()) {
            noteImport(ImportStage::Copying, target, station_);
            try {
                if (!isItself && filed) station_.disk.copy(sourceOf(file), target);
                if (settings_.edbInUse()) storeLinesOf(read, target, file.release());
            } catch (const Error&) {
                // Told as this file's failure; what the note would say next time, this run says now.
                dropImportNote(station_);
                throw;
            }
        }
        // From here on the file is in, and a failure leaves it to be listed by the next run or the jobs screen.
        noteImport(ImportStage::Copied, target, station_);

        const RebuildOutcome merged = rebuildReleasesFromFiles({.name = file.release(), .path = read}, station_);
        dropImportNote(station_);
        if (merged.jobAdded) ++outcome_.newJobLines;
        if (merged.releaseAdded) ++outcome_.newReleaseLines;
        ++outcome_.imported;
        if (settings_.rebuildDatabase && outcome_.imported % 10 == 0) prompter_.play(Sound::Beep);
        importedNames_ += " " + releaseNameFromDatPath(file.name);
    }

    /// A file that no program wrote as a bar list goes over nothing that is here, and is left where it is. It is
    /// judged before anything is asked of it.
    void requireSoundFile(const IncomingFile& file) const {
        const std::string path = copiesNothing() ? targetOf(file.name) : sourceOf(file);
        const std::string damage = barListFileDamage(path, station_.disk, LinesRequired::AtLeastOne);
        if (!damage.empty()) throw Error(path, damage + "; nothing was copied from it, and it was skipped.");
    }

    /// In the database the list is rows of its own, which the file that came in fills.
    void storeLinesOf(const std::string& file, const std::string& target, const std::string& release) {
        const std::optional<StoredBarList> list =
            FileStore(station_.shop, station_.disk, prompter_, station_.clock).loadBarList(file);
        if (!list) throw Error(file, "the file was not copied");
        tellIfCutOff(file, *list, prompter_);
        station_.store.saveBarLines(target, list->lines);
        const LinesNotKept notKept = linesNotKept(list->lines);
        outcome_.linesNotStored += static_cast<int>(notKept.leftOut.size());
        if (!notKept.empty()) notKeptTexts_ += "Release " + release + ":\n\n" + linesNotKeptText(notKept) + "\n\n";
    }

    void tellSummary() const {
        const int count = countOf(folder_.files);
        prompter_.playNoticeSound();
        prompter_.tell(
            {importTitle,
             fmt::format("Files on Import Drive = {}\n\nFiles Imported = {}\n\nFiles Skipped = {}\n\n"
                         "Job Screen: new lines added = {}\n\nRelease Screen: new lines added = {}\n\n{}\n\n",
                         count, outcome_.imported, count - outcome_.imported, outcome_.newJobLines,
                         outcome_.newReleaseLines, importedNames_) +
                 (outcome_.linesNotStored > 0
                      ? fmt::format("Lines Not Stored in the Database = {} (lines without a size, comment lines "
                                    "among them)\n\n",
                                    outcome_.linesNotStored)
                      : std::string()) +
                 notKeptTexts_});
    }

    void offerToEmptyFolder() const {
        const std::string title = "EMPTY Import and Merge FOLDER";
        if (!prompter_.askYes({title, "Would you like to EMPTY (ERASE all files from) the Import FOLDER?", Icon::None,
                               Buttons::YesNo, Answer::No, Asked::Always}))
            return;
        // Of a file that failed, this may be the only copy.
        const std::vector<std::string>& failed = outcome_.failedFiles;
        for (const std::string& fileName : folder_.files)
            if (std::ranges::find(failed, fileName) == failed.end()) station_.disk.remove(folder_.path + fileName);
        prompter_.play(Sound::Beep);
        prompter_.tell({title, failed.empty() ? "Import FOLDER has been Emptied"
                                              : "Import FOLDER has been Emptied, except for the files that could not "
                                                "be imported:\n" +
                                                    join(failed, " ")});
    }

    ImportFolder folder_;
    Workstation& station_;
    const Settings& settings_;
    Prompter& prompter_;
    bool isOwnFolder_;
    bool replacesAll_ = false;
    bool skipsAll_ = false;
    std::optional<bool> changesUnderscores_; ///< Asked once.
    std::set<std::string> settledJobs_;      ///< Whose release files stand beside their rows as the detailer chose.
    std::string importedNames_;
    /// Of each list that the database keeps otherwise than its file, what it does not keep, by line.
    std::string notKeptTexts_;
    JobImportOutcome outcome_;
};

} // namespace

JobImportOutcome importAndMergeBarLists(Workstation& station) {
    listFileOfCutOffImport(station);
    std::optional<ImportFolder> folder = chooseImportFolder(station);
    return folder ? JobImport(std::move(*folder), station).run() : JobImportOutcome{};
}

} // namespace torvik
