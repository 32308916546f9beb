#include "print/reports/job_report.h"

#include "barlist/totals/totals.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/data_store.h"
#include "core/files/file_names.h"
#include "core/lengths/conversion.h"
#include "core/materials/coatings.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/text_printout.h"
#include "print/reports/millcut_report.h"
#include "print/reports/summary_totals.h"

#include <cmath>

namespace torvik {
namespace {

constexpr int reportWidth = 75;
constexpr int pageLength = 25;

std::string withBlank(std::int64_t number) {
    return (number >= 0 ? " " : "") + std::to_string(number);
}

/// Whole tons, the pounds rounded by adding 1000 first.
double wholeTons(double pounds) {
    return std::floor((pounds + 1000) / 2000);
}

/// The weights of one release of the report, worked out once.
struct ReleaseFigures {
    const ReleaseRecord* release;
    double shipped = 0;
    double unshipped = 0;
};

class JobReportWriter {
public:
    JobReportWriter(const JobReportChoices& choices, const ProductionChoices& picked, ReportDesk& desk,
                    MissingLists& missing)
        : choices_(choices), picked_(picked), desk_(desk), missing_(missing), shop_(desk.workstation.shop),
          notesHeading_(shop_.variants.customerStyleJobReportNotes) {}

    std::string write(std::span<const JobRecord> jobs) {
        const int last = std::min(choices_.lines.last, countOf(jobs));
        for (int index = std::max(choices_.lines.first, 1); index <= last; ++index) reportJob(jobs[index - 1], index);
        ReportLine totals(reportWidth);
        if (choices_.inTons)
            totals.put(47, "TOTALS");
        else
            totals.put(38, "TOTALS");
        putWeights(totals, grandUnshipped_, grandShipped_);
        text_ += "\r\n" + totals.text() + "\r\n";
        if (choices_.millcutReport) {
            if (choices_.millcutOnly) {
                text_.clear();
                page_ = 0;
            }
            text_ += writeMillcutReport(millcut_, millcutPages());
        }
        return text_;
    }

private:
    MillcutPages millcutPages() const {
        return {.rangeCaption = choices_.rangeCaption,
                .filterCaption = choices_.filterCaption,
                .stamp = reportTimeStamp(desk_.workstation.clock.now()),
                .pagesBefore = page_,
                .twoLineJobs = choices_.withContractorName && choices_.withJobName};
    }

    void writeLine(const std::string& line) { text_.append(line).append("\r\n"); }

    /// Counts the line, and writes the page heading before the first line of each page.
    void counted() {
        lineCount_ += 1;
        if (std::fmod(lineCount_ - 1, pageLength) == 0) writeHeading();
    }

    static void putCentred(ReportLine& line, const std::string& text) {
        const int column = (78 - countOf(text)) / 2;
        if (column >= 1) line.put(column, text);
    }

