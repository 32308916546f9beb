#include "report_bench.h"

#include "benchmarks.h"
#include "core/files/data_paths.h"
#include "installation.h"
#include "mixed_list.h"
#include "print/page/printer.h"
#include "print/reports/job_weight_reports.h"
#include "print/reports/summary_totals.h"

#include <QFile>

namespace torvik {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

constexpr int releaseCount = 200;
constexpr int linesPerRelease = 500;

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

void readReleaseLists(State& state, ReleasedJob& job) {
    for ([[maybe_unused]] auto round : state) {
        for (const std::string& path : job.paths) {
            QFile file(job.site.disk.nativePath(path));
            if (!file.open(QIODevice::ReadOnly)) return state.SkipWithError("a list cannot be read");
            DoNotOptimize(file.readAll());
        }
    }
}

/// The questions take their proposals: this job, the production lists, all releases.
void jobWeightSummary(State& state, ReleasedJob& job) {
    PageCounter printer;
    NoViewer viewer;
    NoDialogs dialogs;
    ReportDesk desk{job.site.workstation, printer, viewer, dialogs};
    const std::vector<JobRecord> jobs{job.job};
    for ([[maybe_unused]] auto round : state) {
        JobReportMemory memory;
        runJobWeightSummary({jobs, job.job, 1}, memory, desk);
    }
    if (printer.pages == 0) state.SkipWithError("nothing was printed");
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
    addBenchmark("readReleaseLists", readReleaseLists, job);
    addBenchmark("jobWeightSummary", jobWeightSummary, job);
}

} // namespace torvik
