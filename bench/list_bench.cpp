#include "barlist/marks/mark_conflicts.h"
#include "barlist/sort/sort.h"
#include "barlist/totals/totals.h"
#include "benchmarks.h"
#include "bends/lengths/compute_line.h"
#include "core/numbers/rounding.h"
#include "core/records/record_codec.h"
#include "installation.h"
#include "limits.h"
#include "platform/page_output.h"
#include "print/barlist/barlist_printout.h"
#include "print/detailing/detailing_printout.h"
#include "print/page/printer.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace torvik {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// Each repetition of the works side by side goes through them this many times.
constexpr int roundsARepetition = 4;
/// A save and its plain write each wait for the disk's flushes, whose time varies from one to the next with the other
/// writes on the disk, so each round beside its baseline makes so many of them.
constexpr int writesARound = 4;
/// A total and a scan for mark conflicts take 5 to 8 ms: with one or two a round, four rounds a repetition, the ratios
/// of their repetitions spread by 30 to 50% in each run, and their medians by a fifth from one run to the next.
constexpr int shortPassesARound = 4;

/// A list a tenth as long is gone through ten times in each round, so that a round of any list takes about as long.
int passesOver(const Installation& site) {
    return static_cast<int>(maxBarLines / std::ssize(site.lines));
}

/// Reads through more memory than the processor's caches hold, so that what a pass after it reads comes from memory.
class CacheFlush {
public:
    void operator()() const {
        std::uint64_t sum = 0;
        for (std::size_t at = 0; at < words_.size(); at += wordsALine) sum += words_[at];
        DoNotOptimize(sum);
    }

private:
    static constexpr std::size_t bytes = std::size_t{128} << 20U;
    static constexpr std::size_t wordsALine = 64 / sizeof(std::uint64_t);
    std::vector<std::uint64_t> words_ = std::vector<std::uint64_t>(bytes / sizeof(std::uint64_t), 1);
};

/// Left to itself, the allocator hands a read the last pass's memory, which is not new.
void newMemory() {
    malloc_trim(0);
}

/// `pass`, each time begun with what it reads out of the processor's caches.
Pass fromMemory(Pass pass, std::shared_ptr<const CacheFlush> flush) {
    pass.before = [flush = std::move(flush), before = std::move(pass.before)] {
        (*flush)();
        before();
    };
    return pass;
}

Pass plainRead(Installation& site) {
    const QString place = site.disk.nativePath(site.listPath);
    return {.run = [place]() -> Refusal {
                QFile file(place);
                if (!file.open(QIODevice::ReadOnly)) return "the list cannot be read";
                DoNotOptimize(file.readAll());
                return passed;
            },
            .before = newMemory};
}

Pass load(Installation& site) {
    return {.run =
                [&site] {
                    DoNotOptimize(site.store.loadBarList(site.listPath));
                    return passed;
                },
            .before = newMemory};
}

/// Each value of each line put in one text as the bytes that the file holds, one field after another, and the text
/// written by the disk's own atomic write: aside, flushed, put in place, and the folder flushed, as a save writes it,
/// without the header or the rules of the file's byte order: the floor of saving a list. The file's bytes put together
/// again and written, with no encoding, left the ratio to follow how fast memory is against the disk's flushes: its
/// median spread by 29% over five runs.
Pass plainWrite(Installation& site) {
    return {.run = [&site]() -> Refusal {
        std::string file;
        file.reserve(site.lines.size() * recordSize<BarlineRecord>);
        for (const BarlineRecord& line : site.lines)
            forEachField(line, [&file](std::string_view, const auto& field) {
                file.append(reinterpret_cast<const char*>(&field), sizeof field);
            });
        if (file.size() != site.lines.size() * recordSize<BarlineRecord>) return "the lines took other sizes";
        site.disk.replace("C:\\PLAIN.DET", file);
        return passed;
    }};
}

Pass save(Installation& site) {
    return {.run = [&site] {
        site.store.saveBarList(site.listPath, site.header, site.lines);
        return passed;
    }};
}

