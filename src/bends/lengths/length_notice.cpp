/*
 * Puts the outcome of a length computation before the detailer through the prompter: notices of a
 * changed type or cleared turns, and the question whether typed spiral turns may be replaced. The
 * computation only collects notices, so it can also run silently.
 */
#include "bends/lengths/length_notice.h"

#include "core/doors/prompter.h"
#include "core/text/text.h"

#include <fmt/core.h>

namespace torvik {
namespace {

void showFramed(std::string_view first, std::string_view second, Prompter& prompter) {
    showTwoLineWarning(fmt::format(">  {}  <", first), fmt::format(">  {}  <", second), prompter);
}

} // namespace

// Too many turns sounds the error twice, once here and once in showTwoLineWarning.
void showLengthNotice(LengthNotice notice, Prompter& prompter) {
    switch (notice) {
    case LengthNotice::ArcOverHalfCircle:
        showFramed("ARCLENGTH OVER HALF THE CIRCUMFERENCE: ", "MUST CHANGE FROM TYPE 9 TO TYPE 37     ", prompter);
        break;
    case LengthNotice::ArcUnderHalfCircle:
        showFramed("ARCLENGTH UNDER HALF THE CIRCUMFERENCE ", "MUST CHANGE FROM TYPE 37 TO TYPE 9     ", prompter);
        break;
    case LengthNotice::TooManyTurns:
        prompter.playErrorSound();
        showFramed("THERE ARE TOO MANY TURNS IN THIS SPIRAL", "MUST SET THE NUMBER OF TURNS = TO ZERO ", prompter);
        break;
    }
}

bool askToChangeSpiralTurns(int typedTurns, int computedTurns, Prompter& prompter) {
    // The blank after "to" comes from the space flag of the number format, which puts one before
    // any number that is not negative.
    return prompter.askYes(
        {"Spiral Turns Appear Incorrect - WARNING!",
         fmt::format("Warning: Bad Spiral line. Okay to modify turns from {: } to{: }", typedTurns, computedTurns),
         Icon::Warning});
}

void showTwoLineWarning(std::string_view first, std::string_view second, Prompter& prompter) {
    prompter.playErrorSound();
    // Every angle bracket in either line is blanked, not just the framing ones, so a text cannot
    // show one.
    prompter.tell({"", replaceAll(replaceAll(fmt::format("{}\n{}", first, second), "<", " "), ">", " ")});
}

} // namespace torvik
