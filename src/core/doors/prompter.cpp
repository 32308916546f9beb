#include "core/doors/prompter.h"

#include "core/text/text.h"

namespace torvik {

bool confirmProceed(std::string_view subject, Prompter& prompter) {
    const std::string title(subject);
    const std::string invitation =
        isBlank(subject) ? "Click YES below to proceed:" : "\nClick YES below to proceed with:\n\n" + title;
    return prompter.askYes({title, "Do you want to continue ?\n\n" + invitation});
}

void notAvailableYet(Prompter& prompter, std::string_view command) {
    prompter.tell({"Not Available Yet", std::string(command) + " is not available in this version of Torvik.",
                   Icon::Information});
}

} // namespace torvik
