/*
 * Sends the PDFs that wait in three inbox folders to the job tracking service. The folders
 * themselves are the queue: a PDF is copied to the archive, sent, and removed from its inbox once
 * it was accepted or refused, and otherwise it stays for a later pass. uploadPending walks the
 * folders, splitRunPdf turns the PDF of a run into one for each release, and uploadInboxFile
 * handles a single document through uploadFile. The result of uploadFile decides whether the PDF
 * leaves the inbox.
 */
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/shop_tables.h"
#include "core/records/run_record.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "exchange/tracker/job_tracker.h"
#include "exchange/tracker/tag_number_file.h"
#include "exchange/tracker/tracker_json.h"

#include <fmt/core.h>

#include <set>

namespace torvik {
namespace {

// The values are indexes into inboxKinds, and uploadPending counts from the first to the last, so
// both orders must match.
enum Kind { TagList, LoadList, MillCertificate };

struct InboxKind {
    const char* inbox;
    // uploadFile also recognises load lists and mill certificates by this text, so a changed path
    // needs a change there too.
    const char* servicePath;
    const char* document;
};

constexpr InboxKind inboxKinds[] = {
    {"PDFTAGS\\", "taglists/", "the tag list"},
    {"PDFLOADLISTS\\", "loadlists/", "the load list"},
    {"PDFMILLCERTS\\", "millcerts/", "the mill certificate"},
};

/// A sibling of the inbox: PDFTAGS\ is archived in PDFTAGSARCHIVE\.
std::string archiveOf(const std::string& inbox) {
    // Cuts exactly one character, so the inbox must end with its backslash.
    return inbox.substr(0, inbox.size() - 1) + "ARCHIVE\\";
}

// Relies on uploadPending having put the names in upper case.
std::string withoutPdf(std::string_view name) {
    return replaceAll(name, ".PDF", "");
}

} // namespace

// Failed means that the document was not sent and can be tried again. With Unanswered it went out
// without an accepted or refused end, and with Refused another try would bring the same result.
JobTracker::Upload JobTracker::uploadFile(const std::string& pdfPath, const std::string& servicePath,
                                          std::string_view jobNumber, std::string_view releaseNumber) {
    Disk& disk = station_.disk;
    if (!inUse() || !fileExists(pdfPath, disk)) return Upload::Failed;
    std::optional<std::string> bytes;
    try {
        bytes = readFileBytes(pdfPath, disk);
    } catch (const Error&) {
        // An unreadable PDF is not sent empty: it waits for the next pass.
    }
    if (!bytes) return Upload::Failed;
    std::string url = trimNulls(station_.shop.settings.jobTrackerUrl) + servicePath;

    login();
    // A mill certificate belongs to no job or release, so it needs only the token.
    const bool mill = contains(servicePath, "millcerts/");
    const bool numbersMissing = !mill && (isBlank(jobNumber) || isBlank(releaseNumber));
    if (!hasToken() || numbersMissing) {
        Prompter& prompter = station_.prompter;
        prompter.playErrorSound();
        if (!hasToken()) prompter.tell({"", "Job Tracker Module: Login Token not available", Icon::Warning});
        if (isBlank(jobNumber) && (!mill || !hasToken())) {
            prompter.tell({"",
                           fmt::format("Job number and/or Release number empty\n\nFilename = {}\nurlpath$ = {}\n"
                                       "jobno$ = {}\nrelno$ = {}",
                                       pdfPath, servicePath, jobNumber, releaseNumber),
                           Icon::Warning});
        }
        // With a token the missing numbers are the reason, and a later pass would miss them too.
        // Without one the PDF is to wait until a login works.
        return hasToken() ? Upload::Refused : Upload::Failed;
    }

    // Asked before the URL gets its query below; the answer chooses between PUT for a document the
    // service has and POST for a new one.
    const bool known = !isBlank(getDocument(url, jobNumber, releaseNumber));
    const bool loadList = contains(upperCase(trimNulls(servicePath)), "LOADLISTS/");
    if (loadList) {
        ensureFolder(trackerFolder() + tagNumberFolder, disk);
        // The load list waits in its inbox until writeTagNumbers has written the file for this
        // release.
        if (!fileExists(tagNumberFile(trackerFolder(), releaseNumber), disk)) return Upload::Failed;
    }
    if (known && contains(url, "loadlists/")) url += "?tracking=false";
    const std::string document = jobTrackerUploadDocument(releaseNumber, jobNumber, base64Text(*bytes));
    const TrackerReply reply = send(known ? "PUT" : "POST", url, document);
    // Reads refusal_, which the caller has to clear before the call, or an old refusal would be
    // taken for this one.
    return reply.succeeded() ? Upload::Sent : refusal_ ? Upload::Refused : Upload::Unanswered;
}

/// Copies a run's PDF to the tag list of each of its releases. False, and the PDF left, when it has none.
bool JobTracker::splitRunPdf(const std::string& inbox, const std::string& name) {
    Disk& disk = station_.disk;
    // The caller has checked that the name begins with RID, so three characters can be cut:
    // RID0042.PDF gives the run 0042.
    const std::string runId = trimNulls(withoutPdf(name.substr(3)));
    std::optional<RunRecord> run;
    try {
        if (isPlainName(runId)) run = readRunRecord(runId, station_.shop.settings, disk);
    } catch (const Error&) {
        // Read again by the next pass.
    }
    if (!run) return false;
    bool copied = false;
    for (const auto& release : run->releaseNumbers) {
        const std::string number = release.trimmed();
        if (number.empty() || !isPlainName(number)) continue;
        try {
            // The copy goes into the same inbox under the release's name, where it is an ordinary
            // tag list.
            disk.copy(inbox + name, inbox + number + ".PDF");
            copied = true;
        } catch (const Error&) {
            // The run's PDF stays, and the copy is made again by the next pass.
            return false;
        }
    }
    if (!copied) return false;
    try {
        disk.remove(inbox + name);
    } catch (const Error&) {
        // Handled once in this pass; the copies were made.
    }
    return true;
}

void JobTracker::uploadInboxFile(int kind, const std::string& inbox, const std::string& name) {
    Disk& disk = station_.disk;
    std::string jobNumber;
    std::string releaseNumber;
    std::string servicePath = inboxKinds[kind].servicePath;
    if (kind == MillCertificate) {
        // The first double dash divides the name: A--B--C.PDF goes to millcerts/A/B--C.
        const std::size_t dashes = name.find("--");
        if (dashes == std::string::npos || dashes == 0) return; // left where it is; the others go on
        const auto first = addressSegment(name.substr(0, dashes));
        const auto second = addressSegment(withoutPdf(name.substr(dashes + 2)));
        if (!first || !second) return;
        servicePath += *first + "/" + *second;
    } else {
        releaseNumber = withoutPdf(name);
        if (!isPlainName(releaseNumber)) return;
        // The job comes from the release's bar list, not from the file name. If it is blank, the
        // path gets an empty segment, and uploadFile then refuses the document for its missing
        // number.
        jobNumber = barListJobNumber(barListFilePath(releaseNumber + ".DAT", station_.shop.settings), station_.store);
        const auto job = addressSegment(jobNumber);
        const auto release = addressSegment(releaseNumber);
        if (!job || !release) return;
        servicePath += *job + "/" + *release;
    }

    const std::string archive = archiveOf(inbox);
    const std::string pdf = inbox + name;
    try {
        ensureFolder(archive, disk);
        if (!fileExists(pdf, disk)) return;
        // Archived before it is sent, so that no document can leave the inbox without a copy.
        disk.copy(pdf, archive + name);
    } catch (const Error&) {
        return; // not archived: it stays for the next pass
    }
    refusal_.reset();
    switch (uploadFile(pdf, servicePath, jobNumber, releaseNumber)) {
    case Upload::Failed: return;
    case Upload::Unanswered:
        return tellUnanswered("The documents that wait in the job tracker's folders go with a later pass.");
    case Upload::Refused:
        // The archive keeps its copy.
        tellRefusal(std::string(inboxKinds[kind].document) + " " + name);
        // Goes on to the removal, so a refused document is not offered again in every pass.
        break;
    case Upload::Sent: break;
    }
    try {
        // The PDF goes first. If that fails, the tag number file is still there, and the next pass
        // needs it to send the load list again.
        disk.remove(pdf);
        const std::string tagNumbers = tagNumberFile(trackerFolder(), releaseNumber);
        if (kind == LoadList && fileExists(tagNumbers, disk)) {
            disk.copy(tagNumbers, archive + withoutPdf(name) + ".TXT");
            disk.remove(tagNumbers);
        }
    } catch (const Error&) {
        // What could not be removed is found again, and sent again, by the next pass.
    }
}

void JobTracker::uploadPending() {
    if (!inUse()) return;
    login();
    for (int kind = TagList; kind <= MillCertificate; ++kind) {
        const std::string inbox = trackerFolder() + inboxKinds[kind].inbox;
        ensureFolder(inbox, station_.disk);
        // Names already handled in this pass. A PDF that stays in its inbox shows up in each new
        // listing, and without this set it would be sent again.
        std::set<std::string> handled;
        // Lists again after each split run: RID0042.PDF with two releases is split in the first
        // round, and the second finds the two copies and uploads them. It ends because each name
        // is taken only once.
        for (bool listAgain = true; listAgain;) {
            listAgain = false;
            for (const std::string& listed : listFiles(inbox + "*.PDF", station_.disk)) {
                // The test for RID, the removal of .PDF and the set all compare upper case.
                const std::string name = upperCase(trimNulls(listed));
                if (!handled.insert(name).second) continue;
                if (kind == TagList && name.starts_with("RID")) {
                    // The copies are tag lists of their own, which a new listing finds.
                    if (splitRunPdf(inbox, name)) {
                        listAgain = true;
                        break;
                    }
                    continue;
                }
                uploadInboxFile(kind, inbox, name);
            }
        }
    }
}

} // namespace torvik
