#include "barlist/marks/mark_conflicts.h"
#include "barlist/sort/sort.h"
#include "barlist/totals/totals.h"
#include "benchmarks.h"
#include "bends/lengths/compute_line.h"
#include "core/numbers/rounding.h"
#include "installation.h"
#include "platform/page_output.h"
#include "print/barlist/barlist_printout.h"
#include "print/detailing/detailing_printout.h"
#include "print/page/printer.h"

#include <QSaveFile>

#include <malloc.h>

namespace torvik {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// Left to itself, the allocator hands a read the last round's memory, which is not new.
bool nextRoundInNewMemory(State& state) {
    if (!state.KeepRunning()) return false;
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
    return true;
}

void plainRead(State& state, Installation& site) {
    const QString place = site.disk.nativePath(site.listPath);
    while (nextRoundInNewMemory(state)) {
        QFile file(place);
        if (!file.open(QIODevice::ReadOnly)) return state.SkipWithError("the list cannot be read");
        DoNotOptimize(file.readAll());
    }
}

void load(State& state, Installation& site) {
    while (nextRoundInNewMemory(state)) DoNotOptimize(site.store.loadBarList(site.listPath));
}

/// A temporary file, flushed to the disk and renamed.
void plainWrite(State& state, Installation& site) {
    const std::string bytes = site.disk.read(site.listPath);
    for ([[maybe_unused]] auto round : state) {
        QSaveFile file(site.home.filePath("plain"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), std::ssize(bytes)) < 0 || !file.commit())
            return state.SkipWithError("the file cannot be written");
    }
}

void save(State& state, Installation& site) {
    for ([[maybe_unused]] auto round : state) site.store.saveBarList(site.listPath, site.header, site.lines);
}

/// Each line copied and each of its bytes read once: the floor of any work that goes through the whole list.
void plainPass(State& state, Installation& site) {
    for ([[maybe_unused]] auto round : state) {
        std::uint64_t sum = 0;
        for (const BarlineRecord& line : site.lines) {
            BarlineRecord copy = line;
            DoNotOptimize(copy);
            const auto* bytes = reinterpret_cast<const unsigned char*>(&copy);
            for (std::size_t n = 0; n < sizeof copy; ++n) sum = sum * 31 + bytes[n];
        }
        DoNotOptimize(sum);
    }
}

void recompute(State& state, Installation& site) {
    for ([[maybe_unused]] auto round : state) {
        for (BarlineRecord line : site.lines) {
            if (!line.typ.blank()) line.tagLen = line.cutLen = 0;
            DoNotOptimize(computeBarLine(line, imperialUnits, site.shop, site.prompter));
        }
    }
}

void total(State& state, Installation& site) {
    for ([[maybe_unused]] auto round : state) DoNotOptimize(totalBarList(site.lines, imperialUnits, site.shop));
}

void sort(State& state, Installation& site) {
    const SortOptions& options = site.shop.sorting.chosen;
    for ([[maybe_unused]] auto round : state) {
        const SortedLines sorted = sortAndAccumulate(site.lines, options, SortMode::AsChosen, imperialUnits, site.shop);
        if (sorted.notOnFile) return state.SkipWithError("a size stopped the sort");
    }
}

void scanMarks(State& state, Installation& site) {
    for ([[maybe_unused]] auto round : state) {
        if (!markConflictScan(site.lines, 1, countOf(site.lines), true, imperialUnits, site.prompter).empty())
            return state.SkipWithError("the list has a mark conflict");
    }
}

struct PageCounter : Printer {
    std::optional<int> askPrinter(const PrintJobSettings&) override { return 1; }
    void print(const Document& document, int) override { pages = countOf(document.pages); }

    int pages = 0;
};

/// All that lies between the dialog of choices and the preview.
void layOut(State& state, Installation& site) {
    const BarlistRequest request{site.header.job, site.header.release, site.lines};
    PageCounter printer;
    for ([[maybe_unused]] auto round : state)
        printBarList(request, site.workstation, printer, [](const PrintoutChoices& preset) { return preset; });
    if (printer.pages == 0) state.SkipWithError("nothing was printed");
    state.counters["pages"] = printer.pages;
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

void addListBenchmarks(Installation& installation, const std::string& suffix) {
    constexpr std::pair<const char*, void (*)(State&, Installation&)> works[] = {
        {"plainRead", plainRead},   {"load", load},
        {"plainWrite", plainWrite}, {"save", save},
        {"plainPass", plainPass},   {"recompute", recompute},
        {"total", total},           {"sort", sort},
        {"scanMarks", scanMarks},   {"layOut", layOut},
        {"barListPdf", barListPdf}, {"placingListPdf", placingListPdf},
    };
    for (const auto& [name, work] : works) addBenchmark(name + suffix, work, installation);
}

} // namespace torvik
