/*
 * Asks the user for a range of job lines and for windows of dates, and words the headings that
 * tell what was chosen. An empty result means that the report ends, so a caller tests it before it
 * reads the range or the window. Picked jobs are kept in the report memory and not in the range,
 * which is why the heading and the line filter also need the production choices.
 */
#include "print/reports/comparison_questions.h"

#include "barlist/totals/totals.h"
#include "barlist/totals/totals_reports.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/estimating_files.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/text_printout.h"
#include "print/reports/summary_totals.h"

#include <cmath>

namespace torvik {

std::string jobHeading(const JobRecord& job) {
    return "For Job " + job.jobNumber.trimmed() + "  " + job.jobName.trimmed() + "  " + job.customer.trimmed();
}

std::optional<ReportedJobLines> askJobLines(const std::string& title, int firstProposal, bool endFromStart,
                                            const JobsInHand& jobs, JobReportMemory& memory, ReportDesk& desk) {
    Prompter& prompter = desk.workstation.prompter;
    const int jobCount = countOf(jobs.jobs);
    const std::string answer =
        prompter.inputOrEmpty({title, "Enter Starting Job Line #\n\nor, to select particular jobs, type: S",
                               signedNumberText(firstProposal), Asked::ByCommand});
    ReportedJobLines lines;
    if (sameText(answer, "S")) {
        if (!desk.dialogs.pickJobs(memory.production, {jobs.jobs.begin(), jobs.jobs.end()}, true)) {
            prompter.playErrorSound();
            return std::nullopt;
        }
        // A pick spans the whole list, and takes() then sieves the lines by job number. With no
        // jobs the end is 0, which the check below turns away.
        lines = {true, 1, jobCount};
    } else {
        lines.first = roundHalfEven(leadingNumber(answer));
        // With endFromStart, a start of 7 proposes 7, so that accepting it reports one job; a
        // start of 1 proposes the last line.
        const int proposal = endFromStart && lines.first > 1 ? lines.first : jobCount;
        lines.last = roundHalfEven(leadingNumber(
            prompter.inputOrEmpty({title, "Enter Ending Job Line #", std::to_string(proposal), Asked::ByCommand})));
    }
    if (lines.first == 0 || lines.last == 0 || lines.last < lines.first) return std::nullopt;
    return lines;
}

std::string jobLinesHeading(const ReportedJobLines& lines, const JobsInHand& jobs, const ProductionChoices& choices) {
    const int jobCount = countOf(jobs.jobs);
    // Tested first, because a pick also runs from 1 to the last line and would read as all jobs.
    if (lines.picked) return "For" + signedNumberText(countOf(choices.jobs)) + " SELECTED Jobs";
    if (lines.first == 1 && lines.last == jobCount) return "For All Jobs";
    if (lines.first == lines.last && lines.first <= jobCount) return jobHeading(jobs.jobs[lines.first - 1]);
    return "For Job Lines" + signedNumberText(lines.first) + " thru" + signedNumberText(lines.last);
}

std::optional<std::optional<DateWindow>> askDateWindow(const std::string& title, const std::string& startText,
                                                       const std::string& endText, std::string& heading,
                                                       const std::string& allText, const std::string& rangeText,
                                                       const DateTime& today, Prompter& prompter) {
    std::string start = prompter.inputOrEmpty({title, startText, "ALL", Asked::ByCommand});
    // Text that is no date stays as typed, so that "ALL" reaches the next test unchanged.
    if (readDate(start)) start = dateTextMmDdYy(start);
    if (sameText(start, "ALL")) {
        heading = allText;
        // The outer optional is filled and the inner one empty: the question was answered and sets
        // no limit. An empty outer one, as below, means that no window could be made.
        return std::optional<DateWindow>{};
    }
    const std::string end =
        dateTextMmDdYy(prompter.inputOrEmpty({title, endText, dateTextMmDdYyyy(today), Asked::ByCommand}));
    std::optional<DateWindow> window = dateWindowOf(start, end);
    if (!window) return std::nullopt;
    heading = rangeText + start + " thru " + end;
    return window;
}

} // namespace torvik
