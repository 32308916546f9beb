/*
 * Fills a function line whose inputs are all zero from an earlier line or from a panel outline
 * picked in the drawing. The code of the nearest source above decides the path: the same code
 * leads to a prompt that may name another line, a panel above a Stif line to a question for the
 * stiffener width. The result goes into the caller's line and the list is just read, so the caller
 * must store it. A panel is asked for its ID last.
 */
#include "barlist/edit/function_initialisation.h"

#include "barlist/edit/drawing_picks.h"
#include "barlist/functions/inputs.h"
#include "barlist/functions/panels/stiffener_places.h"
#include "core/lengths/length_entry.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"

#include <fmt/core.h>

namespace torvik {
namespace {

using enum FunctionCode;

constexpr int panelIdInput = 58;
// The prompts in copyPanelId spell this limit out, so their texts must change with it.
constexpr std::size_t panelIdWidth = 6;
constexpr const char* fromDrawnPanel =
    "\n\nTo initialize the Panel width, length, and openings from a pre-drawn panel, ";

/// The nearest line above that has the same code, or for a stiffener cage a panel if that comes first; 0 for none.
LineNo findSource(const BarList& list, LineNo line, FunctionCode code) {
    for (LineNo above = line - 1; above >= 1; --above) {
        const FunctionCode found = functionCodeOf(list[above]);
        if (found == code || (code == Stif && found == Panl)) return above;
    }
    return 0;
}

struct SourceChoice {
    LineNo line = 0; ///< 0 when the detailer wants no line's inputs.
    bool drawnPanel = false;
};

InputRequest sourceRequest(FunctionCode code, LineNo nearest) {
    const std::string name = functionCodeText(code);
    const std::string title = name + " Initialization";
    if (nearest == 0) return {title, std::string(fromDrawnPanel) + "type the letter P below"};
    std::string text = fmt::format("To Initialize this from the {0} on line # {1}, then\n\nPress Enter\n\n"
                                   "(or change line # below to a different line # with {0})",
                                   name, nearest);
    if (code == Panl) text += fmt::format("{}add the letter P to the right, example {}P", fromDrawnPanel, nearest);
    return {title, text, std::to_string(nearest)};
}

SourceChoice askForSource(LineNo target, FunctionCode code, LineNo nearest, EditContext& context) {
    const std::string name = functionCodeText(code);
    while (true) {
        const std::string answer = trimUpper(context.prompter.inputOrEmpty(sourceRequest(code, nearest)));
        const bool drawnPanel = code == Panl && answer.ends_with('P');
        const std::string number = replaceAll(answer, "P", "");
        if (nearest == 0 || isBlank(number)) return {0, drawnPanel};

        const LineNo line = isNumericText(number) ? floorToInt(leadingNumber(number)) : 0;
        // The line cannot be its own source. One below it is accepted when typed, although
        // findSource looks just above.
        const bool isAnotherLine = context.list.has(line) && line != target;
        if (isAnotherLine && functionCodeOf(context.list[line]) == code) return {line, drawnPanel};

        const std::string subject = "Line" + signedNumberText(line);
        context.prompter.playErrorSound();
        if (isAnotherLine)
            context.prompter.tell({subject + " is Not a " + name,
                                   subject + " does not contain a " + name + " function! Please try again . . ."});
        else
            context.prompter.tell({subject + " is Invalid", subject + " is invalid. Please try again . . ."});
    }
}

/// What goes with the inputs: those that elements keep elsewhere in the line, but never the order to draw.
void takeFurtherInputs(BarlineRecord& line, const BarlineRecord& source, bool measured) {
    const FunctionCode code = functionCodeOf(line);
    if (code == Rang) {
        // A range keeps the handles of its ignored openings in dim, so it does not take the
        // source's. prepareRange picks openings after this has run; in the other order they would
        // be wiped here.
        line.dim = {};
        return;
    }
    // The inputs copied from a like line bring its drawing choice along. Left in, it would make
    // drawElementAsked ask for a placement as soon as the answers are taken.
    line.dfInputs.at(drawChoiceInput(code)) = 0;
    line.commentExpanded = source.commentExpanded;
    // A measured panel keeps its dim as panlInitFromPolyline left it.
    if (code == Beam || (code == Panl && !measured)) line.dim = source.dim;
}

std::optional<PickedShape> pickPanelOutline(EditContext& context) {
    if (!context.drawing.offers(DrawingCommand::MeasurePanel)) return std::nullopt;
    const auto outline = pickStructureForCode(Panl, context);
    return outline && outline->kind == PickedShape::Kind::LwPolyline ? outline : std::nullopt;
}

void initialiseFromLike(CellEdit& edit, LineNo nearest, EditContext& context) {
    BarlineRecord& line = edit.line;
    const SourceChoice choice = askForSource(edit.number, functionCodeOf(line), nearest, context);
    const auto outline = choice.drawnPanel ? pickPanelOutline(context) : std::nullopt;
    if (choice.line == 0 && !outline) return;

    if (choice.line != 0) line.dfInputs = context.list[choice.line].dfInputs;
    if (outline) context.drawing.panlInitFromPolyline(line, *outline);
    // With P alone, the inputs of the nearest panel are not copied, but its comment still is. With
    // no panel above, the line serves as its own source, and just its drawing choice is cleared.
    const LineNo source = choice.line != 0 ? choice.line : nearest;
    takeFurtherInputs(line, source != 0 ? context.list[source] : line, outline.has_value());
}

void initialiseFromPanel(BarlineRecord& line, LineNo panel, EditContext& context) {
    const std::string answer = context.prompter.inputOrEmpty(
        {"Stiffener Initialization",
         fmt::format(
             "To Initialize this Stiffener from the panel on line # {}\nEnter the Stiffener width below, ex 2-0",
             panel)});
    const Length width = lengthOfText(trimmedView(answer), context.units(), context.shop);
    if (width < 1) return;
    stiffenersFromPanel(line, context.list[panel], width);
    takeFurtherInputs(line, context.list[panel], false);
}

} // namespace

void initialiseFunctionLine(CellEdit& edit, EditContext& context) {
    // A line with any input already filled is left alone, and a panel is then not asked for its ID
    // again.
    if (!functionInputsAllZero(edit.line)) return;
    const FunctionCode code = functionCodeOf(edit.line);
    const LineNo nearest = findSource(context.list, edit.number, code);
    // findSource returns a different code just for a panel above a stiffener cage. A panel with
    // none above still gets the prompt, because its outline can be measured.
    if (nearest != 0 && functionCodeOf(context.list[nearest]) != code)
        initialiseFromPanel(edit.line, nearest, context);
    else if (nearest != 0 || code == Panl)
        initialiseFromLike(edit, nearest, context);
    if (code == Panl) copyPanelId(edit.line, context.prompter);
}

void copyPanelId(BarlineRecord& panel, Prompter& prompter) {
    const std::string copied = trimNulls(panelId(panel));
    const InputRequest request{
        "Enter New Panel ID number (6 characters maximum)",
        (copied.empty() ? "The Panel ID number is currently empty." : "The copied Panel ID number = " + copied) +
            "\n\nEnter the New Panel ID number below:"};
    while (true) {
        const std::string id = upperCase(prompter.inputOrEmpty(request));
        // An empty answer passes and is stored as an empty ID: the copied one is shown in the text
        // but not proposed as the answer.
        if (id.size() <= panelIdWidth) {
            storeInputText(panel, panelIdInput, id);
            return;
        }
        prompter.play(Sound::Beep);
        prompter.tell({"New Panel ID number",
                       id + " has too many characters (6 characters maximum)\n\nPlease try again.", Icon::Warning});
    }
}

} // namespace torvik
