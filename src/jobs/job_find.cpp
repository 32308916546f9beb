/*
 * Asks once for a text and turns it into a line of the job list. A text that begins with "N=" or
 * "C=" goes to searchLines, which offers the matching lines one after another until the user takes
 * one or stops; other text is looked up as a job number. An empty result means that there is no
 * line to go to.
 */
#include "jobs/job_find.h"

#include "core/doors/prompter.h"
#include "jobs/job_list.h"

#include <fmt/core.h>

namespace torvik {
namespace {

Answer offerLine(const JobRecord& job, int line, const std::string& wanted, Prompter& prompter) {
    const std::string question = fmt::format("Do you want to go directly to Line {} ?", line);
    const std::string text =
        fmt::format("{} is found on Line {}\n\nJob Number: {}\nJob Name: {}\nContractor:{}\n\n{}\n", wanted, line,
                    job.jobNumber.trimmed(), job.jobName.trimmed(), job.customer.trimmed(), question);
    return prompter.ask({question, text, Icon::None, Buttons::YesNoCancel});
}

// The pointer to member lets one search serve both job names and contractors. `wanted` must
// already be in capitals, as findJob makes it, because the names are put in capitals before they
// are compared.
std::optional<int> searchLines(const JobList& jobs, FixedText<25> JobRecord::*name, std::string_view label,
                               const std::string& wanted, Prompter& prompter) {
    // "N=" with nothing behind it ends here without a message, instead of being looked for in each
    // name.
    if (isBlank(wanted)) return std::nullopt;
    bool found = false;
    for (int line = 1; line <= jobs.lineCount(); ++line) {
        if (!contains(upperCase(jobs[line].*name), wanted)) continue;
        found = true;
        const Answer answer = offerLine(jobs[line], line, wanted, prompter);
        if (answer == Answer::Yes) return line;
        // Cancel stops the search at once, without the closing message; No goes on to the next
        // match.
        if (answer != Answer::No) return std::nullopt;
    }
    // Reached when nothing matched or the user said No to each match; `found` tells the two apart,
    // so the second reads "No additional occurrences".
    prompter.tell({wanted, fmt::format("{} search: No{} occurrences of {} were found.", label,
                                       found ? " additional" : "", wanted)});
    return std::nullopt;
}

} // namespace

std::optional<int> findJob(const JobList& jobs, Prompter& prompter) {
    const std::string input =
        trimUpper(prompter.inputOrEmpty({"Go Directly to a Job # (or Find Job Name or Contractor)",
                                         "Go Directly to a Job # (or find Job Name or Contractor)\n\n\n"
                                         "Enter Job Number to Jump To \n\n<<OR>>\n\n"
                                         "To find Job Name Washington School, Enter\nN=Washington School\n\n<<OR>>\n\n"
                                         "To find Contractor Acme Construction, Enter\nC=Acme Construction\n\n"
                                         "Enter Job Number to Jump To:\n",
                                         "", Asked::ByCommand}));
    if (input.empty()) return std::nullopt;
    if (input.starts_with("N=")) return searchLines(jobs, &JobRecord::jobName, "Job Name", input.substr(2), prompter);
    if (input.starts_with("C="))
        return searchLines(jobs, &JobRecord::customer, "Contractor", input.substr(2), prompter);

    const std::optional<int> line = jobs.lineOf(input);
    if (line)
        prompter.playNoticeSound();
    else
        prompter.tell({input, "Job Not Found"});
    return line;
}

} // namespace torvik
