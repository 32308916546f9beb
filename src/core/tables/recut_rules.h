#pragma once

#include <array>
#include <string>

namespace torvik {

/// The fabrication union rules that a job can be given.
struct RecutRules {
    /// "NONE", then the first ten lines of recut.TXT; empty where the file has fewer.
    std::array<std::string, 11> texts{"NONE"};
};

} // namespace torvik
