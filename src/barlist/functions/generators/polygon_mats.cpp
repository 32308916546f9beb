/*
 * Turns the size inputs of a hexagon or octagon into one measure, the distance from centre to face
 * inside the cover, and derives the sides, corners and bar lengths from it. PolygonMat then
 * appends the mat from the centre line outwards, and appendEdgeBars() adds the bars around the rim
 * if an edge size is given. Inputs that allow no mat are turned away first, because the row
 * arithmetic divides by the spacing.
 */
#include <algorithm>
#include <cmath>

#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/bars.h"
#include "barlist/functions/steps/runs.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_rounding.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

/// The prompts of HEXA and OCTA by number.
struct PolygonInput {
    enum : int {
        Radius = 1,
        Side = 2,
        Clearance = 3,
        Spacing = 4,
        Stock = 5,
        Lap = 6,
        MatLayers = 7,
        EdgeSize = 8,
        EdgeLayers = 9,
        EdgeLap = 10,
        OutToOut = 11,
        Type14 = 12,
        CentreBar = 13,
    };
};

/// The hexagon or octagon inside the cover.
struct Polygon {
    int sides = 0;
    double apothem = 0; ///< From the centre to a face.

    bool hexagon() const { return sides == 6; }
    std::string name() const { return hexagon() ? "Hexagon" : "Octagon"; }
    double turn() const { return 2 * tradePi / sides; } ///< From one face to the next.
    double side() const { return 2 * apothem * std::tan(tradePi / sides); }
    double radius() const { return std::hypot(side() / 2, apothem); }
};

/// "Out-Out" wins over "LenSide", and that over the radius.
Polygon polygonOf(const Generation& work) {
    const int sides = work.code == FunctionCode::Hexa ? 6 : 8;
    const double half = tradePi / sides;
    const double toFace = work.input(PolygonInput::OutToOut) > 0 ? work.input(PolygonInput::OutToOut) / 2.0
                          : work.input(PolygonInput::Side) > 0   ? work.input(PolygonInput::Side) / 2.0 / std::tan(half)
                                                                 : work.input(PolygonInput::Radius) * std::cos(half);
    // The clearance comes off at right angles to the faces: 200 out to out with a clearance of 3
    // leaves 97. The result may be zero or less, which generatePolygonMat() checks.
    return {sides, toFace - work.input(PolygonInput::Clearance)};
}

/// Which input leaves a polygon without a mat: its size, the spacing or the stock.
std::string polygonNotMade(const Generation& work, const Polygon& polygon) {
    if (polygon.apothem <= 0) {
        const int sized = work.input(PolygonInput::OutToOut) > 0 ? PolygonInput::OutToOut
                          : work.input(PolygonInput::Side) > 0   ? PolygonInput::Side
                                                                 : PolygonInput::Radius;
        if (work.input(sized) <= 0)
            return work.inputLabel(PolygonInput::Radius) + ", " + work.inputLabel(PolygonInput::Side) + " and " +
                   work.inputLabel(PolygonInput::OutToOut) + " give the polygon no size.";
        return work.inputLabel(sized) + ", less the clearance, leaves no room for a bar.";
    }
    if (work.input(PolygonInput::Spacing) <= 0) return work.notAboveZero(PolygonInput::Spacing);
    if (work.input(PolygonInput::Stock) <= 0) return work.notAboveZero(PolygonInput::Stock);
    // Reached when the other reasons are ruled out, so this function is meant for inputs that have
    // failed the test in generatePolygonMat().
    return work.inputLabel(PolygonInput::Stock) + " is no longer than " + work.inputLabel(PolygonInput::Lap) + ".";
}

