#pragma once

namespace torvik {

struct Workstation;

/// Everything that start-up reads into the shop: the preferences, customer variants and reference tables, in the
/// order in which they depend on each other.
void loadShop(Workstation& workstation);

} // namespace torvik
