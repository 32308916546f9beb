#pragma once

#include "bends/legs/leg.h"

#include <variant>
#include <vector>

namespace torvik {

// The path of a bar's drawing. All lengths are whole millimetres, whatever the job's unit.

/// A bar that lies in one plane.
struct PlanarPath {
    LegSequence legs;

    bool operator==(const PlanarPath&) const = default;
};

/// One leg of a bar that leaves the plane, from its start to its end.
struct SpatialStep {
    char letter = 'A';
    int x = 0;
    int y = 0;
    int z = 0;

    bool operator==(const SpatialStep&) const = default;
};

struct SpatialPath {
    std::vector<SpatialStep> steps;

    bool operator==(const SpatialPath&) const = default;
};

/// A round spiral, as runs of whole turns at one pitch.
struct HelixPath {
    struct Run {
        int turns = 0;
        int pitch = 0;

        bool operator==(const Run&) const = default;
    };

    int radius = 0;
    std::vector<Run> runs;

    bool operator==(const HelixPath&) const = default;
};

using BarPath = std::variant<PlanarPath, SpatialPath, HelixPath>;

} // namespace torvik