    void writeHeading() {
        ReportLine title(reportWidth);
        title.put(2, reportTimeStamp(desk_.workstation.clock.now()));
        if (choices_.useDetailingFiles)
            title.put(21, "CONTRACT SUMMARY REPORT - DETAILING");
        else if (choices_.unshippedOnly)
            title.put(21, "CONTRACT SUMMARY - JOBS WITH UNSHIPPED TONS");
        else
            title.put(27, "CONTRACT SUMMARY REPORT");
        if (++page_ > 1) writeLine("\f");
        title.putAtEnd("PAGE" + withBlank(page_));
        writeLine(title.text());
        ReportLine range(reportWidth);
        putCentred(range, choices_.rangeCaption);
        writeLine(range.text());
        if (!isBlank(choices_.filterCaption)) {
            ReportLine filter(reportWidth);
            putCentred(filter, choices_.filterCaption);
            writeLine(filter.text());
            writeLine("");
        }
        ReportLine headings(reportWidth);
        headings.put(6, "JOB #").put(15, "CONTRACTS");
        const std::string unshipped = choices_.taggedHeadings ? "UNTAGD" : "  UNSH";
        const std::string shipped = choices_.taggedHeadings ? "TAGGED" : "  SHPD";
        const int dateColumn = choices_.inTons ? 46 : 36;
        if (choices_.releaseDatesColumns) {
            headings.put(choices_.inTons ? 36 : 26, "ORDERDATE")
                .put(dateColumn, choices_.inTons ? "STRT/DLVR" : "START/DLVR");
        } else if (choices_.startDateColumn || choices_.bidDateColumn) {
            headings.put(dateColumn, choices_.bidDateColumn ? "BID DATE  " : "START DATE");
        } else {
            headings.put(dateColumn, notesHeading_ ? "NOTES" : "CONTACT");
            contactColumn_ = dateColumn;
        }
        if (choices_.inTons) {
            headings.put(56, "  TONS");
            if (!choices_.useDetailingFiles) headings.put(63, unshipped).put(70, shipped);
        } else {
            headings.put(50, "   LBS");
            if (!choices_.useDetailingFiles) headings.put(60, unshipped).put(70, shipped);
        }
        writeLine(headings.text());
        writeLine("");
        if (choices_.withContractorName && choices_.withJobName) writeLine("");
    }

    void putWeights(ReportLine& line, double unshipped, double shipped) const {
        if (choices_.inTons) {
            if (choices_.tenthsOfTons)
                line.put(54, rightField(formatNumberText((unshipped + shipped) / 2000, "######.0"), 8));
            else
                line.put(56, numberField(wholeTons(shipped + unshipped), 6));
            if (!choices_.useDetailingFiles)
                line.put(63, numberField(wholeTons(unshipped), 6)).put(70, numberField(wholeTons(shipped), 6));
        } else {
            line.put(47, numberField(std::floor(unshipped + shipped), 9));
            if (!choices_.useDetailingFiles)
                line.put(57, numberField(std::floor(unshipped), 9)).put(67, numberField(std::floor(shipped), 9));
        }
    }

    bool takesRelease(const ReleaseRecord& release) const {
        if (choices_.materialFilterOn && !sameText(releaseMaterialClass(release), choices_.materialCode)) return false;
        if (release.releaseNumber.blank()) return false;
        if (choices_.dateRangeOn) {
            const std::string date =
                choices_.dateFieldLetter == "T" ? release.dateTagged.trimmed() : release.dateToDeliver.trimmed();
            if (!window_ || !window_->holds(date)) return false;
        }
        return true;
    }

    /// Each taken release with its weights, each list read once.
    std::vector<ReleaseFigures> releaseFigures(const JobRecord& job, const std::vector<ReleaseRecord>& releases) {
        std::vector<ReleaseFigures> figures;
        Workstation& workstation = desk_.workstation;
        const DateTime today = workstation.clock.now();
        for (const ReleaseRecord& release : releases) {
            if (!takesRelease(release)) continue;
            ReleaseFigures figure{&release};
            if (choices_.useDetailingFiles) {
                const std::string path =
                    releaseListPath(release.releaseNumber.trimmed(), ListKind::Detailing, shop_.settings);
                std::optional<std::vector<BarlineRecord>> found = loadListLines(path, workstation.store);
                if (!found) missing_.note(release.releaseNumber.trimmed());
                std::vector<BarlineRecord> lines = std::move(found).value_or(std::vector<BarlineRecord>{});
                keepElementLines(lines);
                const Units units = unitsFromHeader(job);
                double weight = totalBarListWeight(lines, units, shop_);
                if (units.metric()) weight *= poundsPerKilogram;
                figure.shipped = weight;
            } else if (choices_.weightsByDelivery) {
                const bool delivered = dateBetween(release.dateToDeliver.trimmed(), DateTime{2000, 1, 1}, today);
                const double all = static_cast<double>(release.weightTotals.total());
                (delivered ? figure.shipped : figure.unshipped) = all;
            } else {
                figure.shipped = static_cast<double>(shippedWeight(release.weightTotals));
                figure.unshipped = static_cast<double>(unshippedWeight(release.weightTotals));
            }
            figures.push_back(figure);
        }
        return figures;
    }

