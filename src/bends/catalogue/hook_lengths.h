#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct Shop;

enum class HookKind {
    None,
    Hook180,
    Hook180J, ///< the width over a 180-degree hook
    Hook90,
    Tie90,
    Tie135,
    Hook135H, ///< the height of a 135-degree hook
};

/// A standard hook's length in the job's unit for a size number of the job's size mode; 0 for a size without one.
Length hookLength(HookKind kind, int size, bool variant, Units units, const Shop& shop);

} // namespace torvik
