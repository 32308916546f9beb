#pragma once

#include <functional>

#include "cad/callout/callout_choices.h"

class QWidget;

namespace torvik {

class Prompter;
struct Shop;

/// What the Callout Choices dialog shows besides the choices.
struct CalloutDialogContext {
    const Shop& shop;
    Prompter& prompter;
    double textHeight = 0;
    double widthFactor = 1;
    /// Takes a new text height or width factor for the callouts of this release.
    std::function<void(double height, double widthFactor)> applyTextHeight;
};

/// Shows the dialog modally over `parent`. Cancel sets `cancelled`; a format chosen before it stays chosen.
void showCalloutChoices(CalloutChoices& choices, const CalloutDialogContext& context, QWidget& parent);

} // namespace torvik