    void reportJob(const JobRecord& job, int index) {
        if (choices_.lines.pick && !picked_.hasJob(job.jobNumber.trimmed())) return;
        if (choices_.phoneRangeOn) {
            const std::string phone = trimUpper(job.phoneNo);
            if (phone < choices_.phoneStart || phone > choices_.phoneEnd) return;
        }
        if (choices_.millcutReport && !millcutStarted_) {
            millcut_.start(job);
            millcutStarted_ = true;
        }

        std::vector<ReleaseRecord> releases;
        const bool fromReleases = choices_.weightsByDelivery || choices_.materialFilterOn ||
                                  choices_.useDetailingFiles || choices_.releaseDateRangeAsked;
        const bool listsReleases = choices_.materialFilterOn || choices_.useDetailingFiles || choices_.showReleases;
        std::vector<ReleaseFigures> figures;
        if ((fromReleases || listsReleases || choices_.sizeBreakdown || choices_.millcutReport) &&
            !job.jobNumber.blank() && isPlainName(job.jobNumber)) {
            releases = desk_.workstation.store.loadReleases(job.jobNumber.trimmed());
            figures = releaseFigures(job, releases);
        }

        double unshipped = 0;
        double shipped = 0;
        if (fromReleases) {
            for (const ReleaseFigures& figure : figures) {
                unshipped += figure.unshipped;
                shipped += figure.shipped;
            }
            grandUnshipped_ += unshipped;
            grandShipped_ += shipped;
        } else {
            unshipped = static_cast<double>(unshippedWeight(job.weightTotals));
            grandUnshipped_ += unshipped;
            if (unshipped != 0 || !choices_.unshippedOnly) {
                shipped = static_cast<double>(shippedWeight(job.weightTotals));
                grandShipped_ += shipped;
            }
        }

        ReportLine line(reportWidth);
        if (!notesHeading_) line.put(1, numberField(index, 4));
        line.put(6, job.jobNumber.trimmed());
        if (choices_.withContractorName)
            line.put(15, job.customer.trimmed());
        else if (choices_.withJobName)
            line.put(15, job.jobName.trimmed());
        const int dateColumn = choices_.inTons ? 46 : 37;
        if (choices_.bidDateColumn)
            line.put(dateColumn, dateTextMmDdYy(job.bidDate.trimmed()));
        else if (choices_.startDateColumn)
            line.put(dateColumn, dateTextMmDdYy(job.startDate.trimmed()));
        else
            line.put(dateColumn, trimNulls(safeLeft(std::string(job.contact.raw()), 8)));
        putWeights(line, unshipped, shipped);

        const bool leftOut =
            (choices_.skipZeroJobs && shipped == 0 && unshipped == 0) || (choices_.unshippedOnly && unshipped == 0);
        if (!leftOut) {
            counted();
            writeLine(line.text());
            if (choices_.withContractorName && choices_.withJobName) {
                ReportLine second(reportWidth);
                second.put(15, job.jobName.trimmed());
                if (contactColumn_ != 0) second.put(contactColumn_, job.phoneNo.trimmed());
                writeLine(second.text());
            } else {
                writeLine("");
            }
            if (listsReleases) {
                for (const ReleaseFigures& figure : figures) writeReleaseLine(figure);
                if (!choices_.sizeBreakdown) writeReleaseEnd();
            }
            if (choices_.millcutReport)
                for (const ReleaseFigures& figure : figures)
                    if (!millcut_.collect(releaseListPath(figure.release->releaseNumber.trimmed(), ListKind::Detailing,
                                                          shop_.settings),
                                          job, desk_.workstation.store))
                        missing_.note(figure.release->releaseNumber.trimmed());
        }
        if (choices_.sizeBreakdown) writeSizeBlock(job, figures);
    }

