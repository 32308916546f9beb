/*
 * Runs a closing window's save through the command guard and asks whether to leave anyway when
 * that reports failure; after a successful save the `||` skips the question and the window may
 * close.
 */
#include "screens/common/closing.h"

#include "core/doors/prompter.h"
#include "platform/qt_text.h"
#include "screens/common/commands.h"

#include <QWidget>

namespace torvik {

bool savedOrGivenUp(const QWidget& window, std::string_view what, const std::function<void()>& save,
                    Prompter& prompter) {
    return guarded(prompter, save) ||
           prompter.askYes({.title = fromQString(window.windowTitle()),
                            .text = std::string(what) + " have not been saved.\n\nLeave this screen anyway?",
                            .icon = Icon::Warning,
                            .defaultAnswer = Answer::No});
}

} // namespace torvik
