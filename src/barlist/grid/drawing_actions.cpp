/*
 * Carries out what the user asks of the CAD drawing for a bar line or a selection. The actions
 * test the line and whether the drawing offers the command, put their questions, and then leave
 * the work to drawing_. Call numbers tie the lines of the release to what is drawn, so drawing a
 * callout may assign one and erasing a callout's text may hand out new ones. A screen is set aside
 * while the user picks points or moves a callout.
 */
#include "barlist/grid/drawing_actions.h"

#include "barlist/edit/drawing_link.h"
#include "barlist/list/call_numbers.h"
#include "barlist/list/release_contents.h"
#include "bends/geometry/geometry.h"
#include "core/doors/prompter.h"
#include "core/lines/f_column.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

#include <fmt/core.h>

namespace torvik {
namespace {

// The error sound for an abandoned pick is made here, so callers need only skip the drawing.
std::optional<PointPair> pickBarPlace(DrawingLink& drawing, LineNo line, bool asCallout, Prompter& prompter) {
    const auto place = drawing.pickBarPlace(line, asCallout, "Draw Bar - Pick the (lower left) INSERTION POINT",
                                            "Draw Bar - Pick a ROTATION (alignment) POINT");
    if (!place) prompter.playErrorSound();
    return place;
}

// Asks until the answer reads as 0 to 3. An answer of 0 is not offered in the text but leaves
// without moving anything.
std::optional<CalloutPart> askWhatToMove(const BarlineRecord& line, Prompter& prompter) {
    const InputRequest request{fmt::format("Move {} (Callout # {} starting on Line {})",
                                           fitWidth(line.code.trimmed(), 4), line.callNo, line.line),
                               "This will move either the structure or the text callout (or both) in the drawing\n\n"
                               "1) Move ALL callout drawing objects\n\n"
                               "2) Move Just the Text callout\n\n"
                               "3) Move all drawing objects, Except For the text callout\n\n\n"
                               "Please enter your choice below (1-3)\n\n",
                               "1", Asked::ByCommand};
    InputRequest asked = request;
    for (;;) {
        const std::string typed = prompter.inputOrEmpty(asked);
        switch (integerFromText(typed)) {
        case 0: return std::nullopt;
        case 1: return CalloutPart::Everything;
        case 2: return CalloutPart::Text;
        case 3: return CalloutPart::AllButText;
        default: break;
        }
        // Each repeat starts from the first request, so just the latest complaint is shown with
        // it.
        asked = askedAgain(request, noneOfChoices("1, 2 or 3", trimNulls(typed)));
    }
}

// Doubles as the dialog title and as part of its text, where it stands between "This will " and
// countHelp; that is why countHelp begins with a space.
constexpr std::string_view countTitle = "Count and Categorize Entities";
constexpr std::string_view countHelp = R"( for a selection set you'll choose on the CAD screen.

Also, if you wish, you can match and count either
a Text string or a Block Name

To match and count a particular Block Name, enter
the word BLOCK followed by the name.
For example, to count widget blocks,
enter the following: BLOCK WIDGET

To match and count a particular string,
just enter the string. For example, enter: F1
Only exact matches will count,
which means that F1 and F12 will not match.

If you enter F1*, then if F1 appears anyplace 
as a substring,  it will match.
For example, enter F1*, then F1 and F12 will match.

Note: String/Block Matching is not case sensitive.
f1 will match F1 and widget will match WIDGET

(Optional) Enter String or Block Name to Match Below:)";

} // namespace

// On false the user has already been told, so callers return without a message of their own. The
// geometry is tried for rebar lines alone, and a line passes when it yields a leg sequence.
bool DrawingActions::canDraw(const BarlineRecord& line) {
    if (lineIsRebar(line, shop_) && legSequenceGeometry(line, release_.units(), shop_)) return true;
    // What was typed for the bar's points has no pick to go to.
    Prompter::CommandTyping typing(prompter_);
    typing.giveUp();
    prompter_.playErrorSound();
    prompter_.tell({"Bend type can not be drawn",
                    "Bend Type " + line.typ.trimmed() + "\n\nThis particular Bend type can not be drawn!",
                    Icon::Warning});
    return false;
}