    void writeReleaseLine(const ReleaseFigures& figure) {
        const ReleaseRecord& release = *figure.release;
        ReportLine line(reportWidth);
        line.put(1, "   -");
        const std::string number = release.releaseNumber.trimmed();
        line.put(number.size() <= 8 ? 6 : 14 - countOf(number), number);
        if (choices_.releaseDatesColumns) {
            if (choices_.inTons)
                line.put(15, safeLeft(release.materialUsage.trimmed(), 20))
                    .put(36, dateTextMmDdYy(release.dateOrdered.trimmed()))
                    .put(45, dateTextOrNone(release.dateToDeliver.trimmed()));
            else
                line.put(15, safeLeft(release.materialUsage.trimmed(), 12))
                    .put(28, dateTextMmDdYy(release.dateOrdered.trimmed()))
                    .put(38, dateTextOrNone(release.dateToDeliver.trimmed()));
        } else {
            line.put(15, release.materialUsage.trimmed());
        }
        putWeights(line, figure.unshipped, figure.shipped);
        if (!choices_.showReleases) return;
        counted();
        writeLine(line.text());
        closeReleaseLine();
    }

    void writeReleaseEnd() {
        if (!choices_.showReleases) return;
        counted();
        writeLine("");
        closeReleaseLine();
    }

    void closeReleaseLine() {
        if (choices_.noBlankLinesBetweenReleases)
            lineCount_ -= 0.5;
        else
            writeLine("");
    }

