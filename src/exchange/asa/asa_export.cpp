/*
 * Asks the user for what an ASA exchange file needs, builds the file from the stored bar list and
 * writes it to the export folder. The questions fill options_, the data store gives the lines,
 * asaRecords turns both into records, and pathFor chooses the place. Comments and reference are
 * asked before the bar list is loaded, the questions about its lines afterwards. The file is
 * written after the last check, so stopping earlier leaves an existing file as it was. The offer
 * to store the name in a release note comes last, and its failure does not undo the file.
 */
#include "exchange/asa/asa_export.h"

#include "barlist/commands/print_selection.h"
#include "barlist/grid/asa_offer.h"
#include "barlist/list/release_contents.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/lines/accessories.h"
#include "core/lines/f_column.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "exchange/asa/asa_records.h"
#include "jobs/lines_apart_from_file.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr const char* title = "File Creation";
// The question in askComments spells out 20 as well, so both change together.
constexpr int maxComments = 20;
constexpr std::size_t noteWidth = 15;
constexpr MarksStop notCreated{title, "No file is created", "create the file again"};

// Serves one run: options_ collects answers as run() goes, and a choice made in an earlier run
// would remain set. Holds references, so the request, the release and the workstation must outlive
// it.
class AsaExport {
public:
    AsaExport(const AsaFileRequest& request, ReleaseContents& release, Workstation& workstation)
        : request_(request), release_(release), station_(workstation), prompter_(workstation.prompter),
          shop_(workstation.shop) {}

    bool run(std::string_view barListFile);

private:
    std::string ask(const std::string& text, const std::string& proposal = "", const char* boxTitle = title) {
        return prompter_.inputOrEmpty({boxTitle, text, proposal, Asked::ByCommand});
    }
    std::string fileNameAndChoices();
    std::vector<std::string> askComments();
    std::optional<std::vector<BarlineRecord>> selectLines(std::vector<BarlineRecord> lines);
    bool askT3A(const std::vector<BarlineRecord>& lines);
    bool acceptAccessories(const std::vector<BarlineRecord>& lines);
    std::string pathFor(const std::string& name);
    void offerReleaseNote(const std::string& path);

    const AsaFileRequest& request_;
    ReleaseContents& release_;
    Workstation& station_;
    Prompter& prompter_;
    const Shop& shop_;
    AsaOptions options_;
};

/// A name of two or more points that ends in ".S" asks for the program's own T3 types.
std::string AsaExport::fileNameAndChoices() {
    const std::string trimmed = trimNulls(request_.fileName);
    // "J12.ABC.S" has two points, so it becomes "J12.ABC" and sets keepT3Types; "J12.S" has one
    // and is returned as typed, untrimmed.
    if (std::ranges::count(trimmed, '.') < 2) return request_.fileName;
    if (trimmed.size() >= 2 && sameText(trimmed.substr(trimmed.size() - 2), ".S")) {
        options_.t3.keepT3Types = true;
        return trimmed.substr(0, trimmed.size() - 2);
    }
    return trimmed;
}

// Collects texts until a blank answer or the limit. The proposal comes from the job that the
// caller passed in, because run() asks this before it loads the bar list.
std::vector<std::string> AsaExport::askComments() {
    const std::string mtr = trimUpper(release_.job.mtrRequired);
    // "D" proposes "DOMESTIC, MTR'S REQUIRED", "Y" proposes "MTR'S REQUIRED", and any other value
    // proposes nothing.
    std::string first = mtr == "D" ? "DOMESTIC" : "";
    if (mtr == "Y" || mtr == "D") first += (first.empty() ? "" : ", ") + std::string("MTR'S REQUIRED");
    std::vector<std::string> comments;
    for (int n = 1; n <= maxComments; ++n) {
        const std::string text = fmt::format("You can enter from 1 to 20 Comment/Address Records\n\n"
                                             "Enter records below, leave empty when done\n\n"
                                             "Enter Comment/Address Record # {} below:\n",
                                             n);
        std::string answer = ask(text, n == 1 ? first : "");
        if (isBlank(answer)) break;
        comments.push_back(std::move(answer));
    }
    return comments;
}

