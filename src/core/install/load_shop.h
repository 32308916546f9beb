#pragma once

namespace torvik {

struct Workstation;

/// Everything that start-up reads into the shop, in the order in which the loads depend on each
/// other: `loadPreferences`, then `loadShopAfterPreferences`.
void loadShop(Workstation& workstation);

/// The drawing preferences, cutting options, customer variants and reference tables. It stands
/// alone because a second running copy is turned away between the two steps.
void loadShopAfterPreferences(Workstation& workstation);

} // namespace torvik
