#pragma once

#include <string>
#include <vector>

#include "cad/drawing/entity.h"
#include "cad/geometry/plane.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Shop;
struct Units;

/// A closed shape inside a range's outline that its bars stop at.
struct RangeOpening {
    Handle handle{};
    Shape shape{};
    Box box{}; ///< Its extents, when known: a bar that passes clear of them is not cut by it.
};

/// The outline that a range covers, and what lies inside it.
struct RangeArea {
    Shape outline{};
    Box box{};
    std::vector<RangeOpening> openings{};
    /// Openings that the bars run straight through.
    std::vector<Handle> ignored{};
    /// The outline is a rectangle, with its sides square to each other.
    bool rectangle = false;
};

/// One piece of bar between the outline and the openings, in drawing units unless it says otherwise.
struct RangePiece {
    Segment ends{}; ///< After the clearances.
    double length = 0;
    double stock = 0;
    double lap = 0;
    int fullBars = 0;
    double shortLength = 0; ///< With a quarter inch kept where the line asks for that precision.
    int size = 0;
    double diameter = 0;
    bool repeat = false; ///< Another piece draws this bar; it still counts in the lines.
    double endBar = 0;   ///< A stock bar that carries the start hook, less that hook.
    double startHook = 0;
    double endHook = 0;
    double spacing = 0;
    bool firstOfLine = false;
    bool firstOfSecondDirection = false;
    bool secondDirection = false;
    int pieceNumber = 0;
    int position = 0; ///< From 1 along the direction.
    int row = 0;      ///< Where its start lies among the bar's crossings, from 1.
    double endBarExtension = 0;
    double shortBarExtension = 0;
    double hookAdjustment = 0;
    int hookKind = 0; ///< 0 = 90, 1 = 180, 2 = 135 degrees.
    bool snapped = false;
    bool mixedHooks = false;
    int otherHookKind = 0;
    int barsRepresented = 0;
    double lastBarAt = 0; ///< The coordinate across the run of the last bar that this piece stands for.
};

/// The bars of one direction: 2 lays vertical bars, 1 horizontal ones.
struct RangeDirection {
    int direction = 2;
    std::string spacingText{};
    std::string lapText{};
    bool lapNeeded = false;
    double lapAllowance = 0;
    std::vector<RangePiece> pieces{};
};

struct RangeRunCounts {
    int verticalRuns = 0;
    int verticalPieces = 0;
    int horizontalRuns = 0;
    int horizontalPieces = 0;
};

struct RangeLayout {
    std::string label{};                      ///< "Structure below: " and the bar texts.
    std::vector<RangeDirection> directions{}; ///< Vertical bars first.
    RangeRunCounts counts{};
    bool endSpliceGrouped = false;
    /// The bar line of each position as it was laid, before the outline cut it.
    std::vector<Segment> positions{};
};

/// Lays the bars of a RANG function line over its outline: positions, crossings, cuts at openings, pieces, short-bar
/// snapping, end-splice grouping and grouping of repeated pieces.
RangeLayout layOutRange(const BarlineRecord& line, const RangeArea& area, Units units, const Shop& shop);

/// What the detailer is told after the range is laid; empty when the shop does not want it.
std::string rangeRunSummary(const RangeRunCounts& counts, const Shop& shop);

} // namespace torvik
