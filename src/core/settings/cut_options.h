#pragma once

#include <array>
#include <string>

namespace torvik {

class Disk;
struct Settings;

/// What Torvik takes from the preferences of the suite's cutting optimiser, parmsVT.txt.
struct CutOptions {
    bool cutOptionMode = false;
    /// Size rows 1 to 12, from index 0. With the option on they replace the standard diameters.
    std::array<std::string, 12> cutOptionSizes;
};

/// A shop without the optimiser has no such file, and the option stays off.
CutOptions loadCutOptionPreferences(const Settings& settings, const Disk& disk);

} // namespace torvik
