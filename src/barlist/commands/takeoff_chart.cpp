/*
 * Weighs the detailing and the production list of each named release of a job, and lays the
 * weights out as a paged text chart. The two halves meet only in the vector of weights: one fills
 * it from the open list and the store, the other formats it without reading any list. The chart
 * goes through that vector twice, once for each kind of weight, and closes with both totals.
 */
#include "barlist/commands/takeoff_chart.h"

#include "barlist/list/release_contents.h"
#include "barlist/totals/report_texts.h"
#include "barlist/totals/total_weight.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "core/lengths/conversion.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr std::size_t chartWidth = 78;
constexpr std::size_t releasesPerPage = 25;

// The member pointer picks which weight of a release is shown, so one routine serves both
// sections. `lastColumn` is the right edge of the figures.
struct Section {
    std::string_view heading;
    std::int64_t TakeoffWeights::*weight;
    std::size_t lastColumn;
};

constexpr Section detailedSection{"DET - Detailing File(s) Follow ", &TakeoffWeights::detailed, 68};
constexpr Section productionSection{"DAT - Production Barlist File(s) Follow ", &TakeoffWeights::inProduction, 78};

/// A text and the column, from 1, in which it starts.
struct Placed {
    std::size_t column;
    std::string text;
};

// "1,234" ending at column 78 starts at 78 + 1 - 5 = 74. The text must not be longer than
// `lastColumn`, as the subtraction is unsigned.
Placed endingAt(std::size_t lastColumn, const std::string& text) {
    return {lastColumn + 1 - text.size(), text};
}

Placed weightIn(const Section& section, std::int64_t weight) {
    return endingAt(section.lastColumn, trimNulls(formatNumberText(static_cast<double>(weight), "#,###,###")));
}

class ChartWriter {
public:
    ChartWriter(const JobRecord& job, const DateTime& printed) : job_(job), printed_(printed) {}

    // Texts are laid over a blank row in the order given, a later one covering an earlier. What
    // runs past the chart's width is cut off.
    void add(std::initializer_list<Placed> texts = {}) {
        std::string line(chartWidth, ' ');
        for (const Placed& placed : texts) line.replace(placed.column - 1, placed.text.size(), placed.text);
        lines.push_back(line.substr(0, chartWidth));
    }

    void startPage() {
        // The form feed stands between pages, so there is none before the first.
        if (page_++ > 0) lines.emplace_back("\f");
        add({{1, "Torvik Take Off"},
             endingAt(76, fmt::format("Report Printed {}      PAGE {}", dateWithWeekday(printed_, true), page_))});
        add();
        add({{1, join({job_.jobNumber.trimmed(), job_.jobName.trimmed(), job_.customer.trimmed()}, " ")}});
        skip(3);
        add({{1, "Only releases with weight from this job's Releases screen are on this report."}});
        add();
        add({{1, "DET indicates Detailing file(s). DAT indicates Production Barlists."}});
        skip(3);
        add({{1, "Release"}, {14, "Material Usage"}, {59, "   --DET--"}, {69, "   --DAT--"}});
        add();
    }

    /// Returns the section's total. Releases without a row count for the page breaks all the same.
    std::int64_t addSection(const Section& section, const std::vector<TakeoffWeights>& releases) {
        addHeading(section);
        std::int64_t total = 0;
        for (std::size_t i = 0; i < releases.size(); ++i) {
            // Index 0 is left out because the page is already begun there. Sixty releases break at
            // 25 and 50.
            if (i > 0 && i % releasesPerPage == 0) {
                startPage();
                addHeading(section);
            }
            const std::int64_t weight = releases[i].*section.weight;
            if (weight > 0) add({{1, releases[i].release}, {14, releases[i].materialUsage}, weightIn(section, weight)});
            total += weight;
        }
        return total;
    }

    std::vector<std::string> lines;

private:
    void skip(int count) { lines.insert(lines.end(), count, std::string(chartWidth, ' ')); }

    void addHeading(const Section& section) {
        // Compares addresses, so the constant itself has to be passed; a copy of it would lose the
        // blank row above the heading.
        if (&section == &productionSection) add();
        add({{1, std::string(chartWidth, '*')}, {1, std::string(section.heading)}});
        add();
    }

    const JobRecord& job_;
    const DateTime& printed_;
    int page_ = 0;
};

/// The figure of the weight box, so that chart and screen always agree.
std::int64_t weightOfList(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    // Reads the number back from the displayed text, without its commas: "12,345" becomes 12345. A
    // negative figure counts as 0.
    const std::string text = totalWeightText(lines, units, shop);
    return std::max<std::int64_t>(0, roundHalfEven64(leadingNumber(replaceAll(text, ",", ""))));
}

} // namespace

std::vector<TakeoffWeights> takeoffWeights(const ReleaseContents& open, Workstation& workstation) {
    // Each list is weighed in the units of the open one.
    const auto weigh = [&](std::span<const BarlineRecord> lines) {
        return weightOfList(lines, open.units(), workstation.shop);
    };
    std::vector<TakeoffWeights> weights;
    for (const ReleaseRecord& release : workstation.store.loadReleases(open.job.jobNumber.trimmed())) {
        if (release.releaseNumber.blank()) continue;
        const std::string path = barListFilePath(release.releaseNumber, workstation.shop.settings);
        // The open release is weighed from the lines in memory, so changes not yet saved count.
        // Its production list, like the lists of the other releases, is loaded from the store.
        const bool isOpen = sameText(release.releaseNumber, open.release.releaseNumber);
        weights.push_back({release.releaseNumber.trimmed(), release.materialUsage.trimmed(),
                           isOpen ? weigh(open.list.lines()) : weigh(loadBarLines(path, workstation.store)),
                           weigh(loadBarLines(withExtension(path, ".DAT"), workstation.store))});
    }
    return weights;
}

std::vector<std::string> takeoffChart(const JobRecord& job, const std::vector<TakeoffWeights>& releases,
                                      const DateTime& printed) {
    ChartWriter chart(job, printed);
    chart.startPage();
    const std::int64_t detailed = chart.addSection(detailedSection, releases);
    const std::int64_t inProduction = chart.addSection(productionSection, releases);
    chart.add();
    // Uses the sections' own right edges, which puts the totals under their columns.
    chart.add({{52, "TOTALS"}, weightIn(detailedSection, detailed), weightIn(productionSection, inProduction)});
    chart.add();
    // A member is not moved from on return by itself; without the move, all rows would be copied.
    return std::move(chart.lines);
}

} // namespace torvik
