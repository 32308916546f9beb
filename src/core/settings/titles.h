#pragma once

#include "core/lengths/units.h"

#include <string_view>

namespace torvik {

inline constexpr std::string_view productTitle = "Torvik";

/// As the captions of the jobs and releases screens show it.
constexpr std::string_view programModeName(ProgramMode mode) {
    switch (mode) {
    case ProgramMode::Barlisting: return "Barlisting";
    case ProgramMode::Estimating: return "Estimating";
    case ProgramMode::Detailing: break;
    }
    return "Detailing";
}

} // namespace torvik
