/*
 * Checks an answer that is not a length before it is stored, and rewrites it where the stored form
 * differs from the typed one. The prompt's check picks one rule, and each rule returns the text to
 * store or nothing when it refuses. An empty string is therefore an accepted blank, not a refusal.
 * Refusing makes the error sound here, so the caller needs no sound of its own.
 */
#include "barlist/functions/popup/input_checks.h"

#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"

namespace torvik {
namespace {

using Checked = std::optional<std::string>;

Checked refuse(Prompter& prompter) {
    prompter.playErrorSound();
    return std::nullopt;
}

Checked refuse(const std::string& title, const std::string& explanation, Prompter& prompter) {
    prompter.playErrorSound();
    prompter.tell({title, explanation, Icon::Error});
    return std::nullopt;
}

Checked oneOf(const std::string& answer, std::string_view allowed, Prompter& prompter) {
    // A blank answer passes whatever the list says, and a prompt without a list takes anything.
    if (answer.empty() || allowed.empty()) return answer;
    for (const std::string& choice : split(allowed, ' ')) {
        if (choice == answer) return answer;
        // An entry with "=" stores what follows the sign. With "0= 1 2", a typed 0 is stored as
        // blank, 1 stays 1, and 3 is refused.
        if (choice.starts_with(answer + "=")) return choice.substr(answer.size() + 1);
    }
    return refuse(prompter);
}

Checked extraTurns(const std::string& answer, Prompter& prompter) {
    // Both limits are allowed, and the answer is stored as typed, not as the number read from it.
    if (const double turns = leadingNumber(answer); turns >= -3 && turns <= 3) return answer;
    return refuse("Invalid Additional Extra Turns Adjustment value!",
                  answer + " is an Invalid Additional Extra Turns Adjustment value!\n\n"
                           "Please note that the SPRL function has already added 3 extra turns automatically.\n\n"
                           "Allowable SPRL Additional Extra Turns Adjustment values you can enter are:\n"
                           "-3 or -2 or -1 or Empty (zero) or 1 or 2 or 3\n\n"
                           "Entering the above adjustment values will result in these respective total extra turns: "
                           "0 1 2 3 4 5 6\n\n\n"
                           "Please backspace and re-enter the Additional Extra Turns Adjustment value\n",
                  prompter);
}

Checked sectorDegrees(const std::string& answer, FunctionCode code, Prompter& prompter) {
    // A full circle of 360 is refused, while a blank passes.
    if (const double degrees = leadingNumber(answer); answer.empty() || (degrees >= 5 && degrees < 360)) return answer;
    return refuse(
        "Invalid Circular Sector Degree value.",
        answer +
            " is an Invalid Circular Sector Degree value!\nPlease backspace and re-enter this value\n\nAllowable " +
            functionCodeText(code) + " circular sector degree values are:\nEmpty (zero) --OR-- 5 thru 359\n",
        prompter);
}

Checked columnTie(const std::string& answer, Prompter& prompter) {
    // The match is exact and in capitals, so the answer must arrive in upper case, as
    // FunctionPopup::enter() passes it.
    if (sameAsAny(answer, {"", "T1", "T2", "T20", "T21", "B1", "B2", "B3", "B4", "B5", "T1A", "T28"})) return answer;
    return refuse("Invalid Column Tie Bend Type",
                  answer + " is an Invalid Column tie type.\n\nAllowable COLM tie types are:\n\n"
                           "T1    T2    T20    T21    B1    B2    B3   B4   B5   T1A   T28\n\n",
                  prompter);
}

Checked stirrupNumber(const std::string& answer, Prompter& prompter) {
    // The S is optional and is not stored: S3 and 3 both give 3.
    const double number = leadingNumber(answer.starts_with('S') ? answer.substr(1) : answer);
    return number >= 1 && number <= 9 ? numberText(number) : refuse(prompter);
}

Checked beamId(const std::string& answer, Prompter& prompter) {
    // Spaces are taken out just when the name is too long with them. "B 12A" becomes "B12A", while
    // "B 1" keeps its space.
    const std::string id = answer.size() > 4 ? replaceAll(answer, " ", "") : answer;
    return id.size() <= 4 ? id : refuse(prompter);
}

Checked footingTie(const std::string& answer, Prompter& prompter) {
    // An answer without a T passes unchecked. With one, the T is dropped after a beep: T1 gives 1,
    // T alone gives a blank, and T3 is refused.
    if (!answer.starts_with('T')) return answer;
    prompter.play(Sound::Beep);
    const std::string number = answer.substr(1);
    return number.empty() || leadingNumber(number) == 1 || leadingNumber(number) == 2 ? number : refuse(prompter);
}

Checked footingName(const std::string& answer, Prompter& prompter) {
    // A long name is cut, not refused: "FTG12" sounds the error but is stored as "FTG1", and the
    // cursor may move on.
    if (answer.size() > 4) prompter.playErrorSound();
    return safeLeft(answer, 4);
}

} // namespace

std::optional<std::string> fcnInputCellCheck(const std::string& answer, const Prompt& prompt, FunctionCode code,
                                             Prompter& prompter) {
    // A prompt with a check of its own returns from here, so its list of answers is consulted just
    // for InputCheck::None.
    switch (prompt.check) {
    case InputCheck::ExtraTurns: return extraTurns(answer, prompter);
    case InputCheck::SectorDegrees: return sectorDegrees(answer, code, prompter);
    case InputCheck::ColumnTie: return columnTie(answer, prompter);
    case InputCheck::StirrupNumber: return stirrupNumber(answer, prompter);
    case InputCheck::BeamId: return beamId(answer, prompter);
    case InputCheck::FootingTie: return footingTie(answer, prompter);
    case InputCheck::FootingName: return footingName(answer, prompter);
    case InputCheck::None: break;
    }
    return oneOf(answer, prompt.answers, prompter);
}

} // namespace torvik
