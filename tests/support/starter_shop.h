#pragma once

#include "core/shop.h"

namespace torvik {

/// The shop of a new installation, as start-up loads it.
Shop starterShop();

} // namespace torvik