// `reason` completes the sentence "This barline is ...", so it must be worded to fit there.
void DrawingActions::refuseAsCallout(std::string_view reason) {
    Prompter::CommandTyping typing(prompter_);
    typing.giveUp();
    prompter_.playErrorSound();
    prompter_.tell({"Barline can not be drawn",
                    fmt::format("This barline is {}, and therefore can not be drawn.\n\n"
                                "This particular Barline can not be drawn as a true callout!\n\n"
                                "Instead, please try Right-clicking to draw this bar.",
                                reason),
                    Icon::Warning});
}

void DrawingActions::drawBar(LineNo line) {
    if (!canDraw(release_.list[line]) || !drawing_.offers(DrawingCommand::DrawBar)) return;
    // Aside until the bar is drawn, so that the drawing, as the screen comes back, shows it.
    const ScreenAside aside(drawing_);
    if (const auto place = pickBarPlace(drawing_, line, false, prompter_))
        drawing_.drawBentBar(line, place->first, place->second, false);
    // This sounds after an abandoned pick as well: it marks the end of the command, not its
    // success.
    prompter_.play(Sound::Beep);
}

// Refusals come before anything in the drawing or list is touched. A line of a function group, or
// one that shares its callout with other lines, gets an explanation; a line that is not rebar gets
// just the sound.
void DrawingActions::drawBarAsCallout(LineNo line) {
    BarList& list = release_.list;
    if (list[line].functionGroup > 0) return refuseAsCallout("part of a function group");
    if (!lineIsRebar(list[line], shop_)) return prompter_.playErrorSound();
    const auto callout = linesOfCallout(list, list[line].callNo);
    // A callout that covers this line alone may be replaced. If it covered more, the drawing of
    // one bar would take the place of what stands for several lines.
    if (callout && callout->first != callout->last) return refuseAsCallout("already part of a multi-line callout");
    if (!canDraw(list[line]) || !drawing_.offers(DrawingCommand::DrawBar)) return;

    const ScreenAside aside(drawing_);
    if (const auto place = pickBarPlace(drawing_, line, true, prompter_)) {
        // The old callout goes only once a place has been picked, so giving up the pick leaves it
        // standing.
        drawing_.deleteCallouts({line, line}, CalloutPart::Everything);
        // A line that has a call number keeps it when redrawn; one without gets the number that
        // follows the highest in the list. This is done before drawing, so that the number is in
        // the list when the callout is made.
        if (list[line].callNo < 1) list[line].callNo = callNoAfter(callNoHigh(list));
        drawing_.drawBentBar(line, place->first, place->second, true);
    }
    prompter_.play(Sound::Beep);
}

// Does nothing for a line without a call number, or when neither the line is flagged as having a
// callout nor its call record as having a picked outline.
void DrawingActions::moveCallout(LineNo line) {
    const BarlineRecord& clicked = release_.list[line];
    const CallRecord* call = release_.companions.findCall(clicked.callNo);
    if (clicked.callNo == 0 || !(clicked.calloutOnDrawing || (call && call->outlineFromPick))) return;
    const auto part = askWhatToMove(clicked, prompter_);
    if (!part) return;
    // The screen is set aside after the question, so giving up there does not disturb it.
    const ScreenAside aside(drawing_);
    drawing_.moveCallout(clicked.callNo, *part, sameText(clicked.code, "RANG"));
}

void DrawingActions::blinkCallout(LineNo line) {
    const BarlineRecord& clicked = release_.list[line];
    // Lines of a function group are let through even when they are not flagged as having a
    // callout.
    if (!clicked.calloutOnDrawing && clicked.functionGroup == 0) return;
    if (const auto lines = linesOfCallout(release_.list, clicked.callNo)) drawing_.blinkCallouts(*lines);
}

