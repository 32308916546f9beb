/*
 * Leads the user through the questions of the job report and collects the answers in one
 * JobReportChoices, which writeJobReport then turns into text. Earlier answers decide which later
 * questions appear: the choice of production or detailing files comes first, and a date range
 * replaces the question about material. Jobs are sorted before lines are asked, so line numbers
 * refer to the sorted list. Date and phone ranges, as well as picked jobs, are held in
 * JobReportMemory, outside this run.
 */
#include "print/reports/job_report.h"

#include "core/dates/date_text.h"
#include "core/doors/prompter.h"
#include "core/materials/coatings.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/page/text_printout.h"
#include "print/reports/report_basics.h"

namespace torvik {
namespace {

// Puts a blank before zero and positive numbers, so captions can join a word directly to the
// number: "For" and 3 give "For 3". A negative number has its minus sign there instead.
std::string withBlank(std::int64_t number) {
    return (number >= 0 ? " " : "") + std::to_string(number);
}

/// Asks until the answer is acceptable; asked again, the box says that it takes one of `choices`.
template <class Accept>
std::string askUntil(Prompter& prompter, const InputRequest& request, std::string_view choices, Accept accept) {
    // Each repeat is made from the first request again, so the notes about wrong answers do not
    // pile up in the box.
    InputRequest asked = request;
    for (;;) {
        // The answer is in capitals before it is judged, so the accept functions need only compare
        // capitals. An empty answer leaves the loop only where accept allows it.
        std::string answer = trimUpper(prompter.inputOrEmpty(asked));
        if (accept(answer)) return answer;
        prompter.playErrorSound();
        asked = askedAgain(request, noneOfChoices(choices, answer));
    }
}

} // namespace

void runJobReport(const JobsInHand& inHand, JobReportMemory& memory, ReportDesk& desk) {
    Workstation& workstation = desk.workstation;
    Prompter& prompter = workstation.prompter;
    const Shop& shop = workstation.shop;
    JobReportChoices choices;
    // A reference to the title within the choices. Once that is changed to "Millcut Report"
    // further down, the questions asked through this name carry the new title.
    const std::string& title = choices.reportTitle;
    const auto ask = [&](const std::string& caption, const std::string& text, Answer preset = Answer::Yes,
                         Icon icon = Icon::None) {
        return prompter.askYes({caption, text, icon, Buttons::YesNo, preset, Asked::Always});
    };

    // Yes stands for the production barlists, so the answer is turned round. Detailing files skip
    // the questions on weight basis, date range, unshipped tonnage and millcut, and the export as
    // well.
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
             "", Asked::ByCommand},
            "T or D", [](const std::string& typed) { return typed == "T" || typed == "D"; });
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
         "0", Asked::ByCommand},
        "0, 1, 2 or 3", [](const std::string& typed) {
            // Only the whole values 0 to 3 pass, so 1.5 is asked again. This also keeps the index
            // into the four sort orders below within bounds.
            const double value = leadingNumber(typed);
            return (typed.empty() || isNumericText(typed)) && (value == 0 || value == 1 || value == 2 || value == 3);
        });
    choices.sortChoice = roundHalfEven(leadingNumber(sort));
    std::vector<JobRecord> jobs(inHand.jobs.begin(), inHand.jobs.end());
    if (choices.sortChoice > 0) {
        // The place in this array is the number the user typed, so it must follow the numbering in
        // the question.
        constexpr JobSortOrder orders[] = {JobSortOrder::None, JobSortOrder::Number, JobSortOrder::UnshippedWeight,
                                           JobSortOrder::StartDate};
        const JobSortOrder order = orders[choices.sortChoice];
        // Where the jobs screen supplies its own sorting, the list it returns is used; otherwise
        // the local copy is sorted here.
        if (inHand.sortScreen)
            jobs = inHand.sortScreen(order);
        else
            sortJobs(jobs, order, shop.settings);
    }

    // The count of jobs is also the number of the last line, as lines count from 1.
    const int lastIndex = countOf(jobs);
    const std::string lineAnswer = prompter.inputOrEmpty(
        {title,
         "Enter job start line, end line for report (separate with comma)\n\nor, to select particular jobs, "
         "type: S",
         "1," + withBlank(lastIndex), Asked::ByCommand});
    // The answer "S" still goes on to parseJobRange after the picking, and the caption below then
    // depends on lines.pick. An empty answer ends the report.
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
            prompter, {title, "Use a range of Tag Dates or Delivery Dates or ALL (T/D/ALL): ", "ALL", Asked::ByCommand},
            "T, D or ALL",
            [](const std::string& typed) { return typed == "T" || typed == "D" || typed == "ALL" || typed.empty(); });
        // A range by tag or delivery date brings the releases with it, so the later question about
        // showing them is not asked. An empty answer counts as "ALL" here.
        if (range == "T" || range == "D") {
            choices.dateRangeOn = true;
            choices.dateFieldLetter = range;
            choices.dateFieldWord = range == "T" ? "Tag Date" : "Delivery Date";
            choices.showReleases = true;
            // Stays true even if the starting date is then given as "ALL" and the range is
            // switched off, so the question about unshipped tonnage is left out in that case too.
            choices.releaseDateRangeAsked = true;
            choices.skipZeroJobs = ask(title, "Ignore any job which has zero totals?");
            choices.sizeBreakdown = ask(title, "For each job, include weight breakdown per size?");
        }
    }

    // The phone range is asked only on this side and the material only on the other. Giving "ALL"
    // as the starting date switches the range off but does not lead back to the material question.
    if (choices.dateRangeOn) {
        std::string start = prompter.inputOrEmpty(
            {title, "Enter Starting " + choices.dateFieldWord, memory.dateStart, Asked::ByCommand});
        // Text that is no date is left as typed, so that "ALL" can be recognised below.
        if (readDate(start)) start = dateTextMmDdYy(start);
        memory.dateStart = start;
        if (sameText(start, "ALL")) {
            choices.dateRangeOn = false;
        } else {
            memory.dateEnd = dateTextMmDdYy(prompter.inputOrEmpty(
                {title, "Enter Ending " + choices.dateFieldWord, memory.dateEnd, Asked::ByCommand}));
            // Both dates were stored in memory before this check, so the next run proposes them
            // even though this one ends. The choices receive only dates that can be read.
            if (!readDate(memory.dateStart) || !readDate(memory.dateEnd)) return;
            choices.dateStart = memory.dateStart;
            choices.dateEnd = memory.dateEnd;
            choices.filterCaption =
                " For " + choices.dateFieldWord + "s " + choices.dateStart + " thru " + choices.dateEnd;
        }
        const std::string phones = trimUpper(
            prompter.inputOrEmpty({title, "Use a range of Phone Numbers or ALL (P/ALL): ", "ALL", Asked::ByCommand}));
        // An answer other than "P" goes on without a phone range and is not asked again.
        if (phones == "P") {
            memory.phoneStart =
                prompter.inputOrEmpty({title, "Enter Starting Phone #", memory.phoneStart, Asked::ByCommand});
            if (!sameText(memory.phoneStart, "ALL")) {
                // Keeps the proposed end from lying before the new start. The comparison goes by
                // text, character by character: a remembered end of "900" comes before a start of
                // "95", so "95" is proposed.
                if (memory.phoneEnd < memory.phoneStart) memory.phoneEnd = memory.phoneStart;
                memory.phoneEnd =
                    prompter.inputOrEmpty({title, "Enter Ending Phone #", memory.phoneEnd, Asked::ByCommand});
                if (isBlank(memory.phoneStart) || isBlank(memory.phoneEnd)) return;
                // The choices get the phone limits in capitals, while memory keeps them as typed.
                choices.phoneStart = trimUpper(memory.phoneStart);
                choices.phoneEnd = trimUpper(memory.phoneEnd);
                choices.phoneRangeOn = true;
                // Joins on to the caption of the dates if there is one and otherwise opens the
                // caption itself. Equal limits are printed once, without "thru".
                choices.filterCaption +=
                    (isBlank(choices.filterCaption) ? " For Phone # " : ", Phone # ") + choices.phoneStart;
                if (choices.phoneStart != choices.phoneEnd) choices.filterCaption += " thru " + choices.phoneEnd;
            }
        }
    } else {
        // A code is accepted if its coating name is longer than two characters. An empty answer
        // gets out of the loop too, but it ends the report, whereas the date question takes it as
        // "ALL".
        const std::string material = askUntil(
            prompter, {"Select Material", materialPrompt(), "ALL", Asked::ByCommand}, "A material code above, or ALL",
            [&](const std::string& typed) { return typed.empty() || coatingNameOfCode(typed, shop).size() > 2; });
        if (material.empty()) return;
        if (material != "ALL") {
            choices.materialFilterOn = true;
            choices.materialCode = material;
            choices.filterCaption += (isBlank(choices.filterCaption) ? "" : ", ") + ("Material = " + material);
        }
    }

    // Asked only for production barlists, and only if no date range was chosen above.
    if (!choices.useDetailingFiles && !choices.releaseDateRangeAsked)
        choices.unshippedOnly = ask(title, "Show Only Jobs With Unshipped Tonnage", Answer::No, Icon::Question);
    if (!choices.showReleases) choices.showReleases = ask(title, "Show All Releases also", Answer::No, Icon::Question);
    choices.withContractorName = ask(title, "Show Contractor Name", Answer::Yes, Icon::Question);
    choices.withJobName = ask(title, "Show Job Name", Answer::Yes, Icon::Question);
    choices.inTons = ask("Jobs Report", "Show Tons rather than Lbs");
    if (choices.inTons) choices.tenthsOfTons = ask("Job Total Tons", "Show Tenths of Tons rather than whole Tons");
    choices.startDateColumn = ask("Jobs Report", "Show Start Date rather than Contact");
    // Both questions concern the release lines alone and are left out when none are shown.
    if (choices.showReleases) {
        choices.releaseDatesColumns = ask("Jobs Report", "Show Order and Delivery Dates for Releases", Answer::No);
        choices.noBlankLinesBetweenReleases = ask(title, "Eliminate blank lines between releases?", Answer::No);
    }
    // The file test stands first so that with detailing files the millcut question is not put at
    // all.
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
        // From here on the text, the view, the export and the remaining questions go by the new
        // title.
        choices.reportTitle = "Millcut Report";
        // Replaces the earlier answer about jobs with unshipped tonnage: both questions set the
        // same field, and with a millcut report the later one counts.
        choices.unshippedOnly = ask(title, "Exclude all Barlines which have been Tagged?", Answer::Yes, Icon::Question);
        choices.millcutMinimumWeight = roundHalfEven(leadingNumber(prompter.inputOrEmpty(
            {"Millcut Report",
             "To exclude all lines which are less than a certain weight, enter the weight (example 1000): ", "",
             Asked::ByCommand})));
    }

    // Filled while the report is written and told to the user before the report is shown.
    MissingLists missing;
    const std::string text = writeJobReport(jobs, choices, memory.production, desk, missing);
    missing.tell(choices.reportTitle, prompter);
    showReport(text, {choices.reportTitle}, desk);
    if (!choices.useDetailingFiles)
        offerExport({"Export Job Report to File", choices.reportTitle, "Export Job Report", "C:\\QUENRA\\JOBREP.TXT"},
                    desk);
    // The printout is set up differently when both names are shown. It is also given 5 instead of
    // 4 when there is a filter caption.
    const bool bothNames = choices.withContractorName && choices.withJobName;
    printTextFile(shop.settings.reportFile,
                  shadedPrintout("Printout Report For All Jobs", !bothNames, isBlank(choices.filterCaption) ? 4 : 5,
                                 shop.settings),
                  workstation, desk.printer);
}

} // namespace torvik
