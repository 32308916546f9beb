#pragma once

#include "core/files/text_file.h"
#include "core/text/text_lines.h"
#include "print/reports/report_basics.h"
#include "support/job_with_releases.h"
#include "support/recording_printer.h"

#include <deque>

namespace torvik {

/// Keeps what the viewer was given.
struct RecordingViewer : ReportViewer {
    std::vector<std::vector<std::string>> shown;
    std::vector<ReportView> views;

    void view(const std::vector<std::string>& lines, const ReportView& how) override {
        shown.push_back(lines);
        views.push_back(how);
    }
};

/// The selection dialogs close with what the test has laid ready; nothing is a Cancel.
struct ScriptedReportDialogs : ReportDialogs {
    std::deque<std::optional<ReleaseSelection>> releasePicks;
    std::deque<std::optional<std::vector<std::string>>> jobPicks;
    std::vector<std::string> captions;

    std::optional<ReleaseSelection> pickReleases(const std::string& caption, const std::string&) override {
        captions.push_back(caption);
        std::optional<ReleaseSelection> pick = releasePicks.front();
        releasePicks.pop_front();
        return pick;
    }

    bool pickJobs(ProductionChoices& choices, const std::vector<JobRecord>&, bool) override {
        std::optional<std::vector<std::string>> pick = jobPicks.front();
        jobPicks.pop_front();
        if (pick) choices.jobs = pick->empty() ? std::vector<std::string>{""} : *pick;
        return pick.has_value();
    }
};

/// A line of blanks with texts written in at columns from 1, as the reports build theirs.
inline std::string lineWith(int width, std::initializer_list<std::pair<int, std::string>> texts) {
    std::string line(static_cast<std::size_t>(width), ' ');
    for (const auto& [column, text] : texts) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return line.substr(0, static_cast<std::size_t>(width));
}

/// The top and bottom of each box of a page, in the order drawn.
inline std::vector<std::pair<double, double>> boxEdges(const Page& page) {
    std::vector<std::pair<double, double>> edges;
    for (const RectangleOp& box : page.all<RectangleOp>()) edges.emplace_back(box.box.top, box.box.bottom);
    return edges;
}

/// Weights of a release's total row.
inline void setWeights(ReleaseRecord& release, int shippedStraight, int shippedBent, int unshippedStraight,
                       int unshippedBent) {
    WeightTotals& weights = release.weightTotals;
    weights.at(WeightTotals::totalRow, WeightColumn::ShippedStraight) = shippedStraight;
    weights.at(WeightTotals::totalRow, WeightColumn::ShippedBent) = shippedBent;
    weights.at(WeightTotals::totalRow, WeightColumn::UnshippedStraight) = unshippedStraight;
    weights.at(WeightTotals::totalRow, WeightColumn::UnshippedBent) = unshippedBent;
}

struct ReportFixture : JobWithReleases {
    RecordingPrinter printer;
    RecordingViewer viewer;
    ScriptedReportDialogs dialogs;
    ReportDesk desk{test.workstation, printer, viewer, dialogs};

    /// The report file as the viewers read it.
    std::vector<std::string> reportFile() { return textLines(readTextFile(settings.reportFile, test.disk)); }

    /// Declines the printout that follows a report.
    void declinePrinting(const std::string& title) { prompter.answer(title, Answer::No); }
};

} // namespace torvik