/// Each line copied and each of its bytes read once: the floor of any work that goes through the whole list.
Pass plainPass(Installation& site) {
    return {.run = [&site] {
        std::uint64_t sum = 0;
        for (const BarlineRecord& line : site.lines) {
            BarlineRecord copy = line;
            DoNotOptimize(copy);
            const auto* bytes = reinterpret_cast<const unsigned char*>(&copy);
            for (std::size_t n = 0; n < sizeof copy; ++n) sum = sum * 31 + bytes[n];
        }
        DoNotOptimize(sum);
        return passed;
    }};
}

/// The places of the lines ordered by their marks, and the lines copied in that order into a list of their own; then
/// the places of the copies ordered by their sizes, and the copies copied again in that order: a sort's copying of
/// its lines in the order for merging and then in the order chosen, with keys that are only the bytes of a field. The
/// floor of a sort through memory, and work of the same kind, which the byte sums of a plain pass are not: held
/// against those, a sort came to 1.58 to 1.97 in five runs, as the other work on the computer took the memory's time.
/// A pass of either begins with the allocator holding no memory spare, so that each takes the pages of its copies anew.
/// Left to itself, the allocator handed a pass pages that it held in one round and new pages in the next: the same pass
/// took 12 ms or 21 ms by that alone, some 4,000 pages at 2 us each, and one run's median of the sort against this came
/// to 1.26 where four others came to 1.83 to 2.01.
Pass plainSort(Installation& site) {
    const auto copiedInOrder = [](std::span<const BarlineRecord> lines, auto key) {
        std::vector<std::uint32_t> places(lines.size());
        std::iota(places.begin(), places.end(), 0U);
        std::ranges::stable_sort(places, {}, [&lines, key](std::uint32_t at) { return key(lines[at]); });
        std::vector<BarlineRecord> copies;
        copies.reserve(lines.size());
        for (const std::uint32_t at : places) copies.push_back(lines[at]);
        return copies;
    };
    return {.run =
                [&site, copiedInOrder] {
                    const std::vector<BarlineRecord> byMark =
                        copiedInOrder(site.lines, [](const BarlineRecord& line) { return line.mark.raw(); });
                    DoNotOptimize(copiedInOrder(byMark, [](const BarlineRecord& line) { return line.szGr.raw(); }));
                    return passed;
                },
            .before = newMemory};
}

/// The bend codes of a plain computation's table.
constexpr std::string_view plainCodes[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                           "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                           "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "S1", "S2",
                                           "S3", "S4", "S5", "S6", "S7", "S8", "S9", "SP", "ST", "CU", "UX"};

/// Each line copied, its type looked for in a table of codes, and its legs added up and rounded, with a bend taken
/// out between each two: the floor of working out lengths, and work of the same kind, which the byte sums of a plain
/// pass are not.
Pass plainCompute(Installation& site) {
    return {.run =
                [&site] {
                    for (BarlineRecord line : site.lines) {
                        const std::string type = line.typ.trimmed();
                        const auto row = std::ranges::find(plainCodes, type);
                        double length = 0;
                        int legs = 0;
                        for (const Dim letter : allDims) {
                            const double leg = line.dim[letter];
                            if (leg <= 0) continue;
                            length += legs++ == 0 ? leg : leg - std::sqrt(leg * 0.5) * 0.25;
                        }
                        line.tagLen = static_cast<Length>(std::lround(length * 4) / 4);
                        line.cutLen = line.tagLen - static_cast<Length>(row - std::begin(plainCodes));
                        DoNotOptimize(line);
                    }
                    return passed;
                },
            .times = 4};
}

Pass recompute(Installation& site) {
    return {.run = [&site] {
        for (BarlineRecord line : site.lines) {
            if (!line.typ.blank()) line.tagLen = line.cutLen = 0;
            DoNotOptimize(computeBarLine(line, imperialUnits, site.shop, site.prompter));
        }
        return passed;
    }};
}

