#include "cad/release/release_opener.h"

#include "cad/release/link_mending.h"
#include "cad/release/release_backups.h"
#include "cad/session/drawing_session.h"
#include "core/dates/date_text.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/companion_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_aside.h"
#include "core/files/file_names.h"
#include "core/files/last_used.h"
#include "core/files/macro_files.h"
#include "core/files/release_names.h"
#include "core/files/shared_file.h"
#include "core/files/stock_lap_files.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/job_entry.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace torvik {
namespace {

constexpr std::string_view copyMarker = ",COPY";

/// The jobs screen keeps a job's fabrication union rule in the job master. The job in a list's header is a copy,
/// only as new as the last time that header was written, so the rule chosen since is taken from the job master.
void takeUnionRuleFromJobMaster(JobRecord& job, DataStore& store) {
    if (job.jobNumber.blank()) return;
    const std::vector<JobRecord> jobs = store.loadJobs();
    const auto listed =
        std::ranges::find_if(jobs, [&](const JobRecord& j) { return sameText(j.jobNumber, job.jobNumber); });
    if (listed != jobs.end()) job.fabRule = listed->fabRule;
}
constexpr auto notFoundTitle = "Detailing File Not Found";

/// One try at opening what was typed into the picker. Each refusal has told the user why.
class ReleaseOpener {
public:
    ReleaseOpener(ReleaseContents& contents, std::string& establishRelease, DrawingSession& drawing,
                  Workstation& workstation, const ReleaseOpening& opening)
        : contents_(contents), establishRelease_(establishRelease), drawing_(drawing), station_(workstation),
          opening_(opening) {}

    /// Null when nothing was opened. After a copy, `entry` is the name of the new release.
    std::unique_ptr<OpenRelease> open(std::string& entry);
    bool givenUp() const { return givenUp_; }

private:
    bool copyRelease(std::string& entry, std::size_t marker);
    void copyAllFiles(const std::string& from, const std::string& to, const BarListHeader& header);
    std::optional<BarListHeader> createDetailingFile(const std::string& name);
    /// What the detailer's choice between the file and the rows writes, once the release is open.
    using SideKept = std::function<void()>;
    std::optional<SideKept> chooseBetweenFileAndRows(const std::string& name, StoredBarList& lines);
    void tellNotFound(const std::string& name);
    bool lockJob(std::string_view jobNumber, std::optional<FileLock>& lock);
    bool openDrawing(OpenRelease& release);

    std::string pathOf(std::string_view name) const { return barListFilePath(name, settings()); }
    const Settings& settings() const { return station_.shop.settings; }
    void refuse(const std::string& title, const std::string& text);

