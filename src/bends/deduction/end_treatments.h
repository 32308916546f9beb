#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

namespace torvik {

struct Settings;

/// The link codes: straight bars with a fitting, whose deduction goes to the nearest half inch.
bool isLinkCode(const BendCode& code);

/// The inches that the thread or fitting of a special code takes off the bar; negative when it needs more bar.
double specialCodeExtra(const BendCode& code, int barNumber, const Dimensions& dims, const Settings& settings);

/// The plain type whose bends a special code has: blank for a straight bar, and any other code itself.
BendCode typeBentAs(const BendCode& code);

} // namespace torvik
