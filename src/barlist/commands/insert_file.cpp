/*
 * Copies a range of lines from a stored bar list into the open one, and can erase them from their
 * source afterwards. The request passes through a chain of checks and questions, and the open list
 * is not touched until all of them are passed. The copies are prepared on the side, and their
 * marks are compared with those in the list, after which the detailer may rename the conflicting
 * ones, keep them or cancel. When erasing, the open list is saved before the source is rewritten,
 * so that a failure between the two leaves lines in both files rather than in neither.
 */
#include "barlist/commands/insert_file.h"

#include "barlist/marks/mark_conflicts.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_lists.h"
#include "core/numbers/rounding.h"
#include "core/records/record_rules.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace torvik {
namespace {

/// A message box shows no more than a screenful, however many pairs of lines share a mark.
constexpr std::size_t longestReport = 4000;

bool confirmCopy(const InsertFileRequest& request, LineNo at, Prompter& prompter) {
    const std::string lines = request.lines == InsertFileRequest::allLines
                                  ? "Copy All Lines"
                                  : fmt::format("Copy Lines{: } thru{: }", request.lines.first, request.lines.last);
    const std::string warning = request.eraseFromFile ? "WARNING: Lines will be ERASED from file " + request.file : "";
    return prompter.askYes({fmt::format("{} from File {} at Line {}", lines, request.file, at),
                            warning + "\nAre you SURE",
                            Icon::Question,
                            Buttons::YesNo,
                            {},
                            Asked::Always});
}

/// The copies claim nothing of the other release's drawing, and their function groups follow the list's own.
std::vector<BarlineRecord> copiesFor(const BarList& list, std::span<const BarlineRecord> source, bool eraseFFields) {
    // Taken once, before anything is inserted, so that all copies are shifted by the same amount
    // and lines that shared a group still do.
    const int highestGroup = highestFunctionGroup(list.lines());
    std::vector<BarlineRecord> copies(source.begin(), source.end());
    for (BarlineRecord& copy : copies) {
        // Read before the links are cleared, so that the shift below starts from the source's
        // number. If the list's highest group is 3, groups 1 and 2 become 4 and 5, and 0 stays
        // without a group.
        const int group = copy.functionGroup;
        lineDrawingLinksClear(copy, eraseFFields);
        if (group > 0) copy.functionGroup = narrowToInt16(group + highestGroup);
    }
    return copies;
}

/// What a mark stands for: the bar, however many there are of it and wherever they go.
BarlineRecord barOfMark(BarlineRecord line) {
    line.qty = line.req = line.times = 0;
    line.estMult = 0;
    line.comment = "";
    line.fab = "";
    return line;
}

// What checkMarks found. The report tells of matches and differences alike and goes into the first
// question; the warnings hold only the differences and go into the second.
struct MarkCheck {
    std::string report;
    std::string warnings;
    std::vector<std::size_t> conflicts; ///< Positions among the copies.
};

// Writes one pair of lines that share a mark. A match goes into the report only, a difference into
// both texts. The report is capped here, while the length of the warnings is left to the caller's
// loop.
void reportPair(MarkCheck& check, const std::string& mark, LineNo existing, LineNo newLine, LineNo sourceLine,
                const LineComparison& comparison) {
    const std::string place = fmt::format(" {:<4} (From Line  {} in the ", newLine, sourceLine);
    if (comparison) {
        check.report += fmt::format("Note: Mark {} Matches pre-existing line={} at New Line={}file being copied)\n",
                                    mark, existing, place);
        return;
    }
    const std::string start = fmt::format("\nWARNING!! Mark {} at New Line {}", mark, place);
    const std::string difference = fmt::format("Different Data for this mark!! {}\n", comparison.message);
    if (check.report.size() < longestReport) check.report += start + "file being copied)    " + difference + "\n";
    check.warnings += start + "other file)   " + difference;
}

// Indexes the list by mark first, so that each copy needs one lookup instead of a pass over all
// lines. Copies are compared with the list only, not with one another. New line numbers assume
// that the copies go in at `at` in their present order.
MarkCheck checkMarks(const BarList& list, std::span<const BarlineRecord> copies, LineNo at, LineNo firstSourceLine,
                     Units units) {
    struct MarkUse {
        std::vector<LineNo> lines;
        std::set<std::string> bars;
    };
    std::unordered_map<std::string, MarkUse> uses;
    for (const BarlineRecord& line : list.lines()) {
        if (line.mark.blank()) continue;
        // Marks that differ only in case or outer blanks count as one; the lookup of the copies
        // below uses the same form.
        MarkUse& use = uses[trimUpper(line.mark)];
        use.lines.push_back(line.line);
        use.bars.insert(lineIdentity(barOfMark(line), units));
    }

    MarkCheck check;
    for (int n = 0; n < countOf(copies); ++n) {
        const auto use = uses.find(trimUpper(copies[n].mark));
        if (use == uses.end()) continue;
        const BarlineRecord bar = barOfMark(copies[n]);
        // Free of conflict only if all lines with this mark describe one bar and the copy is that
        // bar. If the list already has two different bars under A1, a copy equal to one of them
        // conflicts too.
        const bool conflicts = use->second.bars != std::set{lineIdentity(bar, units)};
        // Recorded ahead of the texts, so that conflicts past the length limit are still renamed.
        if (conflicts) check.conflicts.push_back(n);

        // The text that limits the loop. For a conflict it is the warnings, which must go on
        // growing after the report is full. Being a reference, it shows the current length at each
        // turn.
        const std::string& growing = conflicts ? check.warnings : check.report;
        for (const LineNo existing : use->second.lines) {
            if (growing.size() >= longestReport) break;
            const LineComparison comparison = linesAreEqual(barOfMark(list[existing]), bar, units);
            // A match would go into the report alone, which is full, but a later line of this mark
            // may still differ.
            if (comparison && check.report.size() >= longestReport) continue;
            reportPair(check, bar.mark.trimmed(), existing, at + n, firstSourceLine + n, comparison);
        }
    }
    return check;
}

enum class Conflicts { Rename, Keep, Cancel };

// Anything but Ok to the first question cancels. Yes to the second renames, while No leads to a
// last warning that has to be accepted with Ok before conflicting marks are kept.
Conflicts askAboutMarks(const MarkCheck& check, Prompter& prompter) {
    const std::string caution = "CAUTION: These Line(s) Match Marks already in this file - ";
    const std::string rename = fmt::format("Change all conflicting marks to '{}'?", renamedMark);
    if (prompter.ask({caution + "Proceed anyway?", check.report + "\nPROCEED ANYWAY?", Icon::None,
                      Buttons::OkCancel}) != Answer::Ok)
        return Conflicts::Cancel;

    const Answer answer = prompter.ask(
        {caution + rename,
         replaceAll(check.warnings, "\n\n", "\n") +
             "\n\nYou may want to print this screen now. Here's how:"
             "\n\n1) Press the 'Print Screen' button NOW (it is near the 'Scroll Lock' key on your keyboard)"
             "\n\n2) MEMORIZE steps 4) and 5) below, BEFORE going on to step 3)"
             "\n\n3) Now that you've MEMORIZED steps 4) and 5), click 'OK'"
             "\n\n4) Click on the 'Setup Menu' button at the top of the blue screen"
             "\n\n5) Click on the 'Print Screen' button on the menu\n\n\n" +
             rename,
         Icon::Error, Buttons::YesNoCancel, Answer::Cancel});
    if (answer == Answer::Yes) return Conflicts::Rename;
    if (answer == Answer::Cancel ||
        prompter.ask({"", "WARNING!! If you proceed, conflicting mark data will exist in this file!!", Icon::Error,
                      Buttons::OkCancel, Answer::Cancel}) != Answer::Ok)
        return Conflicts::Cancel;
    prompter.tell(
        {"", "Conflicting Mark data lines now exist in this file\n\nPlease investigate conflicting mark data NOW!!",
         Icon::Error});
    return Conflicts::Keep;
}

} // namespace