std::optional<std::vector<BarlineRecord>> AsaExport::selectLines(std::vector<BarlineRecord> lines) {
    const auto emptyF = [this](const BarlineRecord& line) { return lineRelOrFIsEmpty(line, shop_); };
    // With no F value to choose by, the question is left out; an empty list passes here too.
    if (std::ranges::all_of(lines, emptyF)) return lines;
    const std::string text = "You can create an ASA Barlist for All lines or\n\n" +
                             relFieldPrompt("just for those lines matching an F field value.", shop_) +
                             "\n\n\nIf you want to include only particular lines, then\n\n" +
                             relFieldPrompt("(enter the F field value below:", shop_) + "\n\n";
    const std::size_t longest = shop_.cad.fColumnIsRel ? 4 : 2;
    std::string value;
    const InputRequest request{"ASA File Creation", text, "", Asked::ByCommand};
    InputRequest asked = request;
    for (;;) {
        value = trimUpper(prompter_.inputOrEmpty(asked));
        if (value.size() <= longest) break;
        prompter_.playErrorSound();
        asked = askedAgain(request, atMostCharacters(longest, value));
    }
    if (value.empty()) return lines;
    // The value is not empty here, so lines with an empty F text are dropped too. Case and padding
    // do not count.
    std::erase_if(lines, [&](const BarlineRecord& line) { return !sameText(lineRelOrFText(line, shop_), value); });
    if (lines.empty()) {
        prompter_.tell({title, relFieldPrompt("No line has the F field value " + value + ".", shop_)});
        return std::nullopt;
    }
    return lines;
}

// Asks only when the answer matters: the file name has not already chosen keepT3Types, and a
// chosen line has type T3A. It therefore needs the results of fileNameAndChoices and selectLines.
bool AsaExport::askT3A(const std::vector<BarlineRecord>& lines) {
    if (options_.t3.keepT3Types) return false;
    if (std::ranges::none_of(lines, [](const BarlineRecord& line) { return trimUpper(line.typ) == "T3A"; }))
        return false;
    return prompter_.askYes({"Translate the Quenra type T3A to ASA type T3",
                             "Do you want to translate the Quenra type T3A to the ASA type T3", Icon::Question,
                             Buttons::YesNo, Answer::No});
}

// Counts by lineIsAccessory, the same test by which asaRecords leaves lines out, so the two must
// stay in step.
bool AsaExport::acceptAccessories(const std::vector<BarlineRecord>& lines) {
    const Units units = release_.units();
    const auto accessories =
        std::ranges::count_if(lines, [&](const BarlineRecord& line) { return lineIsAccessory(line, units, shop_); });
    if (accessories == 0) return true;
    return prompter_.askYes({title,
                             fmt::format("Warning: There are {} Accessories Line(s). They will not be converted.\n\n"
                                         "Continue file creation?",
                                         accessories),
                             Icon::Question});
}

/// A name that would lead out of the export folder.
bool leadsOut(std::string_view name, std::string_view extension) {
    // The extension is tested as well because pathFor uses it as a folder name: "A..." has the
    // extension "..", which would lead to the parent folder.
    const auto isDots = [](std::string_view text) { return text == "." || text == ".."; };
    return name.find_first_of("\\/:") != std::string_view::npos || isDots(trimmedView(name)) ||
           isDots(trimmedView(extension));
}

// Picks the subfolder named like the extension when it exists, otherwise the export folder:
// "J12.ABC" goes to c:\asafiles\ABC\J12.ABC or to c:\asafiles\J12.ABC.
std::string AsaExport::pathFor(const std::string& name) {
    std::string folder = trimNulls(shop_.settings.asaFolder);
    if (folder.empty()) folder = "c:\\asafiles";
    if (folder.ends_with('\\')) folder.pop_back();
    const std::size_t point = name.find('.');
    // Counted from the first point, so "J.1.ABC" has the extension "1.ABC". A name without a point
    // is its own extension.
    const std::string extension = point == std::string::npos ? name : name.substr(point + 1);
    // Refused before ensureFolder, so such a name touches no folder.
    if (leadsOut(name, extension)) throw Error(name, "the name leads out of the folder of ASA files " + folder);
    ensureFolder(folder, station_.disk);
    const std::string subFolder = folder + "\\" + trimNulls(extension);
    if (!isBlank(extension) && folderExists(subFolder, station_.disk)) return subFolder + "\\" + name;
    return folder + "\\" + name;
}

