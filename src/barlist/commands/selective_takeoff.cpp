/*
 * Copies lines of the open detailing list that share an F value into other bar lists, either for
 * one value or for each value in turn. Each copy goes through the same steps: find the target's
 * path, ask whether it may be written, collect the lines, then save. Lists that were saved are
 * noted along the way, and at the end those whose release the job does not list yet are offered
 * for adding. The offer must therefore come after the takeoffs. The open list is only read.
 */
#include "barlist/commands/selective_takeoff.h"

#include "barlist/list/release_contents.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/release_names.h"
#include "core/lines/f_column.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_lists.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace torvik {
namespace {

// `production` decides the rules: which lines are taken, whether multipliers are folded and
// whether tagged lines raise a warning. The two texts only word the messages.
struct TargetKind {
    bool production;
    std::string_view word;
    std::string_view shortName;
};

constexpr TargetKind productionList{true, "Barlist", "Barlist"};
constexpr TargetKind detailingList{false, "Detailing", "Det File"};

/// The shop floor's lists know no multipliers. One that the quantity has no room for stays where it is.
void foldMultipliers(BarlineRecord& line) {
    // Quantity 4 with Req 3 and Times 2 becomes 12, then 24, and both multipliers end at 0, so the
    // pieces stay the same. Each is tried by itself: where Req has no room, Times may still be
    // folded.
    for (std::int32_t* multiplier : {&line.req, &line.times}) {
        const std::int64_t product = std::int64_t{line.qty} * *multiplier;
        // A multiplier of 0 means none was given. Multiplying by it would wipe out the quantity.
        if (*multiplier <= 0 || narrowToInt32(product) != product) continue;
        line.qty = narrowToInt32(product);
        *multiplier = 0;
    }
}

// The result points into `releases` and is void once that vector grows or is read again; null when
// no release has the name.
const ReleaseRecord* findRelease(const std::vector<ReleaseRecord>& releases, std::string_view name) {
    const auto found =
        std::ranges::find_if(releases, [name](const ReleaseRecord& r) { return sameText(r.releaseNumber, name); });
    return found == releases.end() ? nullptr : &*found;
}

// Serves one run of the command. It keeps references to what the caller passes in, so those must
// outlive it.
class SelectiveTakeoff {
public:
    SelectiveTakeoff(const ReleaseContents& open, std::string_view ownPath, const TakeoffRequest& request,
                     const SettleReleases& settleReleases, Workstation& workstation)
        : open_(open), ownPath_(ownPath), request_(request), settleReleases_(settleReleases), station_(workstation),
          prompter_(workstation.prompter), job_(open.job.jobNumber.trimmed()) {}

    void takeOffOneValue();
    void takeOffAllValues();
    void offerNewReleases();

private:
    std::vector<std::string> distinctValues() const;
    void takeOff(const std::string& value, const TargetKind& kind, const std::string& name);
    bool mayWrite(const std::string& value, const TargetKind& kind, const std::string& name,
                  const std::optional<StoredBarList>& target);
    std::vector<BarlineRecord> linesOfValue(const std::string& value, const TargetKind& kind) const;
    BarListHeader newHeader(const std::string& release) const;

    std::string inShopWords(std::string_view text) const { return relFieldPrompt(text, station_.shop); }
    static std::string titleOf(const TargetKind& kind) {
        return fmt::format("Selective Takeoff to {} File", kind.word);
    }
    // Returns nothing, so that a void method can refuse and leave in one statement.
    void refuse(const std::string& text, const std::string& title = {}) {
        prompter_.playErrorSound();
        prompter_.tell({title, text});
    }

