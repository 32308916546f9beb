#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/geometry/bar_path.h"
#include "bends/legs/leg.h"
#include "core/lengths/units.h"

#include <optional>
#include <string>
#include <vector>

// The path along which one bar of a bar line is drawn, in whole millimetres whatever the job's unit.
//
// Callers: the bar drawer, the callout redraw and the structure detailers take the path of a line from
// bentBarGeometryText(); no path means that the line's bar cannot be drawn. The drawer then corrects it for the view
// (bend_corrections.h, plan_points.h) and walks it into points.
namespace torvik {

struct BarlineRecord;
struct Shop;

/// How a leg of a flat bar is drawn.
enum class LegForm : std::uint8_t {
    Straight,
    /// A curved leg of the bend type: `length` is its radius and `angle` its sweep.
    Arc,
    /// A straight leg whose segment bows by the turn at its end: the chord of a bend.
    Bowed,
    /// A leg that turns 90 degrees and is drawn as a half circle: the end of a hook.
    HalfCircle,
};

/// One leg of a flat bar and the turn at its end.
struct PathLeg {
    /// The dimension that gives its length; `chordLetter` for a chord that stands in for a bend.
    char letter = 'A';
    int length = 0;
    /// Degrees turned at the end of the leg; 0 for none.
    int angle = 0;
    Turn turn = Turn::Counterclockwise;
    LegForm form = LegForm::Straight;

    bool operator==(const PathLeg&) const = default;
};

inline constexpr char chordLetter = 'X';

/// A bar's path: the legs of a flat bar, or the steps of one that leaves the plane (then `legs` is empty).
struct BendPath {
    std::vector<PathLeg> legs;
    std::vector<SpatialStep> steps;

    bool spatial() const { return !steps.empty(); }
    bool beginsWith(char letter) const { return !legs.empty() && legs.front().letter == letter; }
    bool operator==(const BendPath&) const = default;
};

/// The flat legs as the geometry engine gives them.
BendPath bendPathOf(const LegSequence& legs);

/// The path of the line's bar, in the form in which it is drawn; nothing when it has none. A line whose size is no
/// rebar has none either, and the caller is to sound the error.
std::optional<BendPath> bentBarGeometryText(const BarlineRecord& line, Units units, const Shop& shop);

/// The line's own J, for the types whose J is the diameter of their bends; 0 for every other type.
Length jBendDiameter(const BarlineRecord& line);

/// Whether any leg turns back on itself at its end.
bool hasHook180(const BendPath& path);

/// Takes the bar's thickness off the one leg that the type measures to its outside; B17 adds it. `barDiameter` is in
/// drawing units: inches for imperial jobs, millimetres for metric ones.
void legBarDiameterAdjust(BendPath& path, const BendCode& type, double barDiameter, Units units);

/// The path as eleven-character groups, letter, length, angle, turn and "@", or as "x", "y" and "z" pieces for a path
/// in space: the form in which a bar's path is shown and compared.
std::string bendPathText(const BendPath& path);

} // namespace torvik
