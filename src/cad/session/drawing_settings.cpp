/*
 * Keeps a release's text height and width factor in a ten-line file beside its bar list, and
 * settles both with the user. Reading fills all ten lines and writing puts all ten back, so the
 * unnamed ones survive a round trip. The dialog works on the settings in memory and on the
 * program-wide width factor; it writes no file, so a change lasts only once putDwgSettings has
 * run. The height reaches the drawing before the width factor is asked.
 */
#include "cad/session/drawing_settings.h"

#include <algorithm>

#include "cad/drawing/drawing.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

std::string settingsPath(std::string_view release, const Settings& settings) {
    return withExtension(barListFilePath(release, settings), ".DES");
}

bool askHeight(std::string& height, bool cancellable, Asked kind, Units units, Prompter& prompter) {
    const std::string example = units.imperial() ? "Example, for 4 inches tall letters, enter: 4"
                                                 : "Example, for 100 mm tall letters, enter: 100";
    // Where neither the release nor the program has a height, there is none to propose or keep: the box asks for one,
    // and Cancel gives up what needed it. A command that asks it on its way goes with what was typed for it.
    const bool kept = leadingNumber(height) > 0;
    const bool onTheWay = kind == Asked::OnData;
    const InputRequest request{"Drawing Settings - Text Height", "Enter the Text Height: \n\n" + example,
                               kept ? height : "", kind,
                               kept || !onTheWay ? TypedOnAnswers{} : droppedAt(Answer::Cancel, Buttons::OkCancel)};
    InputRequest asked = request;
    while (true) {
        const std::optional<std::string> given = prompter.input(asked);
        if (!given && !kept) return false;
        const std::string answer = given.value_or("");
        // Blank text and Cancel meet here when there is a height to keep: it stays untouched, and
        // the result is false only if the caller allows cancelling.
        if (isBlank(answer) && kept) return !cancellable;
        // Inch marks are dropped first, so 4" is read as 4.
        const std::string typed = replaceAll(answer, "\"", "");
        if (leadingNumber(typed) > 0) {
            height = typed;
            return true;
        }
        prompter.playErrorSound();
        asked = askedAgain(request, isBlank(typed) ? "A text height, please: nothing was typed."
                                                   : trimNulls(typed) + " is no text height: it must be more than 0.");
    }
}

bool isWidthFactor(std::string_view text) {
    return leadingNumber(text) >= 0.2 && leadingNumber(text) <= 4;
}

void askWidthFactor(std::string& factor, Asked kind, Prompter& prompter) {
    const InputRequest request{
        "Drawing Settings - Text Width Scale Factor",
        "\n\nThe Text Width Scale Factor determines the\n\nrelative width of your characters;\n\n"
        "suggested range is from .5 (narrower) to 1.5 (wider).\n\n\nEnter the Text Width Scale Factor: ",
        factor, kind};
    InputRequest asked = request;
    while (true) {
        const std::string answer = trimNulls(prompter.inputOrEmpty(asked));
        if (isWidthFactor(answer)) factor = answer;
        // An empty answer falls back on the present factor, which must pass the same test: with 1
        // the box closes, with 5 it comes back until a factor from 0.2 to 4 is typed.
        if (isWidthFactor(answer.empty() ? factor : answer)) return;
        prompter.playErrorSound();
        asked = askedAgain(request, answer.empty() ? "A factor from 0.2 to 4, please: nothing was typed."
                                                   : answer + " is not from 0.2 to 4.");
    }
}

} // namespace

DrawingSettings getDwgSettings(std::string_view release, const Settings& settings, const Disk& disk) {
    DrawingSettings read;
    // The copy has no bound of its own; asking for just as many lines as the array holds keeps it
    // inside.
    std::ranges::copy(readLinesPadded(settingsPath(release, settings), read.lines.size(), disk), read.lines.begin());
    return read;
}

void putDwgSettings(std::string_view release, const DrawingSettings& drawingSettings, const Settings& settings,
                    Disk& disk) {
    if (settings.readOnlyMode) return;
    writeLines(settingsPath(release, settings), {drawingSettings.lines.begin(), drawingSettings.lines.end()}, disk);
}

bool textHeightDialog(DrawingSettings& drawingSettings, TextHeightMode mode, Drawing* drawing, Units units, Shop& shop,
                      Prompter& prompter) {
    const bool silent = mode == TextHeightMode::Silent || shop.settings.readOnlyMode;
    const Asked asked = mode == TextHeightMode::AskOnTheWay ? Asked::OnData : Asked::ByCommand;

    std::string& height = drawingSettings.textHeight();
    const bool hasHeight = leadingNumber(height) > 0;
    // A release without a height is offered the program-wide one, so askHeight has a height to
    // keep unless that one is 0 too.
    if (silent || !hasHeight) height = signedNumberText(shop.cad.calloutHeight);
    // Cancelling with a height at hand counts only where the release had its own before the line
    // above filled one in. On false neither the drawing nor the width factor has been touched.
    if (!silent && !askHeight(height, hasHeight && mode == TextHeightMode::AskOrCancel, asked, units, prompter))
        return false;
    if (drawing) applyTextHeight(*drawing, drawingSettings);

    std::string& factor = drawingSettings.textWidthFactor();
    if (silent || isBlank(factor)) factor = signedNumberText(shop.cad.textWidthFactor);
    // Without questions the factor came from the program-wide value, so there is nothing to hand
    // back to it.
    if (silent) return true;
    askWidthFactor(factor, asked, prompter);
    shop.cad.textWidthFactor = leadingNumber(factor);
    return true;
}

void applyTextHeight(Drawing& drawing, const DrawingSettings& drawingSettings) {
    TextStyle style = drawing.activeTextStyle();
    // A negative height is held at 0.
    style.height = std::max(0.0, leadingNumber(drawingSettings.textHeight()));
    drawing.setActiveTextStyle(style);
}

} // namespace torvik