class PolygonMat {
public:
    // A side of 100 and a spacing of 12 without a centre bar put full rows at 6, 18, 30 and 42:
    // floor((50 - 6) / 12) + 1 = 4. If the side is shorter than the spacing, the floor is -1 and
    // there are 0 full rows.
    PolygonMat(Generation& work, const Polygon& polygon)
        : work_(work), polygon_(polygon), spacing_(work.input(PolygonInput::Spacing)),
          layers_(std::max(work.input(PolygonInput::MatLayers), 1)),
          centreBar_(!polygon.hexagon() && work.input(PolygonInput::CentreBar) == 1),
          fullRows_(floorToInt((polygon.side() / 2 - offset(0)) / spacing_) + 1) {}

    void appendHexagon() {
        work_.appendHeading("Vert Face to Face");
        appendRow(0, 2 * polygon_.apothem, 2 * fullRows_);
        work_.appendHeading("Vert Mat");
        const double slope = std::tan(polygon_.turn());
        // Beyond half a side the bars shorten at both ends, down to nothing at the corner: with
        // 100 to the face, a row 78 out measures about 2 * (100 - 20.3 * 1.732) = 130.
        for (int row = fullRows_; offset(row) <= polygon_.radius(); ++row)
            appendRow(offset(row), 2 * (polygon_.apothem - (offset(row) - polygon_.side() / 2) * slope), 2);
        work_.appendHeading("Horz Mat");
        for (int row = 0; offset(row) <= polygon_.apothem; ++row)
            appendRow(offset(row), 2 * (polygon_.radius() - offset(row) / slope), 2);
    }

    /// Both ways are alike, so they are counted together. A last row just beyond the face moves onto it.
    void appendOctagon() {
        // The 4 counts both sides and both ways. A centre bar is row 0 on both sides, so one is
        // taken off for each way: 4 full rows give 16 - 2 = 14.
        appendRow(0, 2 * polygon_.apothem, 4 * fullRows_ - (centreBar_ ? 2 : 0));
        // With 100 to the face and a spacing of 24 the rows fall at 12, 36, 60, 84 and 108; the
        // last is within half a spacing of the face, so it is placed at 100.
        for (int row = fullRows_; offset(row) <= polygon_.apothem + spacing_ / 2.0; ++row) {
            const double at = std::min(offset(row), polygon_.apothem);
            appendRow(at, 2 * (polygon_.apothem - (at - polygon_.side() / 2) / std::tan(polygon_.turn())), 4);
        }
    }

private:
    double offset(int row) const { return (row + (centreBar_ ? 0 : 0.5)) * spacing_; }

    void appendRow(double at, double length, int runsInLayer) {
        const StockRun run{checkedFigure(roundHalfEven64(length)), work_.input(PolygonInput::Stock),
                           work_.input(PolygonInput::Lap)};
        const LappedRuns runs{run, splitRun(work_, run), checkedFigure(runsInLayer * layers_)};
        const bool lapped = runs.hasSplices();
        const bool shortFollows = polygon_.hexagon() || at == 0;
        appendRuns(work_, work_.functionLine, runs, matBarDescription(at, lapped, false),
                   matBarDescription(at, lapped, shortFollows));
    }

    std::string placeText(double at, bool lapsAbove) const {
        const Length rounded = roundLenToInch(roundHalfEven(at), work_.units);
        if (rounded != 0) return lengthText(work_, rounded) + " off of center";
        const std::string spacing = "spa" + shortLengthText(work_, spacing_);
        if (lapsAbove) return spacing;
        if (centreBar_) return spacing + ", plc from CL";
        return spacing + ", 1st bar " + shortLengthText(work_, roundHalfEven(spacing_ / 2.0)) + " from CL";
    }

    /// The bar's place and its lap, shortened until they fit the note.
    std::string matBarDescription(double at, bool lapped, bool follows) const {
        std::string place = placeText(at, lapped && follows);
        const std::string lap =
            lapped ? " Lap " + shortLengthText(work_, work_.input(PolygonInput::Lap)) + (follows ? " w/above" : "")
                   : "";
        const auto fits = [&] { return place.size() + lap.size() <= work_.functionLine.comment.width; };
        // The remedies go from mild to harsh: two abbreviations, and if the note is still too long
        // the lap is left out.
        if (!fits()) place = replaceAll(place, "center", "ctr");
        if (!fits()) place = replaceAll(place, " of ", " ");
        return fits() ? place + lap : place;
    }