// Puts the name into the first blank note of the stored release. It returns quietly when the
// header has no job or release number, the user declines, or the release or a blank note is not
// found.
void AsaExport::offerReleaseNote(const std::string& path) {
    const std::string jobNumber = release_.job.jobNumber.trimmed();
    if (jobNumber.empty() || release_.release.releaseNumber.blank()) return;
    const std::string name = fileNamePart(path);
    if (!prompter_.askYes({title,
                           name + ": Store this name in the next available Release screen Note field?",
                           Icon::Question,
                           Buttons::YesNo,
                           {},
                           Asked::Always}))
        return;
    // Must come before loadReleases, because the whole list read there is changed and saved back.
    if (!settleReleasesApartFromFile(jobNumber, station_, "the file's name in a note of the release")) return;
    std::vector<ReleaseRecord> releases = station_.store.loadReleases(jobNumber);
    const auto found = std::ranges::find_if(releases, [this](const ReleaseRecord& record) {
        return sameText(record.releaseNumber, release_.release.releaseNumber);
    });
    if (found == releases.end()) return;
    const auto slot = std::ranges::find_if(found->note, [](const auto& note) { return note.blank(); });
    if (slot == found->note.end()) return;
    const auto slotNumber = slot - found->note.begin() + 1;
    std::string note = name;
    for (;;) {
        note = trimUpper(
            ask(fmt::format("You can add to the note below which will be saved in Release note # {}\n\n", slotNumber),
                note, "Store Control Code in Note Field"));
        // An answer of 18 characters is reported as 3 too many and proposed again for shortening.
        if (note.size() <= noteWidth) break;
        prompter_.tell({note, fmt::format(" {} Too many characters, 15 characters maximum - please try again",
                                          note.size() - noteWidth)});
    }
    *slot = note;
    // The slot lies inside *found, so this copy already holds the new note.
    release_.release = *found;
    station_.store.saveReleases(jobNumber, releases);
}

bool AsaExport::run(std::string_view barListFile) {
    const std::string name = fileNameAndChoices();
    options_.jobNumber = request_.jobNumber;
    options_.releaseNumber = request_.releaseNumber;
    options_.controlCode = request_.controlCode;
    options_.comments = askComments();
    options_.reference = safeLeft(ask("You can enter 1-15 characters for 3B Reference Record\n\n"
                                      "Enter 1-15 characters below:\n"),
                                  15);

    std::optional<StoredBarList> stored = station_.store.loadBarList(barListFile);
    if (!stored) throw Error(barListFile, "the bar list is missing");
    release_.job = stored->header.job;
    release_.release = stored->header.release;
    // Named by their place in the list, whichever of them the file takes.
    for (std::size_t at = 0; at < stored->lines.size(); ++at) stored->lines[at].line = static_cast<LineNo>(at + 1);
    const auto lines = selectLines(std::move(stored->lines));
    // The marks of the chosen lines alone are checked, so a line left out by its F value cannot
    // stop the export.
    if (!lines || stoppedByMarks(*lines, release_.units(), notCreated, prompter_)) return false;
    options_.t3.translateT3A = askT3A(*lines);
    if (!acceptAccessories(*lines)) return false;

    // The records are complete before a folder or file is touched, so a length that the file
    // cannot hold throws with the disk unchanged.
    const std::vector<std::string> records = asaRecords(release_.job, release_.release, *lines, options_, shop_);
    const std::string path = pathFor(name);
    if (fileIsThere(path, station_.disk) &&
        !prompter_.askYes({title, path + ": File already exists.\n\nReplace existing file?", Icon::Question})) {
        prompter_.playErrorSound();
        return false;
    }
    writeFileBytes(path, asaFileBytes(records), station_.disk);
    // Without this inner catch an Error would reach asaFileCreate, which returns false although
    // the file was written.
    try {
        offerReleaseNote(path);
    } catch (const Error& error) {
        // The file stands; only the note was not stored.
        prompter_.tell({title, error.what(), Icon::Warning});
    }
    prompter_.playNoticeSound();
    return true;
}

} // namespace

// Turns an Error from any step into a message and false. Exceptions of other types pass through to
// the caller.
bool asaFileCreate(const AsaFileRequest& request, std::string_view barListFile, ReleaseContents& release,
                   Workstation& workstation) {
    try {
        return AsaExport(request, release, workstation).run(barListFile);
    } catch (const Error& error) {
        workstation.prompter.tell({title, error.what(), Icon::Error});
        return false;
    }
}

} // namespace torvik
