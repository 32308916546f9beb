/*
 * Settles the mark of one edited line by asking the detailer. nextMarkAssign() first has
 * findIdenticalLine() look for the same bar under another mark, and offerIdenticalMark() offers to
 * take that mark over. If this brings nothing and the line has no mark, wantsNextMark() offers the
 * next number. Answers that are to last for the session are kept in MarkHabits, so the caller has
 * to pass the same object each time.
 */
#include "barlist/functions/marks/next_mark.h"

#include <algorithm>

#include <fmt/core.h>

#include "barlist/functions/marks/bar_alone.h"
#include "barlist/list/bar_list.h"
#include "barlist/marks/next_mark.h"
#include "core/doors/prompter.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/shop.h"

namespace torvik {
namespace {

constexpr std::string_view nextMarkPrompt = "The letter N means next Mark within this bar size,\n"
                                            "for example 601 602 401 402 403 etc.\n\n"
                                            "The letters NN means next Mark ignoring bar size,\n"
                                            "for example 601 402 503 304\n\n"
                                            "If you want to generate the Next Mark for this line,\n\n"
                                            "then type N or NN below:";

bool askNoByDefault(std::string title, std::string text, Prompter& prompter) {
    return prompter.askYes({.title = std::move(title), .text = std::move(text), .defaultAnswer = Answer::No});
}

bool askForSession(std::string title, std::string_view question, Prompter& prompter) {
    return askNoByDefault(
        std::move(title),
        "For the duration of this Quenra session (until you exit Quenra):\n\n" + std::string(question), prompter);
}

/// Where the bar is wanted does not count either. The F column is left to sameBar().
BarAloneOptions sameBarOptions(const Shop& shop) {
    // With markCheckVaryGroups on, the group number is cleared so that bars of different groups
    // can match; with it off, findIdenticalLine() passes over lines that belong to a group.
    return {.withoutEntry = true,
            .withoutStructure = true,
            .withoutAddDeduct = true,
            .withoutVaryGroup = shop.settings.markCheckVaryGroups};
}

/// Equal as they stand, or with a tie turned a quarter round, or with a hooked bar seen from its other end.
bool sameBar(const BarlineRecord& bar, const BarlineRecord& other, Units units) {
    return linesSameExceptFab(bar, other, units) || linesEqualWithSwap(bar, other, units) ||
           sameBarReversed(bar, other, units);
}

/// The first marked line that is the same bar; 0 when there is none.
LineNo findIdenticalLine(const BarList& list, LineNo edited, Units units, const Shop& shop) {
    const BarAloneOptions options = sameBarOptions(shop);
    // The edited line is stripped once, and each candidate is stripped with the same options;
    // otherwise a field cleared on one side only would keep equal bars apart.
    const BarlineRecord bar = barAlone(list[edited], options);
    // Only a marked line of the same tag length can be the same bar.
    for (const LineNo line : list.markedLinesOfTagLength(bar.tagLen)) {
        const BarlineRecord& other = list[line];
        if (line == edited) continue;
        if (other.varyGroup != 0 && !shop.settings.markCheckVaryGroups) continue;
        if (sameBar(bar, barAlone(other, options), units)) return line;
    }
    // Line numbers count from 1, so 0 cannot be mistaken for a line.
    return 0;
}

std::string identicalLineQuestion(const BarList& list, LineNo edited, LineNo identical) {
    const BarlineRecord& line = list[edited];
    const BarlineRecord& other = list[identical];
    std::string text = fmt::format("Line  {} is Identical to the {} Bar on Line {}.", edited,
                                   lineIsBent(other) ? "Bent" : "Straight Marked", identical);
    // The groups can differ here because the search may have left them out of the test. Two
    // different numbers other than 0 mean two groups; otherwise one of the lines is in no group.
    if (line.varyGroup != other.varyGroup) {
        text += line.varyGroup != 0 && other.varyGroup != 0
                    ? "\n\nNote: These 2 lines belong to different Varying Groups!\n"
                    : "\n\nNote: One of these lines is in a Varying Group, the other is not!\n";
    }
    return text + fmt::format("\n\nDo you want to Change the Mark on Line {} From {} To {}?", edited,
                              line.mark.blank() ? "<EMPTY>" : line.mark.trimmed(), other.mark.trimmed());
}

// Follows a No to the offered mark. Which check can be turned off depends on whether the line was
// unmarked, and another No leaves that check on.
void offerToStopAsking(bool unmarked, MarkHabits& habits, Prompter& prompter) {
    if (unmarked) {
        habits.emptyMarkFillingOff = askForSession(
            "Replace Empty Marks", "Do you want to Turn OFF the setting of <Empty> Marks for new lines?", prompter);
    } else {
        habits.identicalMarkCheckOff =
            askForSession("Same bar found, different Marks",
                          "Do you want to Turn OFF checking of same bars with different marks", prompter);
    }
}

bool offerIdenticalMark(BarList& list, LineNo edited, LineNo identical, MarkHabits& habits, const Shop& shop,
                        Prompter& prompter) {
    BarlineRecord& line = list[edited];
    // Noted before the mark is overwritten, as the question at the end still needs to know.
    const bool unmarked = line.mark.blank();
    // With the automatic setting the mark is taken over with just a beep. Otherwise the detailer
    // is asked, unless the line is unmarked and an earlier answer allowed filling it without
    // asking.
    if (shop.settings.identicalMarkAuto) {
        prompter.play(Sound::Beep);
    } else if (!unmarked || !habits.emptyMarkMatchUnasked) {
        prompter.playNoticeSound();
        if (!askNoByDefault("Identical Line found with Different Mark", identicalLineQuestion(list, edited, identical),
                            prompter)) {
            offerToStopAsking(unmarked, habits, prompter);
            return false;
        }
    }
    line.mark = list[identical].mark;
    line.dim = list[identical].dim; // The same bar may have been typed from its other end.
    // A note on the edited line is kept; only an empty one is filled from the other bar.
    if (line.comment.blank()) line.comment = list[identical].comment;
    // Comes up again after each empty mark filled this way until the answer is Yes.
    if (unmarked && !habits.emptyMarkMatchUnasked) {
        habits.emptyMarkMatchUnasked =
            askForSession("AUTOMATICALLY Replace Empty Marks with matching mark?",
                          "Do you want to set an Empty Mark to a matching mark WITHOUT ASKING", prompter);
    }
    return true;
}

/// Whether the detailer wants the next mark; the answer, N or NN, is then in `habits`.
bool wantsNextMark(LineNo line, MarkHabits& habits, Prompter& prompter) {
    std::string& answer = habits.nextMarkLastAnswer;
    // The last answer is the preset of the prompt. It is also what counts once the detailer has
    // chosen not to be asked, so it must not be empty.
    if (answer.empty()) answer = "N";
    if (!habits.nextMarkUnasked) {
        answer = trimUpper(prompter.inputOrEmpty(
            {fmt::format("Mark is EMPTY on line {}", line), std::string(nextMarkPrompt), answer}));
    }
    // Anything but N or NN, an empty answer included, declines the next mark and leads to the
    // offer to stop asking.
    if (answer != "N" && answer != "NN") {
        habits.nextMarkOff =
            askForSession("Turn OFF Generate Next Mark?",
                          "Do you want to Turn OFF the setting of <Empty> Marks with the Next Mark?", prompter);
        return false;
    }
    // Offered only once, after the first N or NN. The flag is set whatever the answer is, so a No
    // is not followed by the same question on the next line.
    if (!habits.nextMarkUnasked && !habits.nextMarkUnaskedOffered) {
        habits.nextMarkUnaskedOffered = true;
        habits.nextMarkUnasked =
            askForSession("AUTOMATICALLY Replace Empty Marks with Next Mark?",
                          "Do you want to set the Empty Mark of new lines WITHOUT ASKING", prompter);
    }
    return true;
}

bool markIsShared(const BarList& list, const BarlineRecord& line) {
    // The line is left out by its address, so it must be the element of the list itself; a copy
    // would find its own original and count as shared.
    return std::ranges::any_of(
        list.lines(), [&](const BarlineRecord& other) { return &other != &line && sameText(other.mark, line.mark); });
}

} // namespace

// The shop setting turns the check on, and the session's answer can only turn it off.
bool MarkHabits::identicalMarkCheck(const Shop& shop) const {
    return shop.settings.sameBarDifferentMarks && !identicalMarkCheckOff;
}

bool nextMarkAssign(BarList& list, LineNo line, MarkHabits& habits, const ReleaseRecord& release, Units units,
                    const Shop& shop, Prompter& prompter) {
    BarlineRecord& edited = list[line];
    const bool unmarked = edited.mark.blank();
    // An unmarked straight bar is left alone, as is every unmarked line once the detailer has
    // turned the filling off.
    if (unmarked && (habits.emptyMarkFillingOff || !lineIsBent(edited))) return false;
    if (!unmarked && !habits.identicalMarkCheck(shop)) return false;

    // The same bar is looked for first, as that pass passes over most lines at a glance; only when it is found
    // does a marked line need the other pass, which compares every mark.
    const LineNo identical = findIdenticalLine(list, line, units, shop);
    // A marked line that shares its mark with another line keeps it. This also covers a same bar
    // that already has the same mark, so the question about different marks comes up only when
    // they do differ.
    if (!unmarked && (identical == 0 || markIsShared(list, edited))) return false;
    // After a No an unmarked line goes on to the offer of the next mark, while a marked line ends
    // at the next test.
    if (identical != 0 && offerIdenticalMark(list, line, identical, habits, shop, prompter)) return true;

    if (!unmarked || !shop.settings.nextMarkOffer || habits.nextMarkOff || !wantsNextMark(line, habits, prompter))
        return false;
    // nextMarkText() takes an index from 0, hence the 1 taken off the line number. N keeps to the
    // marks of the bar size and NN ignores it.
    edited.mark = nextMarkText(list.lines(), line - 1, habits.nextMarkLastAnswer == "N", release, units, shop);
    // The coating is added to the mark just stored, so this must come after it; an empty mark
    // stays empty.
    if (shop.settings.marksWithCoating && !edited.mark.blank())
        edited.mark = autoMarkText(edited, release, units, shop);
    return true;
}

} // namespace torvik
