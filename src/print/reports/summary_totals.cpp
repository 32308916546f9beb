/*
 * Finds, loads and totals the bar lists of releases for the weight summaries. For each list,
 * totalLists() has the lines loaded, optionally clears all but the bars, and hands them to
 * totalSummaryLines(), which fills in release defaults, blanks what the rules leave out and runs
 * the totals. Workers claim lists through a shared counter and write only to their own slots, so
 * results keep the order of the lists. When the store reads on the asking thread alone, a mutex
 * and a condition variable pass the loaded lines to the workers.
 */
#include "print/reports/summary_totals.h"

#include "barlist/totals/totals.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/lengths/conversion.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace torvik {
namespace {

ProgramMode modeOf(ListKind kind) {
    return kind == ListKind::Detailing ? ProgramMode::Detailing : ProgramMode::Barlisting;
}

// One grade that a release can impose. With grade "75", a size/grade of "5" becomes "5G75", while
// one that already holds "75" is left as it is.
struct GradeRule {
    std::string_view grade;
    std::string_view held; ///< A size/grade that holds this already keeps its material.
    std::string_view suffix;
};

constexpr GradeRule gradeRules[] = {{"75", "75", "G75"}, {"80", "80", "G80"}, {"100", "100", "G100"}};

/// The material of the release's grade, when the line does not name one and the table has it.
void applyReleaseGrade(BarlineRecord& line, std::string_view grade, Units units, const Shop& shop) {
    const std::string text(line.szGr.raw());
    std::string candidate;
    for (const GradeRule& rule : gradeRules)
        if (sameText(grade, rule.grade)) {
            if (!contains(text, rule.held)) candidate = line.szGr.trimmed() + std::string(rule.suffix);
            break;
        }
    // Grade 40 stands apart from the table because it has a second condition: a size/grade with a
    // G already names a grade and is kept. So "5" becomes "5G", but "5G75" stays.
    if (sameText(grade, "40") && !contains(text, "40") && !contains(text, 'G')) candidate = line.szGr.trimmed() + "G";
    // The new name is used only if the material table knows it; otherwise the line keeps its own
    // material and still counts there.
    if (!candidate.empty() && materialIndex(candidate, units, shop) != 0) line.szGr = candidate;
}

} // namespace

std::string releaseListPath(std::string_view releaseName, ListKind kind, const Settings& settings) {
    const std::string name = trimNulls(releaseName);
    // An empty path stands for no list: loadListLines() answers it with nothing, without asking
    // the store.
    if (!isPlainName(name)) return {};
    return barListFilePath(name + (kind == ListKind::Detailing ? ".DET" : ".DAT"), settings, modeOf(kind));
}

int releaseSign(std::string_view path, const Settings& settings) {
    return isRsRelease(releaseNameFromDatPath(path), settings) ? -1 : 1;
}

void keepElementLines(std::vector<BarlineRecord>& lines) {
    // Lines are blanked in place rather than erased, so the others keep their positions.
    for (BarlineRecord& line : lines)
        if (lineHasFcnCode(line) || lineIsNote(line)) line = {};
}

std::optional<std::vector<BarlineRecord>> loadListLines(std::string_view path, DataStore& store) {
    if (path.empty()) return std::nullopt;
    std::optional<StoredBarList> list = store.loadBarList(path);
    if (!list) return std::nullopt;
    return std::move(list->lines);
}

std::string releaseCoatingCode(const ReleaseRecord& release) {
    const std::string code = trimUpper(release.matCode);
    return code.empty() ? "B" : code;
}

// The lines come by value because they are edited here; a caller that still needs its own must
// pass a copy.
BarlistTotals totalSummaryLines(std::vector<BarlineRecord> lines, const ReleaseRecord& release, const JobRecord& job,
                                const SummaryRules& rules, int sign, const Shop& shop) {
    const Units units = unitsFromHeader(job, rules.estimateRules ? ProgramMode::Estimating : ProgramMode::Detailing);
    const std::string coating = releaseCoatingCode(release);
    const std::string grade = trimUpper(release.grade);
    for (BarlineRecord& line : lines) {
        if (line.ep.blank()) line.ep = coating;
        if ((rules.shipped == 'S' && !lineIsFabT(line)) || (rules.shipped == 'U' && lineIsFabT(line)) ||
            (rules.rebarOnly && !lineIsRebar(line, shop))) {
            // A blanked line skips the grade step below, so it cannot be given a material again.
            line = {};
            continue;
        }
        // Grade 60 and a blank grade leave the lines' materials alone.
        if (rules.gradeFromRelease && !grade.empty() && grade != "60" && lineIsRebar(line, shop))
            applyReleaseGrade(line, grade, units, shop);
    }
    // The two style flags run opposite ways: estimateStyleTotals is on when estimateRules is off.
    // A bundling table, when given, also switches on bundlesAlwaysStock.
    BarlistTotals totals = totalBarList(lines, units, shop,
                                        {.countLabour = rules.countLabour,
                                         .estimateStyleTotals = !rules.estimateRules,
                                         .allCoatingColumns = true,
                                         .stockBundles = rules.bundles,
                                         .bundlesAlwaysStock = rules.bundles != nullptr,
                                         .release = &release});
    if (units.metric()) totals.scaleWeights(poundsPerKilogram);
    if (sign < 0) totals.negate();
    return totals;
}