/// Each line's size and grade found by its bytes among the list's few, and its line, its pieces, its length and its
/// weight added to that size's straight or bent row, its pieces also to its labour's: the floor of totalling a list,
/// reading the fields of each line that a total reads, and work of the same kind. Held against the byte sums of a
/// plain pass, which wait on the processor alone, a total came to 0.20 to 0.25 in five runs, as the other work on the
/// computer pushed the list out of the caches or left it there. So a pass of either begins with the list in memory
/// alone: where they read it from wherever the other work had left it, a round of totals took 2.4 ms a pass or 4.4 ms,
/// and a round of these 0.9 ms or 2.7 ms, not in step.
Pass plainTotal(Installation& site) {
    struct Row {
        std::string_view size;
        double lines = 0;
        double pieces = 0;
        double quarters = 0;
        double pounds = 0;
    };
    const auto orOne = [](auto value) { return value == 0 ? 1.0 : static_cast<double>(value); };
    return {.run =
                [&site, orOne] {
                    std::vector<Row> rows;
                    double tagged = 0;
                    double labour = 0;
                    for (const BarlineRecord& line : site.lines) {
                        if (!line.code.blank()) continue;
                        const std::string_view size = line.szGr.raw();
                        auto row = std::ranges::find(rows, size, &Row::size);
                        if (row == rows.end()) {
                            rows.push_back({size});
                            rows.push_back({size});
                            row = rows.end() - 2;
                        }
                        row += line.typ.blank() ? 0 : 1;
                        const bool recut = line.rcCode.raw() == "I";
                        const double pieces = orOne(line.estMult) * orOne(line.req) * orOne(line.times) *
                                              (recut ? line.k9 : line.qty) * (line.plusMinus.raw() == "-" ? -1 : 1);
                        const double quarters = recut ? line.rcShopLen : line.tagLen;
                        row->lines += 1;
                        row->pieces += pieces;
                        row->quarters += pieces * quarters;
                        row->pounds += line.accLbs != 0 ? line.accLbs : std::floor(pieces * quarters / 48 + 0.5);
                        if (line.fab.raw() == "T ") tagged += pieces;
                        if (!line.lab.blank()) labour += pieces;
                    }
                    DoNotOptimize(rows);
                    DoNotOptimize(tagged);
                    DoNotOptimize(labour);
                    return passed;
                },
            .times = 2};
}

Pass total(Installation& site) {
    return {.run =
                [&site] {
                    DoNotOptimize(totalBarList(site.lines, imperialUnits, site.shop));
                    return passed;
                },
            .times = 2};
}

Pass sort(Installation& site) {
    return {.run = [&site]() -> Refusal {
                const SortedLines sorted = sortAndAccumulate(site.lines, site.shop.sorting.chosen, SortMode::AsChosen,
                                                             imperialUnits, site.shop);
                if (sorted.notOnFile) return "a size stopped the sort";
                return passed;
            },
            .before = newMemory};
}

Pass scanMarks(Installation& site) {
    return {.run = [&site]() -> Refusal {
        if (!markConflictScan(site.lines, 1, countOf(site.lines), true, imperialUnits, site.prompter).empty())
            return "the list has a mark conflict";
        return passed;
    }};
}

struct PageCounter : Printer {
    std::optional<int> askPrinter(const PrintJobSettings&) override { return 1; }
    void print(const Document& document, int) override { pages = countOf(document.pages); }

    int pages = 0;
};

/// All that lies between the dialog of choices and the preview.
Pass layOut(Installation& site) {
    auto printer = std::make_shared<PageCounter>();
    return {.run = [&site, printer,
                    request = BarlistRequest{site.header.job, site.header.release, site.lines}]() -> Refusal {
        printer->pages = 0;
        printBarList(request, site.workstation, *printer, [](const PrintoutChoices& preset) { return preset; });
        if (printer->pages == 0) return "nothing was printed";
        return passed;
    }};
}

/// Writes what it is handed to a PDF file, as the preview's "Save as PDF" does.
struct PdfPrinter : Printer {
    explicit PdfPrinter(Installation& site) : site_(site) {}