    Generation& work_;
    Polygon polygon_;
    Length spacing_;
    std::int64_t layers_;
    bool centreBar_;
    // Worked out through offset(), which reads spacing_ and centreBar_, so it must stay declared
    // after both.
    int fullRows_; ///< On one side of the centre line, that reach from face to face.
};

/// Bars bent around every other side, which meet and lap in the middle of the sides between.
void appendEdgeBars(Generation& work, const Polygon& polygon) {
    const std::int64_t layers = std::max(work.input(PolygonInput::EdgeLayers), 1);
    const Length lap = work.input(PolygonInput::EdgeLap);
    const auto shapeWith = [&](Length leg) {
        // This is the sine of 60 degrees or the cosine of 45, where sine and cosine are equal. A
        // leg of 40 rises about 35 in a hexagon and 28 in an octagon.
        const double rise = leg * (polygon.hexagon() ? std::sin(polygon.turn()) : std::cos(polygon.turn()));
        return EdgeBarShape{roundHalfEven(polygon.side()), leg, roundHalfEven(rise), false, 1.0 * lap};
    };
    // Two legs that meet in the middle of a side each pass it by half a lap, which makes the full
    // lap together.
    EdgeBarShape shape = shapeWith(roundHalfEven(polygon.side() / 2 + lap / 2.0));
    std::int64_t quantity = polygon.sides / 2 * layers;

    // When the bent bar would rise beyond the shop's limit, its legs shrink to a lap length and
    // straight bars as long as a side fill the sides between, lapping the legs.
    if (shape.rise > quartersToLen(work.shop.settings.maxBentWidth, work.units)) {
        work.appendHeading(polygon.name() + " Edge Bars, use Str Bars to Lap Bent");
        derivedLineStep(work, {quantity, shape.side});
        shape = shapeWith(lap);
    } else {
        work.appendHeading(polygon.name() + " Edge Bars");
        shape.type14 = !polygon.hexagon() && work.input(PolygonInput::Type14) == 1;
        // Two of these go in a layer instead of the four bars around every other side.
        if (shape.type14) quantity = 2 * layers;
    }
    edgeBarStep(work, {quantity, checkedFigure(shape.side + 2 * std::int64_t{shape.leg})}, shape);
}

} // namespace

void generatePolygonMat(Generation& work) {
    const Polygon polygon = polygonOf(work);
    const Length spacing = work.input(PolygonInput::Spacing);
    // Has to come before PolygonMat is built, which divides by the spacing. The stock must exceed
    // the lap, or a further bar would add no length to a run; a negative lap counts as zero.
    if (polygon.apothem <= 0 || spacing <= 0 ||
        work.input(PolygonInput::Stock) <= std::max(work.input(PolygonInput::Lap), 0)) {
        work.noBarsBecause(polygonNotMade(work, polygon));
        work.beep = true;
        return;
    }
    checkedRunCount(floorToInt(polygon.radius() / spacing));

    work.appendHeading(polygon.name() + " Mat Bars");
    PolygonMat mat(work, polygon);
    polygon.hexagon() ? mat.appendHexagon() : mat.appendOctagon();
    if (work.input(PolygonInput::EdgeSize) == 0) return;

    // useSize() changes the size on the function line, so that of the mat is kept here and put
    // back after the edge bars.
    const auto matSize = work.functionLine.szGr;
    work.useSize(work.input(PolygonInput::EdgeSize));
    appendEdgeBars(work, polygon);
    work.functionLine.szGr = matSize;
}

} // namespace torvik
