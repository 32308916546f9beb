/*
 * Puts the questions of a bar-list printout to the user and turns the answers into values for
 * planning its pages. Several functions first test the form and the shop, and return an empty text
 * or a fixed answer without a prompt where the question does not apply. The pricing questions also
 * reach into files: they check that a price file exists, load its prices, and gather the lines of
 * a job's releases. Nothing is kept between calls, so the caller must hold on to each answer.
 */
#include "print/barlist/printout_questions.h"

#include "barlist/sort/sort.h"
#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/release_names.h"
#include "core/lengths/conversion.h"
#include "core/lines/f_column.h"
#include "core/lines/vary_groups.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "print/barlist/work_lines.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr int longestNoteLine = 75;

bool askDefaultNo(std::string title, std::string text, Prompter& prompter, Icon icon = Icon::None) {
    return prompter.askYes({std::move(title), std::move(text), icon, Buttons::YesNo, Answer::No, Asked::Always});
}

std::string askPricingItem(std::string prompt, Prompter& prompter) {
    return prompter.inputOrEmpty({"Unit Pricing List", std::move(prompt), "", Asked::ByCommand});
}

bool pricingFileExists(std::string_view name, const Workstation& workstation) {
    return fileExists(unitPriceFilePath(name, workstation.shop.settings), workstation.disk);
}

// Asks again until the name is empty or its file exists, so a caller never gets the name of a file
// that was not found.
std::string askSpecialPricingFile(Workstation& workstation) {
    while (true) {
        std::string name = trimNulls(
            askPricingItem("Enter Special Pricing File name (or leave empty)\nExamples:  CASH  CONTRACT  GROUP1",
                           workstation.prompter));
        if (name.empty() || pricingFileExists(name, workstation)) return name;
        workstation.prompter.playErrorSound();
        workstation.prompter.tell({"", name + ": Special Pricing File NOT FOUND"});
    }
}

struct TagDates {
    DateTime first;
    DateTime last;
};

// Without tag dates each release that has a number counts; with them, its tag date must also pass
// dateBetween.
std::vector<BarlineRecord> linesOfReleases(const JobRecord& job, const std::optional<TagDates>& tagged,
                                           Workstation& workstation) {
    std::vector<std::string> names;
    for (const ReleaseRecord& release : workstation.store.loadReleases(job.jobNumber.trimmed())) {
        const bool counts = !tagged || dateBetween(release.dateTagged.trimmed(), tagged->first, tagged->last);
        if (counts && !release.releaseNumber.blank()) names.push_back(trimUpper(release.releaseNumber));
    }
    const Units units = unitsFromHeader(job);
    std::vector<BarlineRecord> lines = gatherLinesFromFiles(names, workstation);
    // Sorting and accumulating happen while the unprintable lines are still in the list. Those are
    // removed next, and printableLines works on what is left. Moving the removal up would change
    // what gets accumulated.
    if (!lines.empty())
        sortAndAccumulate(lines, SortMode::BentFirstByMark, units, workstation.shop, workstation.prompter);
    std::erase_if(lines, [&](const BarlineRecord& line) { return !isPrintableLine(line, workstation.shop); });
    return printableLines(lines, units, workstation.shop);
}

} // namespace

PricingAnswers askPricing(Workstation& workstation) {
    Prompter& prompter = workstation.prompter;
    PricingAnswers answers;
    answers.shipment = askPricingItem(
        relFieldPrompt("Enter Shipment Number to match F Field (empty=all lines)", workstation.shop), prompter);
    answers.freightPerTon = askPricingItem("Enter Freight Price per Ton", prompter);
    answers.tax = askPricingItem("Enter Tax, example: 15% VAT", prompter);
    answers.specialPricingFile = askSpecialPricingFile(workstation);
    return answers;
}

UnitPriceTable loadPrintoutPrices(const PricingAnswers& answers, const JobRecord& job, Workstation& workstation) {
    // A special file replaces the job's own, which is then not tried. For job 1234 with no special
    // name, the file "1234" is used if it exists and "default" if not. When nothing can be loaded,
    // the result is an empty table.
    const std::string own = answers.specialPricingFile.empty() ? job.jobNumber.trimmed() : answers.specialPricingFile;
    const std::string name = !own.empty() && pricingFileExists(own, workstation) ? own : "default";
    return loadUnitPrices(name, job.szIsh, workstation).value_or(UnitPriceTable{});
}

bool askCompleteJobPricing(Prompter& prompter) {
    return askDefaultNo("", "Unit Price Report for the Complete Job", prompter);
}