    std::optional<int> askPrinter(const PrintJobSettings&) override { return 1; }
    void print(const Document& document, int) override {
        pages = countOf(document.pages);
        if (!writePdf(document, {1, pages}, site_.home.filePath("printout.pdf"), site_.prompter)) pages = 0;
    }

    Installation& site_;
    int pages = 0;
};

void barListPdf(State& state, Installation& site) {
    const BarlistRequest request{site.header.job, site.header.release, site.lines};
    PdfPrinter printer(site);
    for ([[maybe_unused]] auto round : state)
        printBarList(request, site.workstation, printer, [](const PrintoutChoices& preset) { return preset; });
    if (printer.pages == 0) state.SkipWithError("nothing was printed");
    state.counters["pages"] = printer.pages;
}

void placingListPdf(State& state, Installation& site) {
    const DetailingRelease release{site.header.job, site.header.release, site.lines, imperialUnits};
    PdfPrinter printer(site);
    for ([[maybe_unused]] auto round : state)
        printDetailingLists(release, site.workstation, printer, [](const DetailingChoices& preset) { return preset; });
    if (printer.pages == 0) state.SkipWithError("nothing was printed");
    state.counters["pages"] = printer.pages;
}

} // namespace

void addListBenchmarks(Installation& longest, Installation& tenth) {
    struct Work {
        std::string name;
        Pass (*make)(Installation&);
        bool tenfold;            ///< Also held against itself on a list a tenth as long.
        int besideBaseline = 1;  ///< How many times its pass is made in each round on the longest list.
        bool fromMemory = false; ///< Each pass on the longest list begins with the list out of the caches.
    };
    const std::vector<Work> works = {
        {"plainRead", plainRead, false},
        {"load", load, true},
        {"plainWrite", plainWrite, false, writesARound},
        {"save", save, true, writesARound},
        {"plainPass", plainPass, false},
        {"plainCompute", plainCompute, false},
        {"recompute", recompute, true},
        {"plainTotal", plainTotal, false, shortPassesARound, true},
        {"total", total, true, shortPassesARound, true},
        {"plainSort", plainSort, false},
        {"sort", sort, true},
        {"scanMarks", scanMarks, true, shortPassesARound},
        {"layOut", layOut, true},
    };
    const auto onLongest = [works, &longest](State& state, const Installation&) {
        auto flush = std::make_shared<CacheFlush>();
        std::vector<NamedPass> timed;
        for (const Work& work : works) {
            Pass pass = work.make(longest);
            pass.times *= work.besideBaseline;
            if (work.fromMemory) pass = fromMemory(std::move(pass), flush);
            timed.push_back({work.name, std::move(pass)});
        }
        timeSideBySide(state, timed);
    };
    // The list a tenth as long stays in the processor's caches from one pass to the next, where the longest is pushed
    // out by whatever else the computer does, so each pass on either begins with its list in memory alone: what then
    // scales with the lines is the work, not where the lines happened to be.
    const auto tenfold = [works, &longest, &tenth](State& state, const Installation&) {
        auto flush = std::make_shared<CacheFlush>();
        std::vector<NamedPass> timed;
        for (const Work& work : works) {
            if (!work.tenfold) continue;
            for (Installation* site : {&longest, &tenth}) {
                Pass pass = work.make(*site);
                pass.times *= passesOver(*site);
                pass = fromMemory(std::move(pass), flush);
                timed.push_back(
                    {work.name + std::string(fromMemorySuffix) + (site == &tenth ? tenthSuffix : ""), std::move(pass)});
            }
        }
        timeSideBySide(state, timed);
    };
    addBenchmark("listWorks", onLongest, longest).Iterations(roundsARepetition);
    addBenchmark("listWorksFromMemory", tenfold, longest).Iterations(roundsARepetition);
    addBenchmark("barListPdf", barListPdf, longest);
    addBenchmark("placingListPdf", placingListPdf, longest);
}

} // namespace torvik
