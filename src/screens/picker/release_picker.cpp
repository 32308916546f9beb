#include "screens/picker/release_picker.h"

#include "core/text/text.h"
#include "platform/dialog_runner.h"
#include "screens/picker/picker_dialog.h"

#include <utility>

namespace torvik {

std::optional<std::string> ReleasePicker::pick(std::string_view proposal, QWidget* parent) {
    std::optional<Picked> ahead = std::exchange(ahead_, std::nullopt);
    if (!ahead || ahead->proposal != proposal) return ask(proposal, parent);
    if (ahead->failure) std::rethrow_exception(ahead->failure);
    return ahead->answer;
}

void ReleasePicker::pickAhead(std::string_view proposal) {
    Picked picked{std::string(proposal), std::nullopt, nullptr};
    try {
        picked.answer = ask(proposal, nullptr);
    } catch (...) {
        // Not lost: the screen's own pick throws it again, where its failure is handled.
        picked.failure = std::current_exception();
    }
    ahead_ = std::move(picked);
}

std::optional<std::string> ReleasePicker::ask(std::string_view proposal, QWidget* parent) {
    if (ending_) return std::nullopt;
    PickerDialog dialog(proposal, recent_, jobsScreen_, workstation_, parent);
    // Okay takes no empty box, so the last picker was closed by its close box: the one that asks again says so.
    if (std::exchange(closedEmpty_, false))
        dialog.sayWhy("Closed with the box empty: type your Release, or click it below.");
    runDialog(dialog, Asked::ByCommand);
    if (ending_) return std::nullopt;
    recent_.save(dialog.typedRelease());
    if (dialog.exitChosen()) return std::nullopt;
    closedEmpty_ = isBlank(dialog.typedRelease());
    return dialog.typedRelease();
}

} // namespace torvik