// "ALL", the preset answer, takes the releases whatever their tag date and skips the second
// question. An empty answer is not "ALL" and goes on to be read as a date.
std::optional<CompleteJobLines> askCompleteJobLines(const JobRecord& job, Workstation& workstation) {
    Prompter& prompter = workstation.prompter;
    const std::string start = prompter.inputOrEmpty({"", "Enter Starting tag Date", "ALL", Asked::ByCommand});
    if (sameText(start, "ALL"))
        return CompleteJobLines{"UNIT PRICE: COMPLETE JOB", linesOfReleases(job, std::nullopt, workstation)};

    // The clock is read once, so the preset end date and the year given to both readDate calls
    // agree.
    const DateTime today = workstation.clock.now();
    const std::string end =
        prompter.inputOrEmpty({"", "Enter Ending Tag Date", dateTextMmDdYy(today), Asked::ByCommand});
    const auto first = readDate(start, today.year);
    const auto last = readDate(end, today.year);
    // Both answers must be dates. This is settled before any release is loaded.
    if (!first || !last) return std::nullopt;
    // The title shows the dates as they were read, in one format, rather than as they were typed.
    return CompleteJobLines{fmt::format("JOB:  {} - {}", dateTextMmDdYy(*first), dateTextMmDdYy(*last)),
                            linesOfReleases(job, TagDates{*first, *last}, workstation)};
}

bool askBendScheduleHeading(Prompter& prompter) {
    return askDefaultNo("Bend Schedule Heading", "Print Heading for this Bend Schedule", prompter);
}

std::string askBarlistTitle(const BarlistForm& form, const Shop& shop, Prompter& prompter) {
    // An empty result means that the usual title is kept, whether the question was not asked or
    // was left blank.
    if (!shop.settings.barListTitlePrompt || !form.is(BarlistStyle::SingleList) || !form.isPlainList()) return {};
    return trimNulls(
        prompter.inputOrEmpty({"Bar List Heading", "Enter Barlist Title", "**** BAR SCHEDULE ****", Asked::ByCommand}));
}

std::string askNoteLine(const BarlistForm& form, Prompter& prompter) {
    const bool hasNoteLine = form.is(BarlistStyle::Schedules) || form.is(BarlistStyle::SingleList);
    if (!hasNoteLine || !form.isPlainList() || form.companyCentred) return {};
    // Cuts the note to its first 75 characters, so one of 80 loses its last 5.
    return safeLeft(
        prompter.inputOrEmpty(
            {"Enter Note Line", "If you want a note line at the top of page 1,\nEnter it now", "", Asked::ByCommand}),
        longestNoteLine);
}

std::string askTagId(const BarlistRequest& request, const BarlistForm& form, const Shop& shop, Prompter& prompter) {
    const bool wanted = shop.variants.customerStyleBarListStyle5 || shop.variants.customerStyleStockLines;
    if (!wanted || !form.isPlainList()) return {};
    const std::string jobName = request.job.jobName.trimmed();
    const std::string customer = request.job.customer.trimmed();
    return prompter.inputOrEmpty(
        {"Enter from 1 to 4 Characters to print on the Barlist Heading",
         join({releaseNameFromDatPath(request.release.releaseNumber.trimmed()), jobName, customer,
               request.release.materialUsage.trimmed(), "", "For Barlist Heading, Enter Tag ID# below:"},
              "\n"),
         safeLeft(jobName, 1) + safeLeft(customer, 1), Asked::ByCommand});
}

// The question stands last in the chain, so it appears only when both settings are on and a metric
// job is printed in feet. In other cases the answer is no.
bool askPrintEighths(const PrintUnits& units, const Shop& shop, Prompter& prompter) {
    return shop.settings.companionJobCheck && shop.settings.eighthsQuestion && units.showsMillimetresAsFeet() &&
           askDefaultNo("Barlist - Use Eighths", "Print eighths in this barlist", prompter);
}

bool askVaryGroupMessages(std::span<const BarlineRecord> lines, const BarlistForm& form, const Shop& shop,
                          Prompter& prompter) {
    // Scattered groups rule the messages out, so there is nothing to ask.
    if (!varyGroupsContiguous(lines)) return false;
    const bool optional = (form.is(BarlistStyle::Schedules) || form.is(BarlistStyle::SingleList)) &&
                          form.isPlainList() && !shop.sorting.chosen.varyGroupSort;
    // Yes without a question when the form gives no choice, when the vary group sort was chosen,
    // or when there is no vary group that a message could announce.
    if (!optional || !anyVaryGroup(lines)) return true;
    return prompter.askYes({"Print 'Vary Group Follows' messages",
                            "Print 'Vary Group Follows' messages?",
                            Icon::None,
                            Buttons::YesNo,
                            {},
                            Asked::Always});
}

bool askSpecialTotalsPage(const Shop& shop, Prompter& prompter) {
    // Only a setting of exactly 1 leads to the question; with another value the answer is no.
    return shop.settings.specialTotalsPage == 1 && !shop.settings.customerStyle101 &&
           askDefaultNo("Special Totals Page", "Print the Special Totals Page?", prompter, Icon::Question);
}

} // namespace torvik
