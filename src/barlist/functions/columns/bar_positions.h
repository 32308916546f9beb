#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/numbers/point.h"
#include "core/records/barline_record.h"

namespace torvik {

enum class ColumnFace { LowY, HighY, LowX, HighX };

/// What becomes of a vertical bar at the next floor.
enum class ColumnBarKind {
    None,      ///< No bar of its own: a bar of the column above that a bar below continues into, or one left bare.
    Continues, ///< Into a bar of the column above: cranked over to it, lapped straight, or coupled.
    Stops,     ///< Below the next floor.
    Projects,  ///< Above the next floor, or laps beside its bar above.
    Dowel,     ///< A bar of the column above that stands on a dowel.
};

/// One vertical bar in a column's cross-section, measured from the corner where x and y are lowest.
struct ColumnBarPosition {
    double x = 0;
    double y = 0;
    bool secondBar = false; ///< Of the size of "Vert bar #2".
    bool corner = false;

    // What the vertical bars make of it.
    /// Of a bar below: the bar of the column above that it continues into. Of a bar above: the bar below that
    /// continues into it. Both from 0.
    std::optional<int> partner{};
    int size = 0;
    ColumnBarKind kind = ColumnBarKind::None;
    /// From its foot to its top, in the column's coordinates, z from its floor; at most four.
    std::vector<Point> points{};
    double crankOffset = 0;
    bool cranked = false; ///< A bar that projects above the floor has a crank.
    std::string label{};  ///< Of the bar line that it ended up in.
};

struct ColumnSection {
    Length x = 0, y = 0;
    int n = 0, m = 0; ///< The bars along x and along y, corners included; at least 2.
    int secondQuantity = 0;
    Length tieClearance = 0;
    int tieSize = 0;
    Length wBeamClearance = 0; ///< When given, the bars stand this far apart from the corners, clear of a steel beam.

    int barCount() const { return 2 * (n + m) - 4; }
};

/// The bars face by face: all n of the low and of the high y face, then those between the corners of the x faces.
std::vector<ColumnBarPosition> colmBarPositions(const ColumnSection& section, Units units);

/// The positions (from 0) in the order in which they choose their bar above: the corners, then each face from both
/// ends towards its middle.
std::vector<int> colmBarVisitOrder(const ColumnSection& section);

/// A corner lies on two faces.
bool columnBarOnFace(ColumnFace face, int position, const ColumnSection& section);

} // namespace torvik
