/*
 * Builds the text of the contract summary: one line for a job that passes the filters, release
 * lines and a size table under it if asked for, and a totals line at the end. For each job,
 * reportJob gathers the weights and prints them, using releaseFigures as the one source for the
 * release sums, the release lines, the size table and the millcut lists. Paging hangs on a running
 * count that counted keeps, and a heading is written when that count starts a page. Grand totals
 * and millcut lists build up during the same walk, and the millcut report is added after the
 * totals or replaces the text.
 */
#include "print/reports/job_report.h"

#include "barlist/totals/totals.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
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
// Counted lines to a page, not printed ones. A job line and the blank or second line under it
// count as one, so a full page is about 50 printed lines plus its heading.
constexpr int pageLength = 25;

// A number of zero or more gets a leading blank where a negative one has its minus sign, so page 3
// reads "PAGE 3".
std::string withBlank(std::int64_t number) {
    return (number >= 0 ? " " : "") + std::to_string(number);
}

/// Whole tons, the pounds rounded by adding 1000 first.
double wholeTons(double pounds) {
    // 2999 pounds give floor(3999 / 2000) = 1 ton, 3000 give 2 and 999 give 0. Each column is
    // rounded on its own, so 1000 unshipped and 1000 shipped show as 1 and 1 beside a total of 1.
    return std::floor((pounds + 1000) / 2000);
}

/// The weights of one release of the report, worked out once.
struct ReleaseFigures {
    // Points into the vector that reportJob loads; that vector must outlive the figures and must
    // not be resized while they are in use.
    const ReleaseRecord* release;
    double shipped = 0;
    double unshipped = 0;
};

