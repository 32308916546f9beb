/*
 * Runs two commands that start from entities the user selects in the drawing. Both turn the
 * selection into calls, bar lines and weights through summarizeSelectedCalls, working on the
 * release's list and companions. One writes a value into the F or REL field of the selected lines
 * and then updates the callouts of the lines it changed; the other only reports what the selection
 * holds and gives back a line. The writing command asks all its questions first, so a cancelled
 * run leaves the lines as they were.
 */
#include "cad/pickers/selection_commands.h"

#include <fmt/core.h>

#include <set>

#include "barlist/edit/drawing_link.h"
#include "barlist/list/release_contents.h"
#include "cad/calls/call_selection.h"
#include "cad/calls/selection_summary.h"
#include "cad/drawing/drawing.h"
#include "core/doors/prompter.h"
#include "core/lines/f_column.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

const std::string underscores(80, '_');

// The aside object lives for the length of the selection and ends on return, before the caller
// asks or tells anything further.
std::vector<Handle> selectInDrawing(Drawing& drawing, DrawingLink& screen) {
    const ScreenAside aside(screen);
    return drawing.selectOnScreen();
}

// The values are the numbers of the menu in askCoatings, which casts the typed choice straight to
// this type. Reordering either one means changing the other.
enum class Coatings : std::uint8_t { All = 1, BlackOnly, NonBlackOnly, Cancel };

// Asks only when the selection is mixed. With 5 black lines and 0 non-black there is nothing to
// separate, so the answer is All without a question.
Coatings askCoatings(const SelectedCalls& selection, Prompter& prompter) {
    if (selection.blackCount == 0 || selection.nonBlackCount == 0) return Coatings::All;
    const std::string text =
        fmt::format("Some of the Lines you selected are Black (uncoated) and some are Non-Black rebar\n\n"
                    "{} = Lines you selected which are Black\n\n{} = Lines you selected which are Non-Black\n\n\n"
                    "1) Select ALL bars\n\n2) Select ONLY BLACK (uncoated) bars\n\n3) Select ONLY NON-BLACK bars\n\n"
                    "4) CANCEL\n\n\nEnter your choice 1-4 below\n\n",
                    selection.blackCount, selection.nonBlackCount);
    const InputRequest request{"Black OR Non-Black?", text, "1", Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        const std::string typed = prompter.inputOrEmpty(asked);
        const int choice = roundHalfEven(leadingNumber(typed));
        // The range check comes before the cast, so no value outside the enumerators can leave the
        // loop.
        if (choice >= 1 && choice <= 4) return static_cast<Coatings>(choice);
        prompter.playErrorSound();
        // Built from the first request each time, not from the last one asked, so the notes of
        // earlier refusals do not pile up in the text.
        asked = askedAgain(request, noneOfChoices("1, 2, 3 or 4", trimNulls(typed)));
    }
}

/// Empty when the detailer gives up.
std::string askFValue(const std::string& title, const Shop& shop, Prompter& prompter) {
    // This one flag picks both the wording and the limit: four characters when it is set, two
    // otherwise. The numbers in the prompt and in `widest` have to stay in step.
    const bool rel = shop.cad.fColumnIsRel;
    const std::string text =
        std::string(rel ? "Enter from one to four characters to be set in the REL column."
                        : relColumnPrompt("Enter one or two characters to be set in the F column.", shop)) +
        "\n\nThese characters will be set in all lines you selected.\n\n"
        "Enter characters below (or leave empty to cancel):\n\n";
    const std::size_t widest = rel ? 4 : 2;
    const InputRequest request{title, text, "", Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        // Trimmed and upper-cased before it is measured, so " ab " counts as two characters and
        // comes back as "AB". Blank input has size 0, passes the check below and reaches the
        // caller as giving up.
        const std::string value = trimUpper(prompter.inputOrEmpty(asked));
        if (value.size() <= widest) return value;
        prompter.playErrorSound();
        asked = askedAgain(request, atMostCharacters(widest, value));
    }
}

// Gives an empty text when no selected line is set, so the caller can put it in front of the
// totals without a test of its own.
std::string fSetSummary(const SelectedCalls& selection, const Shop& shop, Units units) {
    if (selection.fSetCount == 0) return "";
    return relColumnPrompt(fmt::format("Warning: Some of the Lines you selected have the F column set already!\n\n"
                                       "{} = Lines you selected with the F column set already\n\n"
                                       "{} = Weight of Lines you selected with F column set already\n\n{}\n\n\n",
                                       selection.fSetCount, selectionWeightLine(selection.fSetWeight, units),
                                       underscores),
                           shop);
}

} // namespace