    void writeSizeBlock(const JobRecord& job, const std::vector<ReleaseFigures>& figures) {
        WeightTotals table;
        if (!choices_.useDetailingFiles)
            for (const ReleaseFigures& figure : figures)
                for (std::size_t cell = 0; cell < table.cells.size(); ++cell)
                    table.cells[cell] += figure.release->weightTotals.cells[cell];
        const int filled = static_cast<int>(
            std::count_if(table.cells.begin(), table.cells.end(), [](std::int32_t cell) { return cell != 0; }));
        if (filled == 0) return writeLine("");
        if (static_cast<int>(std::lround(lineCount_)) % pageLength + filled > 23) {
            do lineCount_ += 1;
            while (std::fmod(lineCount_ - 1, pageLength) != 0);
            writeHeading();
        }
        ReportLine heading(55);
        heading.put(1, "SIZE").put(9, " SHPD STR").put(18, " SHPD BNT").put(27, " UNSH STR").put(36, " UNSH BNT");
        heading.put(47, "**TOTAL**");
        counted();
        writeLine(heading.text() + "    ** JOB " + job.jobNumber.trimmed() + " **");
        for (const int row : {20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
            std::int64_t sum = 0;
            for (int column = 0; column < 4; ++column) sum += table.at(row, static_cast<WeightColumn>(column));
            if (sum == 0) continue;
            writeLine("");
            ReportLine line(55);
            line.put(1, row == 20 ? "Total" : row == 1 ? "1/4\"" : sizeRowLabel(row));
            for (int column = 1; column <= 4; ++column) {
                const std::int32_t cell = table.at(row, static_cast<WeightColumn>(column - 1));
                if (cell != 0) line.put(9 * column + 1, numberField(cell, 8));
            }
            line.put(48, numberField(static_cast<double>(sum), 8));
            counted();
            writeLine(line.text());
        }
        counted();
        writeLine("");
        counted();
        writeLine("");
    }

    const JobReportChoices& choices_;
    const ProductionChoices& picked_;
    ReportDesk& desk_;
    MissingLists& missing_;
    const Shop& shop_;
    const bool notesHeading_;
    std::optional<DateWindow> window_ = dateWindowOf(choices_.dateStart, choices_.dateEnd);
    std::string text_;
    double lineCount_ = 0;
    int page_ = 0;
    int contactColumn_ = 0;
    double grandUnshipped_ = 0;
    double grandShipped_ = 0;
    MillcutCollection millcut_{choices_.millcutCutLengths, choices_.millcutCombine, choices_.unshippedOnly,
                               choices_.millcutMinimumWeight, shop_};
    bool millcutStarted_ = false;
};

/// Asks until the answer is acceptable.
template <class Accept>
std::string askUntil(Prompter& prompter, const InputRequest& request, Accept accept) {
    for (;;) {
        std::string answer = trimUpper(prompter.inputOrEmpty(request));
        if (accept(answer)) return answer;
        prompter.playErrorSound();
    }
}

std::string materialPrompt() {
    return "Important Note: If you choose a particular material (not 'ALL'),\nand you mix material (e.g. epoxy and "
           "black) within one\nrelease, then this report will not be accurate!\n\nThis report matches with 'Mat' on "
           "the releases screen\n\nValid Material Codes follow:\n\nType B or leave blank for Black bar\nEP will "
           "match epoxy codes EP, E, 7, 10\nGA is galvanized\nSS is stainless steel\nother allowable codes: FS W PB "
           "FX FR\nALL will include all releases\n\nEnter your choice:";
}

} // namespace

std::string writeJobReport(std::span<const JobRecord> jobs, const JobReportChoices& choices,
                           const ProductionChoices& picked, ReportDesk& desk, MissingLists& missing) {
    return JobReportWriter(choices, picked, desk, missing).write(jobs);
}

void runJobReport(const JobsInHand& inHand, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    JobReportChoices choices;
    const std::string& title = choices.reportTitle;
    const auto ask = [&](const std::string& caption, const std::string& text, Answer preset = Answer::Yes,
                         Icon icon = Icon::None) {
        return prompter.askYes({caption, text, icon, Buttons::YesNo, preset});
    };

    choices.useDetailingFiles = !ask(title, "Report on Production Barlists (.dat) instead of detailing (.det) files?",
                                     Answer::Yes, Icon::Question);
    if (!choices.useDetailingFiles) {
        const std::string answer = askUntil(
            prompter,
            {title + " - Weights based on Tagged or Delivery Date?",
             "IMPORTANT NOTE!\n\nThe Weights on this report will be based on either:\n\nBarlines which have beem "
             "Tagged (marked with a 'T') on the barline screen.\n\n<<OR>>\n\nThe release is considered Shipped or "
             "not based on a valid 'Delivery Date' on the turquoise Releases Screen.\n\nWeights: (T)agged lines or "
             "release (D)elivery Date (T/D): ",
             ""},
            [](const std::string& typed) { return typed == "T" || typed == "D"; });
        choices.weightsByDelivery = answer == "D";
        if (!choices.weightsByDelivery)
            choices.taggedHeadings =
                ask("Print 'TAGGED' intsted of 'SHPD'", "Print 'TAGGED' intsted of 'SHPD'", Answer::No);
    }
    const std::string sort = askUntil(
        prompter,
        {"Sort jobs for this report?",
         "\n0) DO NOT SORT the Jobs for this report\n\n1) Sort Jobs BY JOB NUMBER for this report\n\n2) Sort Jobs BY "
         "UNSHIPPED TONNAGE for this report\n\n3) Sort Jobs BY JOB START DATE for this report\n\n\n\nEnter your "
         "choice:",
         "0"},
        [](const std::string& typed) {
            const double value = leadingNumber(typed);
            return (typed.empty() || isNumericText(typed)) && (value == 0 || value == 1 || value == 2 || value == 3);
        });
    choices.sortChoice = roundHalfEven(leadingNumber(sort));
    std::vector<JobRecord> jobs(inHand.jobs.begin(), inHand.jobs.end());
    if (choices.sortChoice > 0) {
        constexpr JobSortOrder orders[] = {JobSortOrder::None, JobSortOrder::Number, JobSortOrder::UnshippedWeight,
                                           JobSortOrder::StartDate};
        const JobSortOrder order = orders[choices.sortChoice];
        if (inHand.sortScreen)
            jobs = inHand.sortScreen(order);
        else
            sortJobs(jobs, order, shop.settings);
    }

    const int lastIndex = countOf(jobs);
    const std::string lineAnswer = prompter.inputOrEmpty(
        {title,
         "Enter job start line, end line for report (separate with comma)\n\nor, to select particular jobs, "
         "type: S",
         "1," + withBlank(lastIndex)});
    if (sameText(lineAnswer, "S")) {
        if (!desk.dialogs.pickJobs(memory.production, jobs, true)) return prompter.playErrorSound();
    } else if (isBlank(lineAnswer)) {
        return;
    }
    choices.lines = parseJobRange(lineAnswer, lastIndex);
    if (choices.lines.pick)
        choices.rangeCaption = "For" + withBlank(countOf(memory.production.jobs)) + " SELECTED Jobs";
    else if (choices.lines.first == 1 && choices.lines.last == lastIndex)
        choices.rangeCaption = "For All Job Lines";
    else if (choices.lines.first == choices.lines.last)
        choices.rangeCaption = "Just for Job Line" + withBlank(choices.lines.first);
    else
        choices.rangeCaption =
            "Just for Job Lines" + withBlank(choices.lines.first) + " thru" + withBlank(choices.lines.last);
    if (!choices.useDetailingFiles)
        choices.rangeCaption +=
            choices.weightsByDelivery ? "    Weights Based on Delivery Date" : "    Weights Based on Tags Printed";

    if (!choices.useDetailingFiles) {
        const std::string range = askUntil(
            prompter, {title, "Use a range of Tag Dates or Delivery Dates or ALL (T/D/ALL): ", "ALL"},
            [](const std::string& typed) { return typed == "T" || typed == "D" || typed == "ALL" || typed.empty(); });
        if (range == "T" || range == "D") {
            choices.dateRangeOn = true;
            choices.dateFieldLetter = range;
            choices.dateFieldWord = range == "T" ? "Tag Date" : "Delivery Date";
            choices.showReleases = true;
            choices.releaseDateRangeAsked = true;
            choices.skipZeroJobs = ask(title, "Ignore any job which has zero totals?");
            choices.sizeBreakdown = ask(title, "For each job, include weight breakdown per size?");
        }
    }

    if (choices.dateRangeOn) {
        std::string start = prompter.inputOrEmpty({title, "Enter Starting " + choices.dateFieldWord, memory.dateStart});
        if (readDate(start)) start = dateTextMmDdYy(start);
        memory.dateStart = start;
        if (sameText(start, "ALL")) {
            choices.dateRangeOn = false;
        } else {
            memory.dateEnd =
                dateTextMmDdYy(prompter.inputOrEmpty({title, "Enter Ending " + choices.dateFieldWord, memory.dateEnd}));
            if (!readDate(memory.dateStart) || !readDate(memory.dateEnd)) return;
            choices.dateStart = memory.dateStart;
            choices.dateEnd = memory.dateEnd;
            choices.filterCaption =
                " For " + choices.dateFieldWord + "s " + choices.dateStart + " thru " + choices.dateEnd;
        }
        const std::string phones =
            trimUpper(prompter.inputOrEmpty({title, "Use a range of Phone Numbers or ALL (P/ALL): ", "ALL"}));
        if (phones == "P") {
            memory.phoneStart = prompter.inputOrEmpty({title, "Enter Starting Phone #", memory.phoneStart});
            if (!sameText(memory.phoneStart, "ALL")) {
                if (memory.phoneEnd < memory.phoneStart) memory.phoneEnd = memory.phoneStart;
                memory.phoneEnd = prompter.inputOrEmpty({title, "Enter Ending Phone #", memory.phoneEnd});
                if (isBlank(memory.phoneStart) || isBlank(memory.phoneEnd)) return;
                choices.phoneStart = trimUpper(memory.phoneStart);
                choices.phoneEnd = trimUpper(memory.phoneEnd);
                choices.phoneRangeOn = true;
                choices.filterCaption +=
                    (isBlank(choices.filterCaption) ? " For Phone # " : ", Phone # ") + choices.phoneStart;
                if (choices.phoneStart != choices.phoneEnd) choices.filterCaption += " thru " + choices.phoneEnd;
            }
        }
    } else {
        const std::string material =
            askUntil(prompter, {"Select Material", materialPrompt(), "ALL"}, [&](const std::string& typed) {
                return typed.empty() || coatingNameOfCode(typed, shop).size() > 2;
            });
        if (material.empty()) return;
        if (material != "ALL") {
            choices.materialFilterOn = true;
            choices.materialCode = material;
            choices.filterCaption += (isBlank(choices.filterCaption) ? "" : ", ") + ("Material = " + material);
        }
    }

    if (!choices.useDetailingFiles && !choices.releaseDateRangeAsked)
        choices.unshippedOnly = ask(title, "Show Only Jobs With Unshipped Tonnage", Answer::No, Icon::Question);
    if (!choices.showReleases) choices.showReleases = ask(title, "Show All Releases also", Answer::No, Icon::Question);
    choices.withContractorName = ask(title, "Show Contractor Name", Answer::Yes, Icon::Question);
    choices.withJobName = ask(title, "Show Job Name", Answer::Yes, Icon::Question);
    choices.inTons = ask("Jobs Report", "Show Tons rather than Lbs");
    if (choices.inTons) choices.tenthsOfTons = ask("Job Total Tons", "Show Tenths of Tons rather than whole Tons");
    choices.startDateColumn = ask("Jobs Report", "Show Start Date rather than Contact");
    if (choices.showReleases) {
        choices.releaseDatesColumns = ask("Jobs Report", "Show Order and Delivery Dates for Releases", Answer::No);
        choices.noBlankLinesBetweenReleases = ask(title, "Eliminate blank lines between releases?", Answer::No);
    }
    if (!choices.useDetailingFiles &&
        ask("Millcut Report",
            "The Millcut Report can help you identify barline lengths you may want to order special from the "
            "mill\n\nShow the Millcut Report at the end of this report?",
            Answer::No)) {
        choices.millcutReport = true;
        choices.millcutOnly =
            ask("Millcut Report", "Do you want to print ONLY The Millcut Report (excludes Job lines)?", Answer::No);
        choices.millcutCutLengths =
            ask("Millcut Report", "Do you want to report on CUT LENGTHS instead of TAG LENGTHS?", Answer::No);
        choices.millcutCombine = ask("Millcut Report",
                                     "Do you want to combine barlines if they are identical (ignores mark, combines "
                                     "if same length, same shape and bend dimensions)?",
                                     Answer::No);
        choices.reportTitle = "Millcut Report";
        choices.unshippedOnly = ask(title, "Exclude all Barlines which have been Tagged?", Answer::Yes, Icon::Question);
        choices.millcutMinimumWeight = roundHalfEven(leadingNumber(prompter.inputOrEmpty(
            {"Millcut Report",
             "To exclude all lines which are less than a certain weight, enter the weight (example 1000): ", ""})));
    }

    MissingLists missing;
    const std::string text = writeJobReport(jobs, choices, memory.production, desk, missing);
    missing.tell(choices.reportTitle, prompter);
    showReport(text, {choices.reportTitle}, desk);
    if (!choices.useDetailingFiles)
        offerExport({"Export Job Report to File", choices.reportTitle, "Export Job Report", "C:\\QUENRA\\JOBREP.TXT"},
                    desk);
    const bool bothNames = choices.withContractorName && choices.withJobName;
    printTextFile(shop.settings.reportFile,
                  shadedPrintout("Printout Report For All Jobs", !bothNames, isBlank(choices.filterCaption) ? 4 : 5,
                                 shop.settings),
                  workstation, desk.printer);
}

} // namespace torvik
