#pragma once

#include <functional>
#include <string_view>

class QWidget;

namespace torvik {

class Prompter;

/// For a window that saves as it closes: true when it may close. After a failed save its entries, which `what` names
/// ("The jobs"), are not thrown away unasked.
bool savedOrGivenUp(const QWidget& window, std::string_view what, const std::function<void()>& save,
                    Prompter& prompter);

} // namespace torvik