    ReleaseContents& contents_;
    std::string& establishRelease_;
    DrawingSession& drawing_;
    Workstation& station_;
    const ReleaseOpening& opening_;
    bool givenUp_ = false;
};

std::unique_ptr<OpenRelease> ReleaseOpener::open(std::string& entry) {
    const std::size_t marker = entry.find(copyMarker);
    if (marker != std::string::npos && marker > 0 && !copyRelease(entry, marker)) return nullptr;

    std::optional<BarListHeader> header = station_.store.loadBarListHeader(pathOf(entry));
    if (!header && !mayCreateBarList(entry, settings(), station_.prompter)) return nullptr;
    std::optional<FileLock> lock;
    if (!header) {
        // The job is held before its release's first detailing file is written: an opening refused writes nothing.
        if (!lockJob(jobNumberFromReleaseName(entry, settings()), lock)) return nullptr;
        header = createDetailingFile(entry);
    }
    if (!header) {
        tellNotFound(entry);
        return nullptr;
    }
    if (!lock && !lockJob(header->job.jobNumber, lock)) return nullptr;
    // Only the holder of the job may finish a save that was cut off: another one may still be under way.
    if (!settings().readOnlyMode && finishInterruptedSave(pathOf(entry), drawing_.filesOf(entry).path(), station_))
        header = station_.store.loadBarListHeader(pathOf(entry)).value_or(*header);
    std::optional<StoredBarList> lines = station_.store.loadBarList(pathOf(entry));
    if (!lines) throw Error(pathOf(entry), "the detailing file is missing");
    const std::optional<SideKept> keepSideNotChosen = chooseBetweenFileAndRows(entry, *lines);
    if (!keepSideNotChosen) return nullptr;
    takeUnionRuleFromJobMaster(header->job, station_.store);
    auto release =
        std::make_unique<OpenRelease>(entry, *header, std::move(lock), contents_, station_, std::move(lines));

    Shop& shop = station_.shop;
    const std::string job = header->job.jobNumber.trimmed();
    shop.stockLap = loadStockLap(header->job.companyIndex, job, shop, station_.disk);
    shop.macros = loadMacroFile(job, shop.settings, station_.disk);
    if (opening_) opening_(release.get());
    if (!openDrawing(*release)) return nullptr;
    // Only now: an opening given up before here, as at the text height or the drawing, leaves the file and its aside
    // as they were, so that the next opening asks again.
    (*keepSideNotChosen)();
    if (Drawing* drawing = drawing_.drawing())
        mendCompanionsWithDrawing(contents_, *drawing, releaseFilesAt(pathOf(entry)).entityLinks, station_);
    release->noteCompanionsOfDrawingOnDisk();
    release->makeOpeningBackups();
    return release;
}

bool ReleaseOpener::copyRelease(std::string& entry, std::size_t marker) {
    Prompter& prompter = station_.prompter;
    const auto tryAgain = [&prompter](const std::string& title, const std::string& text) {
        prompter.playErrorSound();
        prompter.ask({title, text, Icon::None, Buttons::OkCancel});
        return false;
    };
    const std::string from = cleanFileName(entry.substr(marker + copyMarker.size()), prompter);
    const std::string to = cleanFileName(entry.substr(0, marker), prompter);
    if (from.empty() || !isPlainName(to))
        return tryAgain("Invalid Entry", entry + " is not a valid entry: Please try again.");
    const std::optional<BarListHeader> copied = station_.store.loadBarListHeader(pathOf(from));
    if (!copied) return tryAgain(notFoundTitle, from + ": Release not found. Please try again.");
    if (settings().readOnlyMode) {
        refuse("Copy files: " + from + " to " + to, "Read Only Mode: No files were copied.");
        return false;
    }

    // Somebody may be working in the release that is about to be overwritten.
    const std::optional<BarListHeader> own = station_.store.loadBarListHeader(pathOf(to));
    if (!own && !mayCreateBarList(to, settings(), prompter)) return false;
    BarListHeader header = own && !own->release.materialUsage.blank() ? *own : *copied;
    std::optional<FileLock> overwrittenJob, keptJob;
    if ((own && !lockJob(own->job.jobNumber, overwrittenJob)) || !lockJob(header.job.jobNumber, keptJob)) return false;

    header.release.releaseNumber = to;
    copyAllFiles(from, to, header);
    entry = to;
    return true;
}

void ReleaseOpener::copyAllFiles(const std::string& from, const std::string& to, const BarListHeader& header) {
    const auto drawingOf = [this](const std::string& name) { return drawing_.filesOf(name).path(); };
    copyFileIfPresent(drawingOf(from), drawingOf(to), station_.disk);
    copyReleaseFiles(releaseFilesAt(pathOf(from)), releaseFilesAt(pathOf(to)), station_.disk);
    station_.store.writeBarListHeader(pathOf(to), header);
    station_.prompter.playNoticeSound();
    station_.prompter.tell({"Copy files: " + from + " to " + to, "Torvik Files successfully copied."});
}

/// For a release that its job lists, and that nobody has worked on yet.
std::optional<BarListHeader> ReleaseOpener::createDetailingFile(const std::string& name) {
    const std::string jobNumber = jobNumberFromReleaseName(name, settings());
    if (!isPlainName(name) || jobNumber.empty() || settings().readOnlyMode) return std::nullopt;

    const std::vector<JobRecord> jobs = station_.store.loadJobs();
    const auto job = std::ranges::find_if(jobs, [&](const JobRecord& j) { return sameText(j.jobNumber, jobNumber); });
    if (job == jobs.end()) return std::nullopt;
    const std::vector<ReleaseRecord> releases = station_.store.loadReleases(jobNumber);
    const auto release =
        std::ranges::find_if(releases, [&](const ReleaseRecord& r) { return sameText(r.releaseNumber, name); });
    if (release == releases.end()) return std::nullopt;

    const BarListHeader header{*job, *release};
    // Lines that the database holds without the release's row open as they are, and nothing is written over them.
    if (station_.store.storedLineCount(pathOf(name)) > 0) return header;
    station_.store.saveBarList(pathOf(name), header, BarList().lines());
    saveCompanions(pathOf(name), {}, station_.disk);
    return header;
}

/// Where the file of the release, whose `lines` have been read, holds other lines than its rows, the detailer is told,
/// and opens the rows, as the mode reads them, or the file's lines, which then take the place of `lines`. The side not
/// chosen is kept beside the list by what this returns, once the release is open: the file, set aside, or the rows'
/// lines, which the release's next save replaces. Nothing when the detailer opens neither, which writes nothing.
std::optional<ReleaseOpener::SideKept> ReleaseOpener::chooseBetweenFileAndRows(const std::string& name,
                                                                               StoredBarList& lines) {
    const std::string path = pathOf(name);
    Disk& disk = station_.disk;
    const std::string aside = withExtension(path, asideExtension);
    const bool writes = !settings().readOnlyMode;
    // Answered, or found agreeing with the rows, since the file last changed: what differs now was changed in the
    // rows, as the mode has it, which a mode without line 470 does not write into the file.
    if (settings().edbInUse() && knownSinceItChanged(path, aside, disk)) return [] {};
    std::optional<ListApartFromFile> apart = station_.store.listApartFromFile(path, lines);
    if (!apart) {
        // So that the rows' saves from now on ask nothing where the mode does not write the file.
        if (!writes || !settings().edbInUse() || settings().edbDualWrite) return [] {};
        return [path, aside, &disk] {
            try {
                noteFileAsKnown(path, aside, disk);
            } catch (const Error&) {
                // An aside that keeps its older time only has the file set beside the rows once more at the next
                // opening.
            }
        };
    }
    const std::optional<FileInfo> file = disk.info(path);
    const auto counted = [](int count) { return count == 1 ? std::string("1 line") : fmt::format("{} lines", count); };
    std::string text = fmt::format("The database holds {} of Release {}, and its file {} holds {}, saved {}.\n\n",
                                   counted(apart->rowLines), name, fileNamePart(path), counted(apart->fileLines),
                                   file ? longDateTimeText(file->modified) : std::string("at a time unknown"));
    text += writes ? fmt::format("Yes opens the database's lines, and sets the file aside as {}.\n"
                                 "No opens the file's lines, which the release's next save writes into the database; "
                                 "the database's lines are kept in {}.\n",
                                 fileNamePart(aside), fileNamePart(aside))
                   : std::string("Yes opens the database's lines, No the file's.\n");
    text += "Cancel opens neither.";
    const Answer answer = station_.prompter.ask(
        {"Release " + name + ": Its File Differs", text, Icon::Warning, Buttons::YesNoCancel, Answer::Yes});
    if (answer != Answer::Yes && answer != Answer::No) return std::nullopt;
    SideKept keep = [] {};
    if (writes && answer == Answer::Yes) {
        keep = [path, aside, &disk] {
            disk.copy(path, aside);
            disk.remove(path);
        };
    } else if (writes) {
        keep = [aside, rows = apart->rows, &disk] {
            disk.replace(aside, barListFileBytes(aside, rows.header, rows.lines));
        };
    }
    if (answer == Answer::No) lines = std::move(apart->file);
    return keep;
}

void ReleaseOpener::tellNotFound(const std::string& name) {
    const std::string notFound = name + ": Release not found.";
    if (settings().readOnlyMode) return refuse(notFoundTitle, notFound);

    station_.prompter.playErrorSound();
    const Answer answer = station_.prompter.ask(
        {notFoundTitle, notFound + "\nLaunch Quenra to create this Detailing file?", Icon::None, Buttons::YesNoCancel});
    if (answer == Answer::Yes) {
        establishRelease_ = name;
        establishInSuite(station_);
    }
    // Whatever the answer, the picker comes back: it has its own way out of the program, and a question put aside
    // with Esc must not end the program without a word.
}

/// False when somebody else holds the lock. Where the shop does not lock, `lock` stays empty.
bool ReleaseOpener::lockJob(std::string_view jobNumber, std::optional<FileLock>& lock) {
    const std::string job = trimUpper(jobNumber);
    if (!station_.shop.cad.jobLocking || job.empty()) return true;
    lock = FileLock::onJob(job, station_.store);
    if (!lock) refuse("Job " + job + " Is In Use", jobLockedText(job, lockLeftBehind(job, station_.store), settings()));
    return lock.has_value();
}

bool ReleaseOpener::openDrawing(OpenRelease& release) {
    const Units units = contents_.units();
    DrawingSettings& drawingSettings = release.drawingSettings();
    if (!textHeightDialog(drawingSettings, TextHeightMode::AskOrCancel, nullptr, units, station_.shop,
                          station_.prompter)) {
        station_.prompter.playErrorSound();
        return false;
    }
    putDwgSettings(release.name(), drawingSettings, settings(), station_.disk);
    writeLastUsed(LastUsed::DetailedRelease, release.name(), settings(), station_.disk, station_.prompter);

    const DrawingOpened opened = drawing_.open(release.name());
    givenUp_ = opened == DrawingOpened::MustExit;
    if (opened != DrawingOpened::Yes) return false;
    drawing_.finishSetup(drawingSettings, units);
    return true;
}

void ReleaseOpener::refuse(const std::string& title, const std::string& text) {
    station_.prompter.playErrorSound();
    station_.prompter.tell({title, text});
}
} // namespace