void DrawingActions::colorByFValue(LineNo line) {
    const std::string value = trimUpper(lineRelOrFText(release_.list[line], shop_));
    // Without this, a blank F value would go on to look for the other lines that have none.
    if (isBlank(value)) return;
    // A call may span several lines, and the set holds its number once. Lines without a call
    // number are passed over, as they name no callout to color.
    std::set<int> calls;
    for (const BarlineRecord& other : release_.list.lines())
        if (other.callNo > 0 && sameText(lineRelOrFText(other, shop_), value)) calls.insert(other.callNo);
    drawing_.colorCallouts(calls,
                           relFieldPrompt("Color the drawing objects for all lines with F field = ", shop_) + value,
                           relFieldPrompt("Color F Field value ", shop_) + value);
    prompter_.playNoticeSound();
}

// Needs both a range of lines for the call number and the callout flag on the clicked line. Any
// answer other than OK leaves the drawing and the list as they are.
void DrawingActions::eraseTextCallout(LineNo line) {
    BarList& list = release_.list;
    const auto lines = linesOfCallout(list, list[line].callNo);
    if (!lines || !list[line].calloutOnDrawing) return prompter_.playErrorSound();
    if (!drawing_.offers(DrawingCommand::EraseCallout)) return;

    // Composed now because the loop below may renumber the clicked line, and the closing message
    // has to name the callout that was erased.
    const std::string name = fmt::format("TEXT Callout # {}", list[line].callNo);
    const Question question{"Erase text Callout", name + "\n\nERASE from the drawing?\n\n",
                            Icon::None,           Buttons::OkCancel,
                            Answer::Cancel,       Asked::Always};
    if (prompter_.ask(question) != Answer::Ok) return;

    drawing_.deleteCallouts(*lines, CalloutPart::Text);
    // Nothing holds the lines together any more, so each becomes a call of its own.
    int highest = callNoHigh(list);
    for (BarlineRecord& freed : list.rangeToChange(lines->first, lines->last)) {
        freed.calloutOnDrawing = false;
        if (lines->first < lines->last && freed.functionGroup <= 0) highest = freed.callNo = callNoAfter(highest);
    }
    prompter_.tell({"Text Callout Erased", name + " has just been ERASED from the drawing."});
}

// Repeats the selection until it finds something or the user declines another try. The match text
// is asked once and serves every attempt.
void DrawingActions::countEntities() {
    if (!drawing_.offers(DrawingCommand::CountEntities)) return;
    const std::string title(countTitle);
    const std::string match =
        prompter_.inputOrEmpty({title, "This will " + title + std::string(countHelp), "", Asked::ByCommand});
    EntityCount count;
    while (true) {
        // What was typed on while the question came up was for the selection: asked again, it takes it; given up, it
        // goes with the selection.
        Prompter::CommandTyping typing(prompter_);
        // `typing` lives for one pass of the loop, so its hold on the typed input ends before the
        // next attempt starts a new one.
        count = drawing_.countEntities(match);
        if (count.total != 0) break;
        prompter_.playErrorSound();
        Question again{title, "No Objects Selected. Try again?", Icon::None};
        again.typedOn = yesPicksAgain();
        if (prompter_.askYes(again)) continue;
        typing.giveUp();
        break;
    }
    // Also reached after giving up, when the report is that of the empty count.
    prompter_.tell({title, count.report});
}

std::optional<LineNo> DrawingActions::showSelectedCalls() {
    if (!drawing_.offers(DrawingCommand::ShowSelectedCalls)) return std::nullopt;
    const Question again{
        relFieldPrompt("Show all call numbers, line numbers and F field values for a Cad Screen selection", shop_),
        "Pick another selection set?",
        Icon::None,
        Buttons::YesNo,
        {},
        Asked::Always};
    // Each further selection replaces the result, so an earlier line is lost even if the last
    // selection yields none.
    std::optional<LineNo> first = drawing_.showSelectedCalls();
    while (prompter_.askYes(again)) first = drawing_.showSelectedCalls();
    return first;
}

} // namespace torvik
