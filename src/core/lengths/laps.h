#pragma once

#include <string_view>

#include "core/lengths/units.h"

namespace torvik {

/// A lap splice as a detailer names it in place of a length: 11BO28E is a #11 bar, class B, "other" position,
/// case 2, 8000 psi, epoxy-coated. What the code does not give stays 0.
struct LapCode {
    int size = 0;         ///< An imperial bar number in every size mode.
    char spliceClass = 0; ///< A or B in tension, C in compression.
    char position = 0;    ///< T for a top bar, O for any other.
    int lapCase = 0;      ///< 1 or 2.
    int strength = 0;     ///< Of the concrete, in thousands of psi.
    bool coated = false;
};

/// The true diameter of an imperial bar number, 3 to 11, 14 or 18; 0 for any other.
double standardBarInches(int size);

/// Reads up to the first part that does not fit.
LapCode lapCodeParse(std::string_view text);

bool lapCodeIsValid(std::string_view text);

/// "LAP?", which is no code but asks how one is written.
bool asksForLapCodes(std::string_view text);

/// The lap that a code names, 0 when it names none. `barSize`, in the job's size mode, and `coated` count
/// where the code itself is silent.
Length lapLength(std::string_view code, int barSize, bool coated, Units units);

} // namespace torvik