// Serves one run: write does not reset the grand totals or the line count, so a second report
// needs a new writer. The choices, picks, desk and missing lists are held by reference and must
// outlive it.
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
        // The totals line is not counted, so it stays on the current page however full that is.
        putWeights(totals, grandUnshipped_, grandShipped_);
        text_ += "\r\n" + totals.text() + "\r\n";
        if (choices_.millcutReport) {
            // The job report is built in full even when only the millcut report is wanted, because
            // reportJob collects the lists on its way. page_ must go back to 0 before millcutPages
            // reads it, or the dropped pages would still be reckoned in.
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

    // Adds printed text without touching the page count; a line that should take up room on the
    // page needs a call of counted first.
    void writeLine(const std::string& line) { text_.append(line).append("\r\n"); }

    /// Counts the line, and writes the page heading before the first line of each page.
    void counted() {
        // Counts 1, 26 and 51 leave no remainder once 1 is taken off and so get a heading; count
        // 25 leaves 24 and gets none. The heading goes straight into the text, so this call must
        // come before the line is written.
        lineCount_ += 1;
        if (std::fmod(lineCount_ - 1, pageLength) == 0) writeHeading();
    }

    static void putCentred(ReportLine& line, const std::string& text) {
        // A caption of 20 characters starts at column 29. From 77 characters on the column falls
        // below 1 and the text is left out, while the caller still writes its line.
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
        // The form feed goes out from page 2 on, so the printout does not open with an empty page.
        // The page number is raised here, before the title takes it.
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
        // These headings are six characters wide to end where their numbers end: in pounds, 6
        // places from column 60 and 9 places from column 57 both end at 65.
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
            // Only this branch sets the column. Under a date heading it stays 0, and reportJob
            // then leaves the phone number off a job's second line.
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
        // The weight of a detailing list arrives as `shipped`, and only the total column is
        // printed for it. Tenths of tons apply to the total alone; the two split columns stay in
        // whole tons.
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
        // A release must pass each test that is switched on. The letter T chooses the tag date,
        // anything else the delivery date. If the typed dates gave no window, a date range lets no
        // release through.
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
        // Read once, so that the releases of a job are split by the same moment.
        const DateTime today = workstation.clock.now();
        for (const ReleaseRecord& release : releases) {
            if (!takesRelease(release)) continue;
            ReleaseFigures figure{&release};
            if (choices_.useDetailingFiles) {
                const std::string path =
                    releaseListPath(release.releaseNumber.trimmed(), ListKind::Detailing, shop_.settings);
                std::optional<std::vector<BarlineRecord>> found = loadListLines(path, workstation.store);
                if (!found) missing_.note(release.releaseNumber.trimmed());
                // A list that was not found is noted and then treated as one without lines, so the
                // release keeps its place in the report.
                std::vector<BarlineRecord> lines = std::move(found).value_or(std::vector<BarlineRecord>{});
                keepElementLines(lines);
                const Units units = unitsFromHeader(job);
                double weight = totalBarListWeight(lines, units, shop_);
                // The report adds up pounds, so the kilograms of a metric job are converted before
                // they join the sums.
                if (units.metric()) weight *= poundsPerKilogram;
                figure.shipped = weight;
            } else if (choices_.weightsByDelivery) {
                // The split goes by date alone: a delivery date from 1 January 2000 to now puts
                // the whole weight under shipped. A release of 5000 pounds due next week counts as
                // 5000 unshipped and 0 shipped.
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
            // Phone numbers are compared as text with both ends included, so "10" sorts before
            // "9".
            const std::string phone = trimUpper(job.phoneNo);
            if (phone < choices_.phoneStart || phone > choices_.phoneEnd) return;
        }
        // The collection is opened once, with the first job that passes the filters above, even if
        // that job's own line is left out further down.
        if (choices_.millcutReport && !millcutStarted_) {
            millcut_.start(job);
            millcutStarted_ = true;
        }

        std::vector<ReleaseRecord> releases;
        // With these choices the job's weights are summed from its taken releases. showReleases is
        // not among them: it prints the release lines while the job line still uses the totals
        // stored with the job.
        const bool fromReleases = choices_.weightsByDelivery || choices_.materialFilterOn ||
                                  choices_.useDetailingFiles || choices_.releaseDateRangeAsked;
        const bool listsReleases = choices_.materialFilterOn || choices_.useDetailingFiles || choices_.showReleases;
        std::vector<ReleaseFigures> figures;
        // The job number is the key to the stored releases, so a blank one, or one that
        // isPlainName refuses, is not looked up. The figures then stay empty, and a job weighed
        // from its releases comes to 0.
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
            // With unshippedOnly, a job of 0 unshipped and 8000 shipped pounds keeps its 8000 out
            // of the grand total here, just as its line is left out below.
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
        // The bid date wins over the start date, and the contact stands here when neither is asked
        // for. Its 8 characters end at column 44, ahead of the pounds at 47, or at 53, ahead of
        // the tons at 54.
        const int dateColumn = choices_.inTons ? 46 : 37;
        if (choices_.bidDateColumn)
            line.put(dateColumn, dateTextMmDdYy(job.bidDate.trimmed()));
        else if (choices_.startDateColumn)
            line.put(dateColumn, dateTextMmDdYy(job.startDate.trimmed()));
        else
            line.put(dateColumn, trimNulls(safeLeft(std::string(job.contact.raw()), 8)));
        putWeights(line, unshipped, shipped);

        // skipZeroJobs drops a job only if both weights are 0; unshippedOnly drops it at 0
        // unshipped, whatever was shipped. A dropped job takes no room on the page and adds
        // nothing to the millcut lists.
        const bool leftOut =
            (choices_.skipZeroJobs && shipped == 0 && unshipped == 0) || (choices_.unshippedOnly && unshipped == 0);
        if (!leftOut) {
            counted();
            writeLine(line.text());
            if (choices_.withContractorName && choices_.withJobName) {
                ReportLine second(reportWidth);
                second.put(15, job.jobName.trimmed());
                // The heading that counted writes is what sets contactColumn_, so this test must
                // stay after that call, or the first job would lose its phone number.
                if (contactColumn_ != 0) second.put(contactColumn_, job.phoneNo.trimmed());
                writeLine(second.text());
            } else {
                writeLine("");
            }
            if (listsReleases) {
                for (const ReleaseFigures& figure : figures) writeReleaseLine(figure);
                if (!choices_.sizeBreakdown) writeReleaseEnd();
            }
            // The millcut report reads the detailing list of each taken release, also when the
            // weights above came from the stored totals.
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
        // Numbers of up to 8 characters start at column 6. Longer ones grow to the left and still
        // end at column 13, ahead of the usage at 15: 10 characters start at column 4.
        line.put(number.size() <= 8 ? 6 : 14 - countOf(number), number);
        // The usage is cut so that it ends before the order date: 20 characters from column 15
        // reach 34 with the date at 36, and 12 reach 26 with the date at 28.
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
        // A material filter or detailing files also bring releases here; without showReleases they
        // are weighed for the job line but not printed.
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
        // A release line without a blank line under it takes half the room, so half a count is
        // given back: from 4, counted makes 5 and this leaves 4.5.
        if (choices_.noBlankLinesBetweenReleases)
            lineCount_ -= 0.5;
        else
            writeLine("");
    }

    void writeSizeBlock(const JobRecord& job, const std::vector<ReleaseFigures>& figures) {
        WeightTotals table;
        // With detailing files the table stays empty, and the block shrinks to a single blank
        // line.
        if (!choices_.useDetailingFiles)
            for (const ReleaseFigures& figure : figures)
                for (std::size_t cell = 0; cell < table.cells.size(); ++cell)
                    table.cells[cell] += figure.release->weightTotals.cells[cell];
        // Counts filled cells, not rows. A printed row has at least one, so the result is never
        // below the number of size rows; a size with four filled columns counts 4.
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
        // Row 20 is labelled "Total" and comes first, ahead of rows 1 to 19. A row whose four
        // columns add up to 0 is skipped.
        for (const int row : {20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
            std::int64_t sum = 0;
            for (int column = 0; column < 4; ++column) sum += table.at(row, static_cast<WeightColumn>(column));
            if (sum == 0) continue;
            writeLine("");
            ReportLine line(55);
            line.put(1, row == 20 ? "Total" : row == 1 ? "1/4\"" : sizeRowLabel(row));
            for (int column = 1; column <= 4; ++column) {
                const std::int32_t cell = table.at(row, static_cast<WeightColumn>(column - 1));
                // Cells take 8 places from columns 10, 19, 28 and 37, so they end at 17, 26, 35
                // and 44, as their headings do.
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
    // Must stay declared above notesHeading_ and millcut_, whose initial values read it: members
    // are set in the order of declaration.
    const Shop& shop_;
    const bool notesHeading_;
    std::optional<DateWindow> window_ = dateWindowOf(choices_.dateStart, choices_.dateEnd);
    std::string text_;
    // A double, because closeReleaseLine can take back half a count.
    double lineCount_ = 0;
    int page_ = 0;
    int contactColumn_ = 0;
    // Kept in pounds whatever unit is printed. putWeights converts only the finished sum, so the
    // rounding of single jobs does not add up in the totals.
    double grandUnshipped_ = 0;
    double grandShipped_ = 0;
    MillcutCollection millcut_{choices_.millcutCutLengths, choices_.millcutCombine, choices_.unshippedOnly,
                               choices_.millcutMinimumWeight, shop_};
    bool millcutStarted_ = false;
};

} // namespace

std::string writeJobReport(std::span<const JobRecord> jobs, const JobReportChoices& choices,
                           const ProductionChoices& picked, ReportDesk& desk, MissingLists& missing) {
    // A new writer for each call keeps the totals, page numbers and millcut lists of one report
    // out of the next.
    return JobReportWriter(choices, picked, desk, missing).write(jobs);
}

} // namespace torvik