// True means that the command ran to its end, not that a line changed: the coating choice and a
// refused reset can between them leave every line alone.
bool setFColumnFromSelection(Drawing& drawing, DrawingLink& screen, ReleaseContents& contents, const Shop& shop,
                             Prompter& prompter) {
    const std::string title = relColumnPrompt("Set F column from Cad Screen selection", shop);
    // Refused, or cancelled at any of its questions, the command takes with it what was typed for its prompts, and
    // says so once it has.
    Prompter::CommandTyping typing(prompter);
    const std::vector<Handle> selected = selectInDrawing(drawing, screen);
    if (selected.empty()) {
        typing.giveUp();
        prompter.playErrorSound();
        prompter.tell({title, "No Bars Selected!"});
        return false;
    }
    const Units units = contents.units();
    CallIndex calls(contents.companions);
    const SelectedCalls selection =
        summarizeSelectedCalls(contents.list, calls, selected, contents.release, units, shop);
    const auto canceled = [&] {
        typing.giveUp();
        prompter.tell({title, "Procedure canceled"});
        return false;
    };

    // Decides both the warning icon of the summary and whether the reset question further down
    // comes up at all.
    const bool someSet = selection.fSetCount > 0;
    const std::string summary =
        fSetSummary(selection, shop, units) + selectionTotalsText(selection, "Weight of All Lines you selected", units);
    if (prompter.ask({title,
                      summary,
                      someSet ? Icon::Warning : Icon::None,
                      Buttons::OkCancel,
                      {},
                      Asked::Always,
                      droppedAt(Answer::Cancel, Buttons::OkCancel)}) != Answer::Ok)
        return canceled();

    const Coatings coatings = askCoatings(selection, prompter);
    if (coatings == Coatings::Cancel) return canceled();
    const std::string value = askFValue(title, shop, prompter);
    if (value.empty()) return canceled();
    // With no line set beforehand the question is skipped and this is false, which costs nothing,
    // as there is no earlier value to protect.
    const bool resetSet =
        someSet &&
        prompter.askYes({title,
                         relColumnPrompt("Since some of the Lines you selected have the F column set already,\n\n"
                                         "do you want to change the F col in those lines, resetting it to: ",
                                         shop) +
                             value + "\n\n",
                         Icon::Question, Buttons::YesNo, Answer::No});
    const int colour = colorAsk(relColumnPrompt("You can Color the drawing objects for every Callout referenced by "
                                                "any of the lines of which you're setting the F Col.",
                                                shop),
                                title, prompter);

    // Several lines can share a call number; the set keeps each once and in ascending order.
    // Changed lines with calls 7, 3 and 7 give 3, 7.
    std::set<int> changedCalls;
    for (const LineNo lineNo : selection.lines) {
        BarlineRecord& line = contents.list[lineNo];
        const bool black = isBlackLine(line, contents.release);
        if ((coatings == Coatings::BlackOnly && !black) || (coatings == Coatings::NonBlackOnly && black)) continue;
        // A line that already holds a value keeps it unless the detailer agreed to the reset.
        // Skipped here, it does not add its call to those updated below either.
        if (!lineRelOrFIsEmpty(line, shop) && !resetSet) continue;
        setLineRelOrF(line, value, shop);
        // A line without a call number still gets the value, but has no callout to update.
        if (line.callNo > 0) changedCalls.insert(line.callNo);
    }
    const std::vector<int> chosen(changedCalls.begin(), changedCalls.end());
    // Called once, after the last line is written, with the calls of changed lines only; the list
    // can be empty.
    colorOrJustUpdateCallouts(drawing, calls, chosen, colour);
    prompter.tell({title, "Procedure Successfully Completed"});
    return true;
}

std::optional<LineNo> showSelectedCalls(Drawing& drawing, DrawingLink& screen, const ReleaseContents& contents,
                                        const Shop& shop, Prompter& prompter) {
    const std::string title =
        relFieldPrompt("Show all call numbers, line numbers and F field values for a Cad Screen selection", shop);
    // Declared outside the loop because the selection that ends it is used afterwards.
    std::vector<Handle> selected;
    while (true) {
        // What was typed on while the question came up was for the selection: asked again, it takes it; given up, it
        // goes with the selection.
        Prompter::CommandTyping typing(prompter);
        if (!(selected = selectInDrawing(drawing, screen)).empty()) break;
        prompter.playErrorSound();
        Question again{title, "No Bars Selected!\n\nTry to select Again?"};
        again.typedOn = yesPicksAgain();
        if (prompter.askYes(again)) continue;
        typing.giveUp();
        return std::nullopt;
    }
    const Units units = contents.units();
    // The release is const here, so the index is built over a local copy of its companions,
    // declared first so that it outlives the index.
    DrawingCompanions companions = contents.companions;
    const CallIndex calls(companions);
    const SelectedCalls selection =
        summarizeSelectedCalls(contents.list, calls, selected, contents.release, units, shop);

    std::vector<std::string> callTexts;
    for (const int callNo : selection.calls) callTexts.push_back(std::to_string(callNo));
    std::string report = relFieldPrompt("F field values are:   ", shop) + listedTexts(selection.fValues) + "\n\n" +
                         "Call numbers are :   " + listedTexts(callTexts) + "\n\n" +
                         "Line numbers are:   " + lineNumbersText(selection.lines) + "\n\n" + underscores + "\n\n\n";
    if (selection.fSetCount > 0) {
        report += relColumnPrompt(fmt::format("{} = Lines you selected with the F column set\n\n"
                                              "{} = Weight of Lines you selected with F column set\n\n{}\n\n\n",
                                              selection.fSetCount, selectionWeightLine(selection.fSetWeight, units),
                                              underscores),
                                  shop);
    }
    report += selectionTotalsText(selection, "Weight of All Lines in these call numbers", units);
    if (selection.epoxyWeight > 0) report += "\nEPOXY = " + selectionWeightLine(selection.epoxyWeight, units) + "\n";
    prompter.tell({title, report});
    drawing.regenerate();
    if (selection.lines.empty()) return std::nullopt;
    return selection.lines.front();
}

} // namespace torvik
