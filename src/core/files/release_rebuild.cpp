#include "core/files/release_rebuild.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/files/release_names.h"
#include "core/lines/line_lists.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <algorithm>

namespace torvik {
namespace {

/// The job that a release belongs to, by its name and by the job number in its file's header.
std::string jobOfRelease(const std::string& name, const std::string& releasePart, const std::string& headerJob,
                         const Settings& settings) {
    if (settings.rebuildDatabase) return headerJob;
    if (std::ranges::count(name, '-') > 1 && !headerJob.empty() && name.starts_with(headerJob)) return headerJob;

    std::string job = trimNulls(safeLeft(name, std::ssize(name) - std::ssize(releasePart)));
    if (job.empty()) job = headerJob;
    if (job.empty()) job = trimNulls(name.substr(0, contains(name.substr(1), '_') ? name.find('_', 1) : 8));
    if (job.size() > 1 && job.ends_with('-')) job.pop_back();
    return job;
}

/// False when the job was there already.
bool addJob(JobRecord job, ProgramMode mode, DataStore& store) {
    std::vector<JobRecord> jobs = store.loadJobs(mode);
    const bool missing =
        std::ranges::none_of(jobs, [&](const JobRecord& known) { return sameText(known.jobNumber, job.jobNumber); });
    if (missing) {
        job.companyIndex = 0;
        const auto slot = static_cast<std::size_t>(lastUsedJobLine(jobs));
        jobs.resize(std::max(jobs.size(), slot + 1));
        jobs[slot] = job;
    }
    store.saveJobs(jobs, mode);
    return missing;
}

bool mayReplace(const ReleaseRecord& existing, const ReleaseRecord& incoming, std::string_view askingCompanyWord,
                Workstation& station) {
    if (isBlank(askingCompanyWord)) return true;
    const std::string company = readCompanyFile(station.shop.settings, station.disk).front();
    if (!contains(upperCase(company), trimUpper(askingCompanyWord))) return true;
    const std::string text = "Computer existing Material Usage: " + existing.materialUsage.trimmed() +
                             "\n\nIncoming Detailer Material Usage: " + incoming.materialUsage.trimmed() +
                             "\n\nThe Release file will be replaced in any case; however,"
                             "\n\nDo you want to replace the existing Release Line info? \n\n";
    return station.prompter.ask({"Replace Release Line Info?", text, Icon::None, Buttons::YesNo, Answer::No}) !=
           Answer::No;
}

/// What the shop has entered about making and delivering a release is not the detailer's to overwrite.
ReleaseRecord withShopEntries(ReleaseRecord incoming, const ReleaseRecord& existing) {
    incoming.dateTagged = existing.dateTagged;
    incoming.revision = existing.revision;
    incoming.orderNo = existing.orderNo;
    incoming.dateToDeliver = existing.dateToDeliver;
    incoming.fabLocation = existing.fabLocation;
    incoming.fabInfo = existing.fabInfo;
    return incoming;
}

/// False when the release was there already.
bool addOrReplaceRelease(const BarListHeader& header, const ImportedBarList& imported, Workstation& station) {
    const ReleaseRecord& incoming = header.release;
    std::vector<ReleaseRecord> releases = station.store.loadReleases(header.job.jobNumber);
    const auto existing = std::ranges::find_if(
        releases, [&](const ReleaseRecord& known) { return sameText(known.releaseNumber, incoming.releaseNumber); });
    const bool missing = existing == releases.end();
    if (missing) {
        if (!releases.empty() && releases.back().releaseNumber.blank()) releases.pop_back();
        releases.push_back(incoming);
    } else if (mayReplace(*existing, incoming, imported.askingCompanyWord, station) && imported.replaceRelease) {
        *existing = withShopEntries(incoming, *existing);
    }
    station.store.saveReleases(header.job.jobNumber, releases);
    return missing;
}

/// The file's header with the job and release under which it is entered; nothing when its name holds no release.
std::optional<BarListHeader> headerToEnter(const ImportedBarList& imported, Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string name = trimNulls(replaceAll(replaceAll(trimUpper(imported.name), ".DAT", ""), ".DET", ""));
    // The file itself, also where the lists are read from a database, which has no rows of it yet.
    std::optional<BarListHeader> header =
        FileStore(station.shop, station.disk, station.prompter, station.clock).loadBarListHeader(imported.path);
    if (!header) throw Error(name, "the imported bar list is missing");

    const std::string headerJob = trimUpper(header->job.jobNumber);
    const std::string releasePart = shortReleaseNumber(name, headerJob, settings);
    if (isBlank(releasePart)) return std::nullopt;

    const bool estimating = imported.mode == ProgramMode::Estimating;
    header->job.jobNumber = estimating ? name : jobOfRelease(name, releasePart, headerJob, settings);
    header->release.releaseNumber = name;
    if (header->job.jobNumber.blank()) throw Error(imported.path, "the bar list names no job");
    // Checked before the job is entered: a job whose releases cannot be kept would stay behind alone.
    requirePlainName(header->job.jobNumber.trimmed());
    return header;
}

} // namespace

std::string jobOfImportedBarList(const ImportedBarList& imported, Workstation& station) {
    const std::optional<BarListHeader> header = headerToEnter(imported, station);
    return header ? header->job.jobNumber.trimmed() : "";
}

RebuildOutcome rebuildReleasesFromFiles(const ImportedBarList& imported, Workstation& station) {
    const std::optional<BarListHeader> header = headerToEnter(imported, station);
    if (!header) return {};

    RebuildOutcome outcome;
    outcome.jobAdded = addJob(header->job, imported.mode, station.store);
    outcome.releaseAdded = imported.mode != ProgramMode::Estimating && addOrReplaceRelease(*header, imported, station);
    return outcome;
}

} // namespace torvik
