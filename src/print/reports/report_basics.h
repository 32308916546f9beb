#pragma once

#include "barlist/totals/report_page.h"
#include "core/dates/date_time.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the job and release reports have in common: weights as a report shows them, the choice of releases and jobs,
// and the steps that show, export and print a finished report.
namespace torvik {

class Printer;
class Prompter;
struct Workstation;

/// Pounds, kilograms, short tons or metric tons.
struct WeightUnit {
    bool metric = false;
    bool tons = false;
};

/// Tons are whole and rounded to the nearest, halves up; kilograms keep their fraction for the field to drop.
double shownWeight(std::int64_t pounds, WeightUnit unit);
/// "   LBS", "    KG", "  TONS" or " MTONS".
std::string weightHeading(WeightUnit unit);
/// Right-aligned in `width`, the fraction dropped.
std::string weightField(std::int64_t pounds, WeightUnit unit, int width);

/// Kilograms are offered only for a job in millimetres; tons in either unit. Each box is captioned `title`.
WeightUnit askWeightUnit(bool metricLengths, const std::string& title, Prompter& prompter, bool tonsDefaultNo = false);

/// "12-28-2026   PAGE 2", for the end of a heading line.
std::string pageStamp(const DateTime& today, int page);
/// The general date and time less its seconds, as in "12/28/2026 10:30 PM" or "3/5/2026 9:05 AM": the short
/// form keeps the stamp off the title that follows it on the line.
std::string reportTimeStamp(const DateTime& now);

/// The first and last line of a range typed as "3,57"; or "S" to pick the jobs instead.
struct JobRange {
    bool pick = false;
    int first = 1;
    int last = 0;
};

/// From "first,last" over `lineCount` lines: one number is that line alone, an end beyond the list is cut, an end
/// before the start runs from line 1, and anything else is the whole list. A blank answer is the caller's to refuse.
JobRange parseJobRange(std::string_view answer, int lineCount);

/// A range of days, both ends included; a text that is no date lies outside.
struct DateWindow {
    DateTime start;
    DateTime end;

    bool holds(std::string_view date) const;
};

/// Both ends as dates, or nothing.
std::optional<DateWindow> dateWindowOf(std::string_view start, std::string_view end);

/// The question of the material that a report takes in, with the codes that it knows.
std::string materialPrompt();

/// A release's material code as the material filters compare it: "B" for blank, "EP" for every epoxy code.
std::string releaseMaterialClass(const ReleaseRecord& release);

/// The release numbers picked, in the order picked, with one empty entry when none was; and how many releases the
/// job has.
struct ReleaseSelection {
    std::vector<std::string> numbers{""};
    int listedCount = 0;

    bool has(std::string_view number) const;
};

/// The jobs and choices of the production report, which the job selection dialog also serves. They are kept from
/// one report to the next while the jobs screen stays open.
struct ProductionChoices {
    std::vector<std::string> jobs{""}; ///< Chosen job numbers, one empty entry when none.
    std::string lengthBreaks[2] = {"10-00", "20-00"};
    std::string dateRange[2];
    int jobLineStart = 0;
    int jobLineEnd = 0;
    std::string jobNoStart;
    std::string jobNoEnd;
    bool andRange = true;
    int units = 1;     ///< 1 tons, 2 pieces, 3 linear feet
    int dateField = 1; ///< 1 delivery, 2 tagged, 3 ordered, 4 fabbed
    std::string onlyFabLocation = "All";

    bool hasJob(std::string_view number) const;
};

/// The two selection dialogs. Each gives nothing when the user cancelled.
class ReportDialogs {
public:
    virtual ~ReportDialogs() = default;

    /// The releases of the job's release file, for the user to pick from.
    virtual std::optional<ReleaseSelection> pickReleases(const std::string& caption, const std::string& jobNumber) = 0;
    /// Jobs from `jobs`; outside `jobsOnly` the other choices too. `choices` is changed even after a cancel.
    virtual bool pickJobs(ProductionChoices& choices, const std::vector<JobRecord>& jobs, bool jobsOnly) = 0;
};

/// How the viewer splits a report's lines into columns.
struct ReportView {
    std::string title;
    int firstCut = 0;
    int secondCut = 0;
};

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void view(const std::vector<std::string>& lines, const ReportView& view) = 0;
};

/// Everything a report of the jobs and releases screens reaches out to.
struct ReportDesk {
    Workstation& workstation;
    Printer& printer;
    ReportViewer& viewer;
    ReportDialogs& dialogs;
};

/// Writes the report file and shows it. A report file that cannot be written throws, so that an older one is never
/// shown in its place.
void showReport(const std::string& text, const ReportView& view, ReportDesk& desk);

struct ExportOffer {
    std::string question;
    std::string questionTitle;
    std::string inputTitle;
    std::string proposal;
};

/// Asks, and copies the report file under the name given. A copy that fails is named, and the run goes on.
void offerExport(const ExportOffer& offer, ReportDesk& desk);

/// The releases, or jobs, whose lists were not there. A report tells of them once it has read everything, so that
/// what they lack is not taken for figures of nought.
class MissingLists {
public:
    void note(std::string name) { names_.push_back(std::move(name)); }
    bool empty() const { return names_.empty(); }
    void tell(const std::string& title, Prompter& prompter) const;

private:
    std::vector<std::string> names_;
};

/// The lines of a report's text, without their line ends.
std::vector<std::string> reportLines(std::string_view text);

} // namespace torvik

namespace torvik {

struct Settings;
struct TextPrintout;

/// Boxes from row `firstRuledRow` of a page down (its first line stands on row 3), around every line with text or
/// every second row, when the shop rules its printed reports.
TextPrintout shadedPrintout(std::string title, bool everyLine, int firstRuledRow, const Settings& settings,
                            int maxPages = 9999);

/// Row 20 of the stored weights: shipped and unshipped, straight and bent together.
std::int64_t shippedWeight(const WeightTotals& weights);
std::int64_t unshippedWeight(const WeightTotals& weights);

} // namespace torvik
