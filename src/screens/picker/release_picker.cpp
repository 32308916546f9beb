#include "screens/picker/release_picker.h"

#include "platform/dialog_runner.h"
#include "screens/picker/picker_dialog.h"

namespace torvik {

std::optional<std::string> ReleasePicker::pick(std::string_view proposal, QWidget* parent) {
    PickerDialog dialog(proposal, recent_, jobsScreen_, workstation_, parent);
    runDialog(dialog);
    recent_.save(dialog.typedRelease());
    if (dialog.exitChosen()) return std::nullopt;
    return dialog.typedRelease();
}

} // namespace torvik
