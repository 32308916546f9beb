/*
 * Derives a prompted blank file and a Markdown reference from the preference tables, so both
 * follow the rows that the settings are read by. Each table is first flattened by describe() into
 * one entry for each line. From those entries prompted() fills a PreferenceFile and reference()
 * builds the table text.
 */
#include "core/settings/preference_prompts.h"

#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/preference_table.h"
#include "core/text/text.h"

#include <fmt/core.h>

namespace torvik {
namespace {

struct Wording {
    std::string_view hint; ///< Ends the prompt.
    std::string_view value;
    std::string_view blank = {}; ///< Where it is the same for every such line.
};

Wording wordingOf(Reading reading) {
    switch (reading) {
    case Reading::YesSwitch: return {" (Y/N)", "Y", "no"};
    case Reading::FirstColumnYes: return {" (Y/N)", "Y in the first column", "no"};
    case Reading::NoSwitch:
    // Both readings look for N but store opposite results: N makes a NoSwitch member false and an
    // OnlyNo member true. To the user a blank line means yes in either case.
    case Reading::OnlyNo: return {" (N=no)", "N", "yes"};
    case Reading::FirstColumnNo: return {" (N=no)", "N in the first column", "yes"};
    case Reading::FirstColumn: return {"", "letter in the first column"};
    case Reading::FirstColumnDigit: return {"", "digit in the first column"};
    case Reading::FirstLetter: return {"", "letter"};
    case Reading::CharacterCode: return {"", "0 to 255"};
    case Reading::Whole16:
    case Reading::Whole32:
    case Reading::WholeRoundedDown: return {"", "whole number"};
    case Reading::Real: return {"", "number"};
    case Reading::Colour: return {"", "colour"};
    case Reading::Text: return {"", "text"};
    case Reading::Capitals: return {"", "text, in either case"};
    case Reading::Special: break;
    }
    return {"", "see the notes", "see the notes"};
}

struct DescribedLine {
    int number = 0;
    std::string prompt;
    std::string value;
    std::string blank;
};

template <class S>
std::string blankValueOf(const PreferenceRow<S>& row, const S& blank) {
    // The fixed wording goes first, because a switch has no branch of its own below and would
    // otherwise come out empty.
    if (const std::string_view fixed = wordingOf(row.reading).blank; !fixed.empty()) return std::string(fixed);
    // get_if gives a pointer to the member pointer, so the second star fetches the member pointer
    // and .* then applies it to the default object.
    if (const auto* whole = std::get_if<int S::*>(&row.setting)) return std::to_string(blank.**whole);
    if (const auto* real = std::get_if<double S::*>(&row.setting)) return numberText(blank.**real);
    if (const auto* text = std::get_if<std::string S::*>(&row.setting)) return blank.**text;
    return "";
}

template <class S>
std::vector<DescribedLine> describe(std::span<const PreferenceRow<S>> rows) {
    // A default-made object supplies the values shown for blank lines, so changing a member's
    // initialiser also changes the reference.
    const S blank;
    std::vector<DescribedLine> lines;
    for (const PreferenceRow<S>& row : rows) {
        const Wording wording = wordingOf(row.reading);
        const auto* list = std::get_if<std::vector<std::string> S::*>(&row.setting);
        for (int entry = 1; entry <= (list ? countOf(blank.**list) : 1); ++entry) {
            std::string prompt = list ? replaceAll(row.prompt, "#", std::to_string(entry)) : std::string(row.prompt);
            prompt += wording.hint;
            lines.push_back({row.line + entry - 1, prompt, std::string(wording.value), blankValueOf(row, blank)});
        }
    }
    return lines;
}

PreferenceFile prompted(int lineCount, const std::vector<DescribedLine>& lines) {
    PreferenceFile file(lineCount);
    // The prompt and its hint share the 40 prompt columns. A row numbered beyond the line count
    // makes setPrompt() throw.
    for (const DescribedLine& line : lines) file.setPrompt(line.number, line.prompt);
    return file;
}

std::string reference(const std::vector<DescribedLine>& lines) {
    std::string table = "| Line | Prompt | Value | When blank |\n|---:|---|---|---|\n";
    for (const DescribedLine& line : lines)
        table += fmt::format("| {} | `{}` | {} | {} |\n", line.number, line.prompt, line.value, line.blank);
    return table;
}

} // namespace

PreferenceFile promptedSuitePreferences() {
    return prompted(suitePreferenceLineCount, describe(suitePreferenceTable()));
}

PreferenceFile promptedCadPreferences() {
    return prompted(cadPreferenceLineCount, describe(cadPreferenceTable()));
}

std::string suitePreferenceReference() {
    return reference(describe(suitePreferenceTable()));
}

std::string cadPreferenceReference() {
    return reference(describe(cadPreferenceTable()));
}

} // namespace torvik
