/*
 * Plays the user of a workstation from the lines of one input, and cuts texts up for the targets.
 * A target takes lines off the front of the script, and questions that come up meanwhile take
 * their answers from the same place, so the position of a line decides what it serves. A question
 * that finds no answer there is cancelled and counted over the life of the script, which turns an
 * endless dialog into a failure.
 */
#include "fuzz/fuzzed_workstation.h"

#include "core/files/data_paths.h"
#include "core/numbers/whole_numbers.h"
#include "core/settings/preferences.h"

#include <cstdlib>

namespace torvik {
namespace {

/// A scan may ask a few things about each line of the longest list.
constexpr int mostCancelledQuestions = 10 * maxBarLines;
constexpr int cancelsBeforeChoosing = 20;

struct UnwatchedProgress : Progress {
    bool advanceTo(int) override { return true; }
};

} // namespace

// Without a separator the whole text is taken, and min() keeps remove_prefix() within it. "12=7"
// gives "12" and leaves "7". A text that is not empty loses at least one character, so loops over
// a script come to an end.
std::string_view takeUpTo(char separator, std::string_view& text) {
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::optional<std::string> FuzzScript::nextAnswer() {
    if (rest_.starts_with('>')) return std::string(nextLine().substr(1));
    requireInvariant(++cancelled_ < mostCancelledQuestions, "cancelling ends the questions");
    return std::nullopt;
}

Answer FuzzScript::ask(const Question& question) {
    const std::optional<std::string> answer = nextAnswer();
    const bool agrees = answer && !answer->starts_with('n');
    switch (question.buttons) {
    case Buttons::OkCancel: return agrees ? Answer::Ok : Answer::Cancel;
    case Buttons::RetryCancel: return agrees ? Answer::Retry : Answer::Cancel;
    // Here no answer and ">n" differ: the first cancels, the second says No. With YesNo both mean
    // No.
    case Buttons::YesNoCancel:
        if (!answer) return Answer::Cancel;
        break;
    case Buttons::YesNo: break;
    }
    return agrees ? Answer::Yes : Answer::No;
}

// The count is shared with the other questions, so the "2" comes at the 20th, 40th and so on
// cancellation of the whole script.
std::optional<std::string> FuzzScript::input(const InputRequest&) {
    const std::optional<std::string> answer = nextAnswer();
    return answer || cancelled_ % cancelsBeforeChoosing != 0 ? answer : "2";
}

std::unique_ptr<Progress> FuzzScript::startProgress(std::string_view, int) {
    return std::make_unique<UnwatchedProgress>();
}

// The script only views `input`, which must outlive the station. The shop is a copy, so
// preferences written in one run do not reach the next.
FuzzedWorkstation::FuzzedWorkstation(std::string_view input, const TestWorkstation& starter)
    : script(input), shop(starter.shop) {
    disk.makeFolder(shop.settings.miscFolder);
    disk.makeFolder(barListFolder(shop.settings));
}

bool FuzzedWorkstation::writesPreference(std::string_view line) {
    const std::string_view command = takeUpTo(' ', line);
    if (command != "!pref" && command != "!cad") return false;
    PreferenceFile& file = command == "!pref" ? shop.preferences : shop.cadPreferences;
    const int number = leadingWholeNumber(takeUpTo(' ', line));
    // A number outside the file writes nothing, but the line still counts as a preference command.
    if (number >= 1 && number <= file.lineCount()) file.setValue(number, line);
    return true;
}

bool FuzzedWorkstation::takesPreference(std::string_view line) {
    if (!writesPreference(line)) return false;
    unlessRefused([&] {
        if (line.starts_with("!pref")) return reapplyPreferences(workstation);
        saveCadPreferences(workstation);
        loadCadPreferences(workstation);
    });
    return true;
}

DateTime momentOf(std::string_view line) {
    constexpr int yearsFrom1970 = 130;
    int numbers[6] = {};
    // The remainder is taken before abs(), which has no valid result for the lowest int. "2026 3
    // 15" gives the year 2046, month 4 and day 16; days stop at 28, which every month has.
    for (int& number : numbers) number = std::abs(leadingWholeNumber(takeUpTo(' ', line)) % 10000);
    return {1970 + numbers[0] % yearsFrom1970,
            1 + numbers[1] % 12,
            1 + numbers[2] % 28,
            numbers[3] % 24,
            numbers[4] % 60,
            numbers[5] % 60};
}

JobRecord jobInModes(std::string_view letters) {
    std::string modes(letters);
    // Pads or cuts to three letters, so the substr() calls stay in range: "SM" becomes "SMI".
    modes.resize(3, 'I');
    JobRecord job;
    job.jobNumber = "1234";
    job.szIsh = modes.substr(0, 1);
    job.lenIm = modes.substr(1, 1);
    job.roundTagLenRoundCu = modes.substr(2, 1);
    return job;
}

} // namespace torvik
