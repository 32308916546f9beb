/*
 * Finds where bar, job and release lists end, and clears, merges and reorders bar lines. The
 * editing functions work in place on the caller's records. Those that take a span cannot change
 * its length, so they blank or move lines, while mergeIdenticalLines() takes the vector itself
 * because it erases. The two reordering functions go by functionGroup and structure, so these must
 * be filled in before the call.
 */
#include "core/lines/line_lists.h"

#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <algorithm>
#include <unordered_map>

namespace torvik {
namespace {

// Shrinks the view from the back only, so an empty record between used ones still counts: used,
// empty, used, empty gives 3.
template <class Record, class IsEmpty>
int lastUsed(std::span<const Record> records, IsEmpty isEmpty) {
    while (!records.empty() && isEmpty(records.back())) records = records.first(records.size() - 1);
    return countOf(records);
}

} // namespace

bool jobRecordIsEmpty(const JobRecord& job) {
    return job.jobNumber.blank();
}

bool releaseRecordIsEmpty(const ReleaseRecord& release) {
    return release.oldReleaseNumber.blank() && release.releaseNumber.blank();
}

int lastUsedBarLine(std::span<const BarlineRecord> lines, Units units) {
    return lastUsed(lines, [&](const BarlineRecord& line) { return lineIsEmpty(line, units); });
}

int lastUsedJobLine(std::span<const JobRecord> jobs) {
    return lastUsed(jobs, jobRecordIsEmpty);
}

int lastUsedRelLine(std::span<const ReleaseRecord> releases) {
    return lastUsed(releases, releaseRecordIsEmpty);
}

void clearLineKeepKeys(BarlineRecord& line) {
    // Starts from a default record, so a field added to BarlineRecord is cleared here unless it is
    // copied below as well.
    BarlineRecord kept;
    kept.line = line.line;
    kept.fab = line.fab;
    kept.adde = line.adde;
    kept.structure = line.structure;
    kept.req = line.req;
    kept.times = line.times;
    kept.estMult = line.estMult;
    kept.cadEntityHandle = line.cadEntityHandle;
    kept.callNo = line.callNo;
    kept.functionGroup = line.functionGroup;
    kept.calloutOnDrawing = line.calloutOnDrawing;
    line = kept;
}

bool removeCaretMarks(BarlineRecord& line) {
    const auto clean = [](auto& field) {
        if (!contains(field, '^')) return false;
        field = replaceAll(field, "^", "");
        return true;
    };
    // Done ahead of the return because || would skip the second field once the first had a mark,
    // and both must be cleaned.
    const bool inNote = clean(line.comment);
    return clean(line.commentExpanded) || inNote;
}

// Blanks lines instead of removing them, so the others keep their positions.
void keepPlainBarLines(std::span<BarlineRecord> lines) {
    for (BarlineRecord& line : lines)
        if (lineHasFcnCode(line) || lineIsNote(line)) line = {};
}

void convertSizeNames(std::span<BarlineRecord> lines, const Shop& shop) {
    if (!shop.settings.altSizeNames) return;
    for (BarlineRecord& line : lines) {
        if (const std::string diameter = altDiameterName(line.szGr); !diameter.empty()) line.szGr = diameter;
    }
}

void mergeIdenticalLines(std::vector<BarlineRecord>& lines, Units units) {
    std::unordered_map<std::string, BarlineRecord*> firstOfKind;
    for (BarlineRecord& line : lines) {
        // The quantity is set to 0 before lineIdentity() sees the line, so it cannot tell two
        // lines apart. Identical lines of 2 and 3 leave 5 on the first and 0 on the second.
        const std::int64_t quantity = std::exchange(line.qty, 0);
        BarlineRecord* first = firstOfKind.try_emplace(lineIdentity(line, units), &line).first->second;
        first->qty = narrowToInt32(first->qty + quantity);
    }
    const auto hasNoQuantity = [](const BarlineRecord& line) { return line.qty == 0; };
    // Erasing has to wait until the loop is over, since the map holds pointers into the vector.
    if (!std::ranges::all_of(lines, hasNoQuantity)) std::erase_if(lines, hasNoQuantity);
}

int highestFunctionGroup(std::span<const BarlineRecord> lines) {
    int highest = 0;
    for (const BarlineRecord& line : lines) highest = std::max<int>(highest, line.functionGroup);
    return highest;
}

void groupFunctionLines(std::span<BarlineRecord> lines) {
    std::ranges::reverse(lines);
    std::unordered_map<int, std::span<BarlineRecord>::iterator> lastOfGroup;
    // Later lines overwrite earlier ones, so each group keeps its last line, which was its first
    // before the reversal.
    for (auto line = lines.begin(); line != lines.end(); ++line) lastOfGroup[line->functionGroup] = line;

    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (line->functionGroup == 0) continue;
        const auto last = lastOfGroup[line->functionGroup];
        // Brings that line to the front of its group and moves the rest back by one: B2 B1 becomes
        // B1 B2. A group's lines must lie together, since everything in between shifts too and the
        // loop then jumps past it.
        std::rotate(line, last, last + 1);
        line = last;
    }
}

bool isStructureHeading(const BarlineRecord& line) {
    return contains("><", line.structure.raw().front());
}

std::vector<LineGroup> mergeSortLines(std::span<BarlineRecord> lines) {
    const auto firstHeading = std::ranges::find_if(lines, isStructureHeading);
    std::vector<std::vector<BarlineRecord>> gathered;
    std::unordered_map<std::string, std::size_t> placeOfName;
    std::size_t place = 0;
    for (BarlineRecord& line : std::span(firstHeading, lines.end())) {
        if (isStructureHeading(line)) {
            // A name not met before gets the next free place, which equals gathered.size() and so
            // calls for a new group.
            place = placeOfName.try_emplace(trimUpper(line.structure), gathered.size()).first->second;
            if (place == gathered.size()) {
                gathered.emplace_back();
            } else {
                // A repeated heading stays as a line of the merged group but loses its text, so
                // that it does not open a group again.
                line.structure = "";
            }
        }
        gathered[place].push_back(line);
    }

    std::vector<LineGroup> groups;
    auto next = firstHeading;
    for (const std::vector<BarlineRecord>& group : gathered) {
        // Starts count from the beginning of the span, with the untouched lines ahead of the first
        // heading included. >A x >B y >A z becomes >A x, the blanked heading, z, >B y, with groups
        // {0, 4} and {4, 2}.
        groups.push_back({static_cast<std::size_t>(next - lines.begin()), group.size()});
        next = std::ranges::copy(group, next).out;
    }
    return groups;
}

} // namespace torvik
