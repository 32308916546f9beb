#include "report_bench.h"

#include "benchmarks.h"
#include "core/files/data_paths.h"
#include "installation.h"
#include "mixed_list.h"
#include "print/page/printer.h"
#include "print/reports/job_weight_reports.h"
#include "print/reports/summary_totals.h"

#include <QFile>

#include <atomic>
#include <thread>
#include <vector>

namespace torvik {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

constexpr int releaseCount = 200;
constexpr int linesPerRelease = 500;
/// Each repetition makes this many rounds, so that it lasts about a second.
constexpr int summariesARepetition = 20;
/// Each round makes so many summaries and reads the lists so many times, so that the reading takes more than 3 ms a
/// round: once took 2.7.
constexpr int summariesARound = 2;

struct PageCounter : Printer {
    std::optional<int> askPrinter(const PrintJobSettings&) override { return 1; }
    void print(const Document& document, int) override { pages = static_cast<int>(document.pages.size()); }

    int pages = 0;
};

struct NoViewer : ReportViewer {
    void view(const std::vector<std::string>&, const ReportView&) override {}
};

struct NoDialogs : ReportDialogs {
    std::optional<ReleaseSelection> pickReleases(const std::string&, const std::string&) override { return {}; }
    bool pickJobs(ProductionChoices&, const std::vector<JobRecord>&, bool) override { return false; }
};

/// Each list's bytes read, on as many threads as the summary takes the lists on, each taking the next list unread: the
/// floor of the summary, whose ratio to it then follows the work of each list and not how many cores are free.
Refusal readReleaseLists(const ReleasedJob& job) {
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> unread = false;
    const auto read = [&] {
        for (std::size_t index = next++; index < job.paths.size(); index = next++) {
            QFile file(job.site.disk.nativePath(job.paths[index]));
            if (!file.open(QIODevice::ReadOnly)) unread = true;
            DoNotOptimize(file.readAll());
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned helper = 1; helper < totallingThreads(); ++helper) helpers.emplace_back(read);
        read();
    }
    if (unread) return "a list cannot be read";
    return passed;
}

/// The summary beside reading its lists. Its questions take their proposals: this job, the production lists, all
/// releases.
void summaryBesideReading(State& state, ReleasedJob& job) {
    PageCounter printer;
    NoViewer viewer;
    NoDialogs dialogs;
    ReportDesk desk{job.site.workstation, printer, viewer, dialogs};
    const std::vector<JobRecord> jobs{job.job};
    std::vector<NamedPass> works = {
        {"jobWeightSummary",
         {.run = [&]() -> Refusal {
              printer.pages = 0;
              JobReportMemory memory;
              runJobWeightSummary({jobs, job.job, 1}, memory, desk);
              if (printer.pages == 0) return "nothing was printed";
              return passed;
          },
          .times = summariesARound}},
        {"readReleaseListsOnThreads", {.run = [&job] { return readReleaseLists(job); }, .times = summariesARound}},
    };
    timeSideBySide(state, works);
}

} // namespace

ReleasedJob::ReleasedJob(Installation& installation) : site(installation), job(installation.header.job) {
    std::vector<ReleaseRecord> releases;
    const std::vector<BarlineRecord> lines = mixedList(linesPerRelease, site.shop);
    for (int n = 1; n <= releaseCount; ++n) {
        ReleaseRecord release = site.header.release;
        release.releaseNumber = "1234-R" + std::to_string(n);
        releases.push_back(release);
        const std::string path =
            releaseListPath(release.releaseNumber.trimmed(), ListKind::Barlisting, site.shop.settings);
        site.store.saveBarList(path, {job, release}, lines, ProgramMode::Barlisting);
        paths.push_back(path);
    }
    site.store.saveReleases("1234", releases);
}

void addReportBenchmarks(ReleasedJob& job) {
    addBenchmark("summaryBesideReading", summaryBesideReading, job).Iterations(summariesARepetition);
}

} // namespace torvik
