#include "core/doors/prompter.h"

#include "core/text/text.h"

namespace torvik {

bool confirmProceed(std::string_view subject, Prompter& prompter) {
    const std::string title(subject);
    const std::string invitation =
        isBlank(subject) ? "Click YES below to proceed:" : "\nClick YES below to proceed with:\n\n" + title;
    return prompter.askYes(
        {title, "Do you want to continue ?\n\n" + invitation, Icon::Question, Buttons::YesNo, {}, Asked::Always});
}

} // namespace torvik
