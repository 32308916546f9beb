/*
 * Walks through the list from the first line, stopping at each one whose comment or expanded
 * comment holds the sought text. At each hit it may offer a replacement, then asks whether to go
 * to that line. The calls of changed callouts are gathered on the way, and after the walk a single
 * question decides whether they are returned for redrawing.
 */
#include "barlist/commands/find_text.h"

#include "core/doors/prompter.h"
#include "core/lines/line_kinds.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr auto replacementPrompt = "Enter text to Replace With\n(empty means no text replacements will be made):";
constexpr auto redrawQuestion = "Do you want to automatically update these text callouts in the drawing?";

} // namespace

std::set<int> NoteSearch::run(BarList& list, const FindTextScreen& screen, Prompter& prompter) {
    // Kept in capitals, since the fields are raised to capitals before they are searched. The
    // member also serves as the proposal for the next run.
    sought_ = trimUpper(prompter.inputOrEmpty(
        {"Find text in Note or Comment",
         "Find text in Note or Comment, example: ties\nEnter text to search for:", sought_, Asked::ByCommand}));
    std::set<int> changedCalls;
    if (!sought_.empty()) {
        replacement_ =
            trimNulls(prompter.inputOrEmpty({replacementPrompt, replacementPrompt, replacement_, Asked::ByCommand}));
        changedCalls = visitHits(list, screen, prompter);
    }
    // Covers an empty search text, a search without hits and changes that touch no drawn callout.
    if (changedCalls.empty()) {
        prompter.playNoticeSound();
        return {};
    }
    const std::string text =
        fmt::format("You have just changed Text Callout(s) which are already in the drawing.\n\n{}\n", redrawQuestion);
    // A refusal only withholds the redrawing; the replaced texts stay in the list.
    return prompter.askYes({redrawQuestion, text, Icon::None}) ? changedCalls : std::set<int>{};
}

std::set<int> NoteSearch::visitHits(BarList& list, const FindTextScreen& screen, Prompter& prompter) const {
    std::set<int> changedCalls;
    bool found = false;
    for (LineNo number = 1; number <= list.size(); ++number) {
        BarlineRecord& line = list[number];
        if (!contains(upperCase(line.comment), sought_) && !contains(upperCase(line.commentExpanded), sought_))
            continue;
        prompter.play(Sound::Beep);

        const std::string goThere = fmt::format("Do you want to go directly to Line {} ?", number);
        std::string text = goThere;
        if (replacement_.empty()) {
            text = fmt::format("{} is {}found on Line {}\n\n{}\n", sought_, found ? "also " : "", number, goThere);
        } else if (offerReplacement(line, prompter)) {
            // A set, so a call that several changed lines share is returned once.
            if (line.callNo > 0 && line.calloutOnDrawing) changedCalls.insert(line.callNo);
            // Told before the next question, so that the screen can show the new text while the
            // detailer answers.
            screen.lineChanged();
        }
        found = true;

        const Answer answer = prompter.ask({goThere, text, Icon::None, Buttons::YesNoCancel});
        // Stops the walk without the closing message, but still hands back the calls changed so
        // far.
        if (answer == Answer::Cancel) return changedCalls;
        if (answer == Answer::Yes) screen.goToLine(number);
    }
    prompter.tell(
        {sought_, fmt::format("Text search: No{} occurrences of {} were found.", found ? " additional" : "", sought_)});
    return changedCalls;
}

bool NoteSearch::offerReplacement(BarlineRecord& line, Prompter& prompter) const {
    const std::string question = fmt::format("Replace {} with {} on Line {} ?", sought_, replacement_, line.line);
    if (!prompter.askYes({question, question, Icon::None, Buttons::YesNo, Answer::No})) return false;
    // The whole field ends up in capitals, while the replacement keeps its own case: with TIES
    // replaced by "hoops", "2 ties top" becomes "2 hoops TOP".
    const auto replaceIn = [this](auto& field) { field = replaceAll(upperCase(field), sought_, replacement_); };
    if (lineIsNote(line))
        replaceIn(line.commentExpanded);
    else
        replaceIn(line.comment);
    return true;
}

} // namespace torvik