ListCommandResult insertFileAtLine(BarList& list, const InsertFileRequest& request, const OpenListFile& own,
                                   Units units, Workstation& workstation) {
    Prompter& prompter = workstation.prompter;
    // One past the last line is allowed, and appends.
    const LineNo at = std::clamp(request.at, 1, list.size() + 1);
    const std::string path = typedBarListPath(request.file, workstation.shop.settings);
    std::optional<StoredBarList> source = workstation.store.loadBarList(path);
    if (!source) {
        prompter.playErrorSound();
        prompter.tell({"", request.file + " - File Not Found"});
        return {};
    }
    // The source was read before the insertion. Writing it back to the same path would overwrite
    // the list just saved, and the copies with it.
    if (request.eraseFromFile && sameText(path, own.path))
        throw Error(path, "this is the open list, so its lines cannot be erased from it");
    if (request.eraseFromFile) tellIfCutOff(path, *source, prompter);
    if (!confirmCopy(request, at, prompter)) return {};

    if (const std::string damage = barListFileDamage(path, workstation.disk); !damage.empty()) {
        prompter.playErrorSound();
        prompter.tell({"", request.file + " - File could not be read\n\n" + damage + ". No Lines Copied"});
        return {};
    }
    const LineNo first = std::max(request.lines.first, 1);
    // The proposed 1 thru 9999 becomes 1 thru 30 for a file of 30 lines. For 35 thru 40 it gives
    // 35 thru 35, which the next test turns down, as it does for an empty file.
    const LineNo last = std::max(first, std::min(request.lines.last, countOf(source->lines)));
    if (first > countOf(source->lines)) {
        prompter.tell({"COPY FAIILED: Invalid Line Numbers",
                       fmt::format("Invalid line numbers to copy from: {} thru {}", first, last)});
        return {};
    }
    // Line numbers start at 1 and include both ends: 5 thru 12 is offset 4 and 8 lines.
    const std::span<const BarlineRecord> range = std::span(source->lines).subspan(first - 1, last - first + 1);
    // A single unsound line refuses the whole range, so no partial copy can come about.
    if (const auto damaged = std::ranges::count_if(range, std::not_fn(isSoundBarLine)); damaged > 0) {
        prompter.playErrorSound();
        prompter.tell({"", fmt::format("{} - File could not be read\n\n{} of the lines to copy hold what no bar list "
                                       "holds: the file is damaged. No Lines Copied",
                                       request.file, damaged)});
        return {};
    }
    std::vector<BarlineRecord> copies = copiesFor(list, range, request.eraseFFields);

    const MarkCheck check = checkMarks(list, copies, at, first, units);
    // An empty report means that no copy shares a mark with the list, since the first shared mark
    // always writes to it.
    const Conflicts conflicts = check.report.empty() ? Conflicts::Keep : askAboutMarks(check, prompter);
    if (conflicts == Conflicts::Cancel) {
        prompter.tell({"", "Process Cancelled - No Lines Copied"});
        return {.showLine = at};
    }
    if (conflicts == Conflicts::Rename)
        for (const std::size_t n : check.conflicts) copies[n].mark = renamedMark;

    // Kept so that a failed save can undo the insertion.
    const BarList before = list;
    list.insertLines(at, std::move(copies));
    // Without erasing, the list is changed in memory only and saving it is left to the caller.
    if (!request.eraseFromFile) return {.showLine = at};
    try {
        own.save();
    } catch (const Error&) {
        // Puts the list back as it was and lets the error go on to the caller. The source file has
        // not been written at this point.
        list = before;
        throw;
    }
    deleteBarLineRange(source->lines, first, last);
    try {
        workstation.store.saveBarLines(path, source->lines);
    } catch (const Error& error) {
        // The copies are already saved, so this failure is only told and not thrown; the lines
        // then stand in both files.
        prompter.tell({"Lines Copied, but NOT Erased", error.what(), Icon::Error});
    }
    return {.showLine = at};
}

} // namespace torvik
