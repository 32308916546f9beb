#pragma once

#include <optional>
#include <vector>

#include "cad/runs/run_drawer.h"
#include "core/lines/function_codes.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Shop;
struct Units;

/// What a function line's bars are laid on, in drawing units.
struct RunOutline {
    enum class Kind : std::uint8_t { Polyline, Circle, Other };
    Kind kind = Kind::Other;
    std::vector<Point> vertices{}; ///< Of a polyline.
    /// The structure's base point and turn, as its outline was placed.
    RunPlacement placement{};
};

/// The runs of one function line, with how many bars each drawn one stands for.
struct LaidRun {
    BarRun run{};
    int quantity = 1;
};

struct LaidRuns {
    std::vector<LaidRun> runs{};
    RunPlacement placement{}; ///< Runs of pads and circles are laid about their centre and turned with it.
};

using RunLayout = LaidRuns (*)(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop);

/// The layout of a run or area code; nothing for the others, which RANG and the detailers take.
std::optional<RunLayout> runLayoutOf(FunctionCode code);

// The layouts by code, for the tests.
LaidRuns rectangularRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop);
LaidRuns circularSlabRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop);
LaidRuns radialRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop);
LaidRuns polygonPadRuns(const BarlineRecord& line, const RunOutline& outline, Units units, const Shop& shop);

} // namespace torvik
