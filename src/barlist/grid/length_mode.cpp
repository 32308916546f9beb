/*
 * Switches the list between its own units and the reversed ones, and the drawing's callouts with
 * it if the user agrees. The state of the list lives in the controller's unit view, while
 * calloutsReversed_ remembers whether the drawing was switched too, so that leaving the mode
 * restores the callouts only when needed.
 */
#include "barlist/grid/length_mode.h"

#include "barlist/edit/drawing_link.h"
#include "core/doors/prompter.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <utility>

namespace torvik {
namespace {

constexpr double noticeSeconds = 0.3;

// The wording takes units as the ones being left: imperial units ask about "Imperial to Metric?".
bool askToReverse(const std::string& what, Units units, Prompter& prompter) {
    return prompter.askYes({"Reverse " + what + " Mode for Text Callouts",
                            "Do you want to also reverse the " + what + " Mode of your\n\ndrawing text callouts from " +
                                (units.imperial() ? "Imperial to Metric?" : "Metric to Imperial?"),
                            Icon::None,
                            Buttons::YesNo,
                            {},
                            Asked::Always});
}

} // namespace

void LengthMode::toggle(Units units, const std::function<void()>& show) {
    Prompter& prompter = workstation_.prompter;
    controller_.setUnitView({.reversedLengths = !on()});
    controller_.keepInList();
    show();
    // on() reads the view that was set above, so this is the branch for having just entered the
    // mode.
    if (on()) {
        if (!workstation_.shop.settings.readOnlyMode) offerToReverseCallouts(units, show);
    } else {
        prompter.showTimedMessage("Please Wait . . .", noticeSeconds);
        // The exchange clears the flag as it is tested, so a later round trip without callouts
        // leaves the drawing alone.
        if (std::exchange(calloutsReversed_, false)) {
            drawing_.switchCalloutUnits({});
            prompter.showTimedMessage("All Done", noticeSeconds);
        }
    }
    prompter.play(Sound::Beep);
}

void LengthMode::offerToReverseCallouts(Units units, const std::function<void()>& show) {
    Prompter& prompter = workstation_.prompter;
    if (!askToReverse("Length", units, prompter)) return;
    // Sizes are asked about only when they are in the same system as the lengths; imperial lengths
    // with sizes in another mode skip the second question.
    const bool sizesMatchLengths = units.imperial() == (units.sizes == SizeMode::Imperial);
    const UnitView view{true, sizesMatchLengths && askToReverse("Size", units, prompter)};
    controller_.setUnitView(view);
    show();
    prompter.showTimedMessage("Please Wait . . .", noticeSeconds);
    calloutsReversed_ = true;
    drawing_.switchCalloutUnits(view);
}

} // namespace torvik
