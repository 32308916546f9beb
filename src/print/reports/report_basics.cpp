/*
 * Turns stored pounds, dates, typed ranges and picked names into the forms that the job and
 * release reports print, and carries a finished report to the viewer and to an export file. Weight
 * fields go through shownWeight, so a caller that needs the same rounding for its own sums can
 * call it directly. A finished text goes first to showReport, which writes the report file;
 * offerExport copies that file and not the text, so it has to come later.
 */
#include "print/reports/report_basics.h"

#include "barlist/totals/totals_reports.h"
#include "core/dates/date_text.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"
#include "print/page/text_printout.h"

#include <cmath>
#include <fmt/format.h>

namespace torvik {

double shownWeight(std::int64_t pounds, WeightUnit unit) {
    if (unit.metric) {
        const double kilograms = static_cast<double>(pounds) * 0.4536;
        // Half a metric ton is added before the cut, so 3307 pounds, about 1500.1 kilograms, show
        // as 2, and 3306 pounds, about 1499.6, as 1.
        return unit.tons ? std::floor((kilograms + 500) / 1000) : kilograms;
    }
    if (!unit.tons) return static_cast<double>(pounds);
    const std::int64_t shifted = pounds + 1000;
    // Integer division cuts toward zero, which would round a negative value up, so its magnitude
    // is divided rounding upward instead. For -1001 pounds the shifted value is -1 and the result
    // -((1 + 1999) / 2000) = -1, while -1000 shifts to 0 and gives 0. On the positive side 2999
    // gives 3999 / 2000 = 1 and 3000 gives 2.
    return static_cast<double>(shifted >= 0 ? shifted / 2000 : -((-shifted + 1999) / 2000));
}

std::string weightHeading(WeightUnit unit) {
    if (unit.tons) return unit.metric ? " MTONS" : "  TONS";
    return unit.metric ? "    KG" : "   LBS";
}

std::string weightField(std::int64_t pounds, WeightUnit unit, int width) {
    return numberField(shownWeight(pounds, unit), width);
}

// Without metric lengths the first box is skipped and the unit stays imperial. `tonsDefaultNo`
// bears only on the box for pounds; the one for metric tons has no preset answer.
WeightUnit askWeightUnit(bool metricLengths, const std::string& title, Prompter& prompter, bool tonsDefaultNo) {
    WeightUnit unit;
    if (metricLengths)
        unit.metric = prompter.askYes({title, "Show metric weight instead of imperial weight", Icon::None,
                                       Buttons::YesNo, Answer::No, Asked::Always});
    if (unit.metric)
        unit.tons =
            prompter.askYes({title, "Show Metric Tons rather than Kg", Icon::None, Buttons::YesNo, {}, Asked::Always});
    else
        unit.tons = prompter.askYes({title, "Show Tons rather than Lbs", Icon::None, Buttons::YesNo,
                                     tonsDefaultNo ? Answer::No : Answer::Yes, Asked::Always});
    return unit;
}

std::string pageStamp(const DateTime& today, int page) {
    return dateTextMmDdYyyy(today) + "   PAGE " + std::to_string(page);
}

std::string reportTimeStamp(const DateTime& now) {
    // Hours 0 and 12 both leave a remainder of 0 and must print as 12; hour 22 prints as 10 PM.
    const int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    return fmt::format("{}/{}/{:04} {}:{:02} {}", now.month, now.day, now.year, hour, now.minute,
                       now.hour < 12 ? "AM" : "PM");
}

JobRange parseJobRange(std::string_view answer, int lineCount) {
    JobRange range{.pick = false, .first = 1, .last = lineCount};
    if (sameText(answer, "S")) {
        range.pick = true;
        return range;
    }
    std::string text = trimNulls(answer);
    // A lone number is doubled into a range, so "5" becomes "5,5". A text that gives no number, or
    // zero, gets no comma and falls through to the whole list.
    if (text.find(',') == std::string::npos && roundHalfEven(leadingNumber(text)) != 0) text += "," + text;
    const std::size_t comma = text.find(',');
    // A comma at either end leaves one bound missing, so "5," and ",5" keep the whole list.
    if (comma == std::string::npos || comma == 0 || comma + 1 >= text.size()) return range;
    range.first = integerFromText(text.substr(0, comma));
    range.last = std::min(integerFromText(text.substr(comma + 1)), lineCount);
    // With 40 lines, "12,5" becomes 1 to 5. A lone "50" is first cut to 50 to 40 and then becomes
    // 1 to 40.
    if (range.last < range.first || range.first < 1) range.first = 1;
    return range;
}

bool DateWindow::holds(std::string_view date) const {
    return dateBetween(date, start, end);
}

std::optional<DateWindow> dateWindowOf(std::string_view start, std::string_view end) {
    const std::optional<DateTime> from = readDate(start);
    const std::optional<DateTime> to = readDate(end);
    if (!from || !to) return std::nullopt;
    return DateWindow{*from, *to};
}

std::string materialPrompt() {
    return "Important Note: If you choose a particular material (not 'ALL'),\nand you mix material (e.g. epoxy and "
           "black) within one\nrelease, then this report will not be accurate!\n\nThis report matches with 'Mat' on "
           "the releases screen\n\nValid Material Codes follow:\n\nType B or leave blank for Black bar\nEP will "
           "match epoxy codes EP, E, 7, 10\nGA is galvanized\nSS is stainless steel\nother allowable codes: FS W PB "
           "FX FR\nALL will include all releases\n\nEnter your choice:";
}

std::string releaseMaterialClass(const ReleaseRecord& release) {
    const std::string code = trimUpper(release.matCode);
    if (code.empty()) return "B";
    return isEpoxyCode(code) ? "EP" : code;
}

bool ReleaseSelection::has(std::string_view number) const {
    for (const std::string& picked : numbers)
        if (sameText(picked, number)) return true;
    return false;
}

bool ProductionChoices::hasJob(std::string_view number) const {
    for (const std::string& job : jobs)
        if (sameText(job, number)) return true;
    return false;
}

void MissingLists::tell(const std::string& title, Prompter& prompter) const {
    if (names_.empty()) return;
    constexpr std::size_t mostNamed = 20;
    std::string named;
    for (std::size_t n = 0; n < names_.size() && n < mostNamed; ++n) named += (n == 0 ? "" : ", ") + names_[n];
    // Names past the twentieth are only counted: 23 names give 20 in full and "and 3 more".
    if (names_.size() > mostNamed) named += " and " + std::to_string(names_.size() - mostNamed) + " more";
    prompter.tell({title,
                   std::string(names_.size() == 1 ? "This has no list" : "These have no list") +
                       ", so the report holds nothing of " + (names_.size() == 1 ? "it" : "them") + ":\n" + named,
                   Icon::Warning});
}

std::vector<std::string> reportLines(std::string_view text) {
    return textLines(text);
}

void showReport(const std::string& text, const ReportView& view, ReportDesk& desk) {
    // Export reads this file rather than the text, so the file is written even though the viewer
    // gets its lines directly.
    saveReportFile(text, desk.workstation);
    desk.viewer.view(reportLines(text), view);
}

void offerExport(const ExportOffer& offer, ReportDesk& desk) {
    Prompter& prompter = desk.workstation.prompter;
    if (!prompter.askYes(
            {offer.questionTitle, offer.question, Icon::Question, Buttons::YesNo, Answer::No, Asked::Always}))
        return;
    const std::string name = trimNulls(
        prompter.inputOrEmpty({offer.inputTitle, "Enter File Name to Export", offer.proposal, Asked::ByCommand}));
    // A name that is empty after trimming ends the offer quietly, with neither a copy nor a
    // message.
    if (name.empty()) return;
    try {
        desk.workstation.disk.copy(desk.workstation.shop.settings.reportFile, name);
    } catch (const std::exception& failure) {
        prompter.tell(
            {offer.inputTitle, "The report could not be exported to " + name + "\n" + failure.what(), Icon::Warning});
    }
}

} // namespace torvik

namespace torvik {

TextPrintout shadedPrintout(std::string title, bool everyLine, int firstRuledRow, const Settings& settings,
                            int maxPages) {
    return {.title = std::move(title),
            .maxPages = maxPages,
            .ruled = settings.textPrintRules,
            .ruling = everyLine ? RowBox::AroundLine : RowBox::TwoRows,
            .firstRuledRow = firstRuledRow};
}

// Takes the stored totals row as it stands and adds up no size rows, so that row must be current.
// The first operand is widened so that the addition runs in 64 bits.
std::int64_t shippedWeight(const WeightTotals& weights) {
    return std::int64_t{weights.at(WeightTotals::totalRow, WeightColumn::ShippedStraight)} +
           weights.at(WeightTotals::totalRow, WeightColumn::ShippedBent);
}

std::int64_t unshippedWeight(const WeightTotals& weights) {
    return std::int64_t{weights.at(WeightTotals::totalRow, WeightColumn::UnshippedStraight)} +
           weights.at(WeightTotals::totalRow, WeightColumn::UnshippedBent);
}

} // namespace torvik