unsigned totallingThreads() {
    // Reading a list takes as long as totalling it, so a few threads keep both busy.
    constexpr unsigned mostThreads = 4;
    // The library may report 0 when it cannot tell the number of cores, and the lower bound turns
    // that into 1. With 16 cores the answer is 4.
    return std::clamp(std::thread::hardware_concurrency(), 1U, mostThreads);
}

std::vector<std::optional<BarlistTotals>> totalLists(std::span<const ListToTotal> lists, bool elementLinesOnly,
                                                     const SummaryRules& rules, DataStore& store, const Shop& shop) {
    // Sized up front and never grown, so that threads can write to different slots without a lock.
    std::vector<std::optional<BarlistTotals>> results(lists.size());
    std::vector<std::exception_ptr> failures(lists.size());
    // Where the store reads on the asking thread alone, that thread reads every list in turn, and the others total
    // each once it is read.
    const bool readHere = !store.readsOnAnyThread();
    std::vector<std::optional<std::vector<BarlineRecord>>> read(readHere ? lists.size() : 0);
    std::mutex readMutex;
    std::condition_variable arrived;
    std::size_t readSoFar = 0;
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic step gives each index to one worker only. A worker that draws an index past
        // the end is done.
        for (std::size_t index = next++; index < lists.size(); index = next++) {
            const ListToTotal& list = lists[index];
            try {
                std::optional<std::vector<BarlineRecord>> lines;
                if (readHere) {
                    std::unique_lock lock(readMutex);
                    // A worker may claim a list before it has been read: index 2 waits until
                    // readSoFar is 3. The test runs under the lock, so an arrival between test and
                    // wait is not missed.
                    arrived.wait(lock, [&] { return readSoFar > index; });
                    lines = std::move(read[index]);
                } else {
                    lines = loadListLines(list.path, store);
                }
                // A missing list leaves its result empty. So does one whose read failed or was
                // never tried, which keeps the failure already recorded from being overwritten.
                if (!lines) continue;
                if (elementLinesOnly) keepElementLines(*lines);
                results[index] = totalSummaryLines(std::move(*lines), *list.release, *list.job, rules,
                                                   releaseSign(list.path, shop.settings), shop);
            } catch (...) {
                // Kept, not swallowed: a failure may not leave its thread, and is thrown again once all have joined.
                failures[index] = std::current_exception();
            }
        }
    };
    const unsigned threads = totallingThreads();
    {
        // The helpers are joined when this block ends, so results and failures are complete before
        // they are looked at below.
        std::vector<std::jthread> helpers;
        // When the asking thread is busy reading, helpers start from 0 to fill the full number of
        // threads; otherwise they start from 1, as the asking thread is a worker itself. There are
        // never more helpers than lists.
        for (unsigned helper = readHere ? 0 : 1; helper < threads && helper < lists.size(); ++helper)
            helpers.emplace_back(work);
        if (readHere) {
            for (std::size_t index = 0; index < lists.size(); ++index) {
                std::optional<std::vector<BarlineRecord>> lines;
                bool failed = false;
                try {
                    lines = loadListLines(lists[index].path, store);
                } catch (...) {
                    // Kept, as the totals' are: the helpers must be joined before it is thrown again, below.
                    failures[index] = std::current_exception();
                    failed = true;
                }
                const std::lock_guard lock(readMutex);
                read[index] = std::move(lines);
                // After a failed read the report fails: the lists after it are not read.
                readSoFar = failed ? lists.size() : index + 1;
                arrived.notify_all();
                // Setting readSoFar to the full count has released all waiting workers, who find
                // empty slots and finish. Otherwise the join would wait for lists that never come.
                if (failed) break;
            }
        }
        // The asking thread now takes its share of the lists still unclaimed.
        work();
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return results;
}

} // namespace torvik