std::unique_ptr<OpenRelease> chooseAndOpenRelease(const PickRelease& pick, std::string proposal,
                                                  ReleaseContents& contents, std::string& establishRelease,
                                                  DrawingSession& drawing, Workstation& workstation,
                                                  const ReleaseOpening& opening) {
    ReleaseOpener opener(contents, establishRelease, drawing, workstation, opening);
    std::string entry = std::move(proposal);
    while (!opener.givenUp()) {
        std::optional<std::string> typed;
        try {
            typed = pick(entry);
        } catch (const WaitLeft& left) {
            // Left while the picked release was being put among the recent ones: it is not opened either.
            workstation.prompter.playErrorSound();
            workstation.prompter.tell({"Release NOT Opened", left.what(), Icon::Error});
            continue;
        }
        if (!typed) break;
        if (isBlank(*typed)) {
            workstation.prompter.playErrorSound();
            continue;
        }
        entry = replaceAll(trimUpper(*typed), " ", "");
        try {
            if (auto release = opener.open(entry)) return release;
        } catch (const QuitRequested&) {
            break;
        } catch (const Error& error) {
            drawing.abandon();
            workstation.prompter.playErrorSound();
            workstation.prompter.tell({"Release NOT Opened", error.what(), Icon::Error});
        }
        if (opening) opening(nullptr);
    }
    return nullptr;
}

void establishInSuite(Workstation& workstation) {
    workstation.prompter.tell({"Quenra", "Quenra is not installed on this computer.\n\n"
                                         "Jobs and releases can be entered with the release picker's button\n"
                                         "'Job and Releases Screens'."});
}

} // namespace torvik
