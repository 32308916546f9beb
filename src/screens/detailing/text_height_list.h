#pragma once

#include <functional>

class QWidget;

namespace torvik {

/// The list of callout text heights under `anchor`, in inches or millimetres, the height in force chosen where it is
/// one of them. A height clicked, or typed into its box and entered, goes to `chosen`; a blank one closes the list.
void showTextHeightList(QWidget& anchor, bool imperial, double current, std::function<void(double)> chosen);

} // namespace torvik