    const ReleaseContents& open_;
    std::string_view ownPath_;
    const TakeoffRequest& request_;
    const SettleReleases& settleReleases_;
    Workstation& station_;
    Prompter& prompter_;
    std::string job_;
    struct Written {
        std::string release;
        std::string path;
    };
    // Grows only after a save has succeeded, and is what the offer of new releases goes through.
    std::vector<Written> listsWritten_;
};

void SelectiveTakeoff::takeOffOneValue() {
    const bool toBarList = !isBlank(request_.barList);
    const bool toDetailingFile = !isBlank(request_.detailingFile);
    if (toBarList && toDetailingFile)
        return refuse("You can not specify BOTH a barlist and detailing file\nNo action taken");
    // Both names given was ruled out above, so equal flags mean that neither was.
    if (toBarList == toDetailingFile || isBlank(request_.value))
        return refuse(inShopWords("File Name or F Field Index Not Entered"));
    takeOff(request_.value, toBarList ? productionList : detailingList,
            toBarList ? request_.barList : request_.detailingFile);
}

void SelectiveTakeoff::takeOffAllValues() {
    const std::vector<std::string> values = distinctValues();
    if (values.empty()) return refuse("All REL fields are empty.\n\nSelective Takeoff Procedure cancelled.");

    // All production lists are asked for first, and the detailing files follow in a second round
    // only if "+DET" was entered.
    for (const TargetKind& kind : {productionList, detailingList}) {
        if (!kind.production && !sameText(request_.detailingFile, "+DET")) return;
        for (const std::string& value : values) {
            // Job 1234 with the value A proposes 1234-A, which the detailer may type over.
            const std::string proposal = job_ + "-" + value;
            const std::string name = prompter_.inputOrEmpty(
                {fmt::format("Create {}", kind.shortName),
                 fmt::format("{} Create {} for {} = {}\n\nEnter S to skip this release\n\nClick Okay to proceed",
                             proposal, kind.shortName, inShopWords("F field value"), value),
                 proposal, Asked::ByCommand});
            // A blank name ends both rounds, while S passes over one list. Lists already written
            // stay, and their releases are still offered afterwards. A refusal inside `takeOff`
            // does not end the round either.
            if (isBlank(name)) return prompter_.tell({"", "Selective Takeoff Procedure cancelled by operator"});
            if (!sameText(name, "S")) takeOff(value, kind, name);
        }
    }
}

// Values that differ only in case count as one, in the spelling and place of the first: a1, B, A1
// gives a1, B.
std::vector<std::string> SelectiveTakeoff::distinctValues() const {
    std::vector<std::string> values;
    std::set<std::string> seen;
    for (const BarlineRecord& line : open_.list.lines()) {
        const std::string value = trimNulls(lineRelOrFText(line, station_.shop));
        if (!value.empty() && seen.insert(upperCase(value)).second) values.push_back(value);
    }
    return values;
}

void SelectiveTakeoff::takeOff(const std::string& value, const TargetKind& kind, const std::string& name) {
    std::string path = typedBarListPath(name, station_.shop.settings);
    // A production list typed with the detailing extension goes to the .DAT file instead. This
    // comes before the test against the open file, which has to see the final path.
    if (kind.production) path = replaceAll(path, ".DET", ".DAT");
    if (path.empty()) return refuse(name + " is not a valid entry! Please try again.", "Invalid Entry");
    // Writing here would replace or extend the very list that the lines are being read from.
    if (sameText(path, ownPath_)) return refuse(name + " is the open Detailing file.\nNo action taken");
    // Whether a target was found decides the rest: which questions are asked, whether there are
    // lines to keep, and whether a header has to be made.
    std::optional<StoredBarList> target = station_.store.loadBarList(path);
    if (target) tellIfCutOff(path, *target, prompter_);
    if (!target && !mayCreateBarList(path, station_.shop.settings, prompter_)) return;
    if (!mayWrite(value, kind, name, target)) return;

    std::vector<BarlineRecord> lines = linesOfValue(value, kind);
    const std::size_t count = lines.size();
    const std::string found = inShopWords(" record(s) found for F field index = ") + value;
    // Stops before the save. Otherwise replacing with no matching lines would empty an existing
    // list.
    if (count == 0) return refuse("No" + found, titleOf(kind) + " - No Record(s)");

    const std::string release = releaseNameFromBarListPath(path);
    // When appending, the old lines go in front of the new ones. `count` was taken before, so the
    // message tells only how many were taken off.
    if (target && !request_.replace) lines.insert(lines.begin(), target->lines.begin(), target->lines.end());
    try {
        if (target)
            station_.store.saveBarLines(path, lines);
        else
            station_.store.saveBarList(path, newHeader(release), lines);
    } catch (const WaitLeft&) {
        throw; // the user gave up the whole takeoff with the wait, not this list alone
    } catch (const Error& error) {
        // One list that fails is told and left out of the lists written; a run over all values
        // goes on with the next.
        return refuse(error.what(), titleOf(kind) + " - NOT Written");
    }
    prompter_.tell({titleOf(kind), fmt::format(" {}{}", count, found)});
    // In a run over all values only the production lists are noted, so its detailing files lead to
    // no offer of a release. A takeoff of one value notes either kind.
    if (kind.production || !request_.allValues) listsWritten_.push_back({release, path});
}

// Only asks and writes nothing. A new list needs a yes to its creation and an existing production
// list with tagged lines an OK to the warning; both then need the final yes.
bool SelectiveTakeoff::mayWrite(const std::string& value, const TargetKind& kind, const std::string& name,
                                const std::optional<StoredBarList>& target) {
    if (!target && !prompter_.askYes({titleOf(kind), name + " - File Not Found. Create It?"})) return false;
    if (target && kind.production && std::ranges::any_of(target->lines, lineIsFabT)) {
        prompter_.playErrorSound();
        if (prompter_.ask({"Selective Takeoff WARNING",
                           "Warning! Existing Barlist " + name +
                               " has one or more barlines which have been TAGGED!\n\n"
                               "It is Strongly Suggested you CANCEL and investigate!",
                           Icon::Error, Buttons::OkCancel, Answer::Cancel}) != Answer::Ok) {
            prompter_.tell({"Selective Takeoff Cancelled", "Selective Takeoff procedure has been Cancelled."});
            return false;
        }
    }

    std::string effect;
    if (!target || !request_.replace)
        effect = fmt::format("Takeoff Lines to {} file", kind.word);
    else if (target->lines.size() > 1)
        effect = fmt::format("NOTE: All Pre-existing {} Lines will be ERASED from {} file {}", target->lines.size(),
                             kind.word, name);
    return prompter_.askYes(
        {fmt::format("{}{}  to  {} file {}", inShopWords("Takeoff F field index = "), value, kind.word, name),
         effect + "\nAre you SURE",
         Icon::Question,
         Buttons::YesNo,
         {},
         Asked::Always});
}

// A detailing file gets matching lines with their multipliers, active or not. A production list
// gets only the active ones, with multipliers folded into the quantity.
std::vector<BarlineRecord> SelectiveTakeoff::linesOfValue(const std::string& value, const TargetKind& kind) const {
    std::vector<BarlineRecord> lines;
    for (const BarlineRecord& line : open_.list.lines()) {
        if (!sameText(lineRelOrFText(line, station_.shop), value)) continue;
        if (kind.production && !lineIsActive(line, station_.shop)) continue;
        lines.push_back(line);
        // Clears the copy, after the value has been compared on the original; the open list keeps
        // its F values.
        clearLineRelOrF(lines.back());
        if (kind.production) foldMultipliers(lines.back());
    }
    return lines;
}

// Takes the job from the open list and the release's details from the job's releases if it is
// listed there. The release number is set last, so it follows the file's name in either case.
BarListHeader SelectiveTakeoff::newHeader(const std::string& release) const {
    BarListHeader header{open_.job, {}};
    const std::vector<ReleaseRecord> releases = station_.store.loadReleases(job_);
    if (const ReleaseRecord* listed = findRelease(releases, release)) header.release = *listed;
    header.release.releaseNumber = release;
    return header;
}

void SelectiveTakeoff::offerNewReleases() {
    if (listsWritten_.empty() || job_.empty()) return;
    std::vector<ReleaseRecord> releases = station_.store.loadReleases(job_);
    std::vector<std::string> adding;
    for (const auto& [name, path] : listsWritten_) {
        // Only names that begin with the job number are offered. With job 1234, 1234-A qualifies
        // and 99-A does not.
        if (!name.starts_with(upperCase(job_)) || findRelease(releases, name)) continue;
        // Another workstation may have deleted it since. Its lines, not its header: a database keeps the header of
        // a list in its release's row, which a new release has yet to be given here.
        if (!station_.store.loadBarList(path)) continue;
        if (prompter_.askYes({"Add " + name + " to your turqoise Releases screen file?",
                              fmt::format("Release {0} is not currently in your turqoise Releases screen file.\n\n"
                                          "Would you like to add Release {0} to your Releases screen file?",
                                          name)}))
            adding.push_back(name);
    }
    // The settling question comes only when there is something to add. A false answer leaves the
    // releases as they are, although the lists themselves are already written.
    if (adding.empty() || !settleReleases_(job_)) return;

    // Read again: the detailer may have chosen the lines of the job's release file over its rows.
    releases = station_.store.loadReleases(job_);
    // Drops the unused rows at the end, so that the new releases follow directly on the last used
    // one.
    releases.resize(lastUsedRelLine(releases));
    const std::size_t listed = releases.size();
    // The search covers names added in this loop too. Two values taken off to the same list thus
    // give one release, as does a name that the fresh reading already holds.
    for (const std::string& name : adding)
        if (!findRelease(releases, name)) releases.emplace_back().releaseNumber = name;

    // Starts at the first new release, or at the end, where the loop has nothing to do. With 5
    // listed and 2 added, a run over all values asks about the 2 from index 5 on; a takeoff of one
    // value starts at 7 and asks nothing.
    for (ReleaseRecord& added : std::span(releases).subspan(request_.allValues ? listed : releases.size())) {
        const std::string name = added.releaseNumber.trimmed();
        const std::string usage = prompter_.inputOrEmpty(
            {"Rel =" + name + "  Enter the Material Usage",
             "For Release " + name + "\n\nYou can enter the Material Usage field below\n\n", "", Asked::ByCommand});
        if (!isBlank(usage)) added.materialUsage = usage;
    }
    // Old and new rows are saved together, as one list.
    station_.store.saveReleases(job_, releases);
}

} // namespace

void detailingSelectiveTakeoff(const ReleaseContents& open, std::string_view ownPath, const TakeoffRequest& request,
                               const SettleReleases& settleReleases, Workstation& workstation) {
    // Checked before the first question, so that nobody answers prompts for a takeoff that cannot
    // be written.
    if (workstation.shop.settings.readOnlyMode)
        throw Error("Selective Takeoff", "nothing is written in Read Only Mode");
    SelectiveTakeoff takeoff(open, ownPath, request, settleReleases, workstation);
    if (request.allValues)
        takeoff.takeOffAllValues();
    else
        takeoff.takeOffOneValue();
    takeoff.offerNewReleases();
    workstation.prompter.playNoticeSound();
}

} // namespace torvik
