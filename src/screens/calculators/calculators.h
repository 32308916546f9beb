#pragma once

#include "core/lengths/units.h"

class QWidget;

namespace torvik {

struct Workstation;

/// The total that stands in the calculator when it closes. `length` and `width` are those of a picked area, or 0.
int runQuantityCalculator(int quantity, Length length, Length width, Units units, Workstation& workstation,
                          QWidget* parent);
Length runLengthCalculator(Length initial, Units units, Workstation& workstation, QWidget* parent);
void runScaleCalculator(Workstation& workstation, QWidget* parent);

} // namespace torvik
