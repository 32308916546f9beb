#include "cad/bentbar/bar_points.h"

#include "bends/catalogue/standard_hooks.h"
#include "bends/lengths/arc.h"
#include "cad/geometry/segments.h"
#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/sizes/bar_size.h"

#include <array>
#include <cmath>

namespace torvik {
namespace {

constexpr double inchesPerMillimetre = 0.03937;
constexpr int smallestBendDiameter = 25;
constexpr int largestBendDiameter = 900;
/// A shortened hook leg that would vanish is drawn this long instead.
constexpr int vanishedHookLeg = 50;

double inDrawingUnits(double millimetres, bool imperial) {
    return imperial ? millimetres * inchesPerMillimetre : millimetres;
}

int toMillimetres(Length length, Units units) {
    return units.imperial() ? roundHalfEven(length * 25.4 / 4) : length;
}

bool beginsWith(const BendPath& path, char letter) {
    return !path.legs.empty() && path.legs.front().letter == letter;
}

bool isFirstHook(const BendPath& path, std::size_t at) {
    return at == 0 && (path.legs.size() >= 3 || beginsWith(path, 'A'));
}

bool isHook(const PathLeg& leg) {
    return leg.angle == 180 && leg.form == LegForm::Straight;
}

int shortenedByQuarterTurn(int length, int bendDiameter) {
    const int left = roundHalfEven(length - bendDiameter * 0.5 * tradePi / 2);
    return left < 1 ? vanishedHookLeg : left;
}

/// The angle codes of the legs as the drawing's text has them, from leg 1.
double angleOfLeg(const BendPath& path, std::size_t leg) {
    if (leg >= path.legs.size()) return 0;
    const PathLeg& at = path.legs[leg];
    if (at.form == LegForm::Bowed) return 500 + at.angle;
    if (at.form == LegForm::HalfCircle) return 990;
    return at.angle;
}

/// A start angle that is the same for every start of the path, or one for paths that begin with A, one for those that
/// begin with B, and one for the rest.
struct StartAngle {
    std::string_view codes;
    double beginsWithA;
    double otherwise;
    std::optional<double> beginsWithB{};
};

// clang-format off
const auto fixedStartAngles = std::to_array<StartAngle>({
    {"T7G T92 T89", -135, -135},
    {"S9U S4E T5B S9N S5C 74E S26", -180, -180},
    {"S34 74C T66 T67 T45", -90, -90},
    {"T9B T56 T57", -45, -45},
    {"9 19 33 36 T60", 0, 0},
    {"T7E T3P T43", 45, 45},
    {"S33 RLY B14 B17 9B 10 S4D S5A S7A S7B 6A 6F 48 T21 T99 SP", 90, 90},
    {"S9L T90 T27 T54", 135, 135},
    {"T50 S9P T91 T3M T3N T7F 7D S16 T5 T5A 5A T20 13C", 180, 180},
    {"T93", 225, 225},
    {"2 S10 S11 13B", 270, 270},
    {"T1A", 315, 315},
    {"S28", 45, 180},
    {"S29 T19", 0, 180},
    {"T51 T63 23A 3F B6 48B", -90, 0},
    {"T40 B10 B13 B16", -45, 0},
    {"B7 T1 T28 B1 B3 B4 B11", 45, 0},
    {"4 6 6D 6E 23 27 S4A 3C 3D 3E B18 T2 B5A B15 B2A T23 T24 48A 12C S9G", 90, 0},
    {"B5 T35 T55 B12 B19 T4 B2 S9B", 135, 0},
    {"1 1A 1B 3 5 18 22 22A 24 3A 3B 15 S4B S4C S27 T41 T64 T7D T7A T34 T36 S9D T6 T7 T8 20A S9E S9H", 180, 0},
    {"B8 B9 T9 T9A T17 12B", 225, 0},
    {"8 24A T37 4B 72B 72C 45A T38 T39", 270, 0},
    {"T59 T33", 315, 0},
    {"11 21 S7 S8 S9 T10", 90, 270},
    {"12 12A 47 T18", 270, 90},
    {"14", 270, 335},
    {"16 35 35A 35B T11", 180, 90},
    {"S4 S12", 0, 270},
    {"S5 S6", 180, 270},
    {"S1", 45, 270},
    {"S2 S2A S3", 135, 270},
    {"S9F", 0, 270},
    {"17 20", 0, 0, 270},
    {"42 43", 270, 270, 180},
    {"45 46 71", 270, 270, 0},
    {"72 72A", 90, 90, 0},
});
// clang-format on

/// The types whose start follows from the angles of their first legs.
std::optional<double> startFromAngles(const BendPath& path, const BendCode& type) {
    const double a1 = angleOfLeg(path, 0), a2 = angleOfLeg(path, 1), a3 = angleOfLeg(path, 2), a4 = angleOfLeg(path, 3);
    const bool a = beginsWith(path, 'A');
    const std::size_t legs = path.legs.size();
    if (type.is("S9S")) return 2 * (180 - a1);
    if (type.is("T3L")) return 180 - a1;
    if (type.is("48C")) return -a1;
    if (type.is("S24 S25")) return a2 - a1;
    if (type.is("S30 S22")) return 180 - a2;
    if (type.is("13 13A")) return 360 - a2;
    if (type.is("9G")) return a3 / 2;
    if (type.is("9H")) return a ? -90 - a3 / 2 : a3 / 2;
    if (type.is("9C 9D")) return a ? -a3 / 2 : a3 / 2;
    if (type.is("T47")) return a4 - a3 + 180;
    if (type.is("T58")) return a4 - a3;
    if (type.is("S21")) return legs > 3 ? 45 - a3 / 2 : 0;
    if (type.is("T3H")) return legs > 3 ? 90 - a4 / 2 : 0;
    if (type.is("T29")) return legs > 2 ? a3 : 0;
    if (type.is("46B 46C S2B S2C")) return a ? a1 - 90 : 0;
    if (type.is("4A")) return a ? a1 : 0;
    if (type.is("4C")) return a ? -a1 : 0;
    if (type.is("S31")) return a ? a1 + 90 : 0;
    if (type.is("S3B")) return a ? 270 - a1 : 0;
    if (type.is("S9C")) return a ? 180 - a1 : 0;
    if (type.is("H14")) return a ? 180 - a2 : 0;
    if (type.is("5B")) return a ? 180 - a3 : 0;
    if (type.is("H12 H16 H13")) return a ? 90 - a3 : 0;
    if (type.is("7 7A 7B")) return a ? 180 - a3 : -a1;
    if (type.is("7C")) return a ? 225 - a2 : -a1;
    if (type.is("T13")) return a ? 360 - (a1 + a2) : 0;
    if (type.is("T12")) return a ? 360 - (a1 + a2) : 360 - a1;
    if (type.is("T22")) return a ? 180 - a1 + a2 : 0;
    if (type.is("S9J")) return a ? 0 : 90 - a1;
    return std::nullopt;
}

double turnSign(const PathLeg& leg) {
    return leg.turn == Turn::Clockwise ? -1 : 1;
}

} // namespace

BendDiameter bendDiameterOf(const BarlineRecord& line, Units units, const Shop& shop) {
    const BendCode type = BendCode(line.typ).upper();
    BendDiameter result;
    const int standard =
        toMillimetres(standardHookDim(Dim::J, type, barSizeNumber(line.szGr), false, units, shop), units);
    result.millimetres = standard < smallestBendDiameter ? 100 : standard;
    const Length own = jBendDiameter(line);
    if (own > 0) {
        const int millimetres = toMillimetres(own, units);
        if (millimetres >= smallestBendDiameter && millimetres <= largestBendDiameter) {
            result.millimetres = millimetres;
        } else {
            result.refused = true;
        }
    }
    return result;
}

void bendsAsChords(BendPath& path, const BarBending& bar) {
    // A bar as thick as its bends are wide has no arc to take a chord of: its bends stay sharp.
    if (roundHalfEven(bar.bendDiameter - bar.barDiameter) <= 0) return;
    for (std::size_t at = 0; at < path.legs.size(); ++at) {
        PathLeg& leg = path.legs[at];
        if (leg.form != LegForm::Straight || leg.angle < 1 || leg.angle > 179) continue;
        const int theta = leg.angle;
        const double radius = roundHalfEven(bar.bendDiameter - bar.barDiameter) / 2.0;
        const double arcLength = radius * 6.28318 * theta / 360;
        const int chord = floorToInt(arcChordAndRise(arcLength, radius).chord);
        const int setback = theta == 135 ? roundHalfEven(2.5 * bar.barDiameter)
                                         : floorToInt(chord * 0.5 / std::cos(detailingRadians(theta / 2.0)));
        const int half = theta / 2;
        leg.length -= setback;
        leg.angle = half;
        const PathLeg bow{chordLetter, chord, theta - half, leg.turn, LegForm::Bowed};
        path.legs.insert(path.legs.begin() + static_cast<std::ptrdiff_t>(at) + 1, bow);
        ++at;
        if (at + 1 < path.legs.size()) path.legs[at + 1].length -= setback;
    }
}

void hooksAsHalfCircles(BendPath& path, const BarBending& bar) {
    std::vector<PathLeg>& legs = path.legs;
    const int halfDiameter = roundHalfEven(bar.bendDiameter / 2.0);
    for (std::size_t at = 0; at < legs.size(); ++at) {
        if (!isHook(legs[at])) continue;
        if (isFirstHook(path, at)) {
            if (at + 1 < legs.size()) legs[at + 1].length -= halfDiameter;
            continue;
        }
        legs[at].length -= halfDiameter;
        break;
    }

    const auto next = [&](std::size_t at) { return legs.begin() + static_cast<std::ptrdiff_t>(at) + 1; };
    for (std::size_t at = 0; at < legs.size(); ++at) {
        PathLeg& leg = legs[at];
        if (leg.form == LegForm::Arc && leg.angle > 360) {
            PathLeg rest = leg;
            rest.angle = leg.angle - 180;
            rest.length = roundHalfEven(leg.length + bar.barDiameter + 6);
            leg.angle = 180;
            legs.insert(next(at), rest);
            continue;
        }
        if (!isHook(leg)) continue;
        if (isFirstHook(path, at)) {
            const PathLeg end{leg.letter, bar.bendDiameter, 90, leg.turn, LegForm::HalfCircle};
            leg.length = shortenedByQuarterTurn(leg.length, bar.bendDiameter);
            leg.angle = 90;
            legs.insert(next(at), end);
            at = static_cast<std::size_t>(-1);
            continue;
        }
        const std::size_t count = legs.size();
        const bool lastHook = at + 2 == count || (bar.type.is("T3H") && at + 2 >= count);
        if (!lastHook) continue;
        leg.angle = 90;
        const PathLeg end{leg.letter, bar.bendDiameter, 90, leg.turn, LegForm::HalfCircle};
        legs.insert(legs.end() - 1, end);
        legs.back().length = shortenedByQuarterTurn(legs.back().length, bar.bendDiameter);
        break;
    }
}

BendPath preparedPath(BendPath path, const BarBending& bar, BarView view, bool legSteps) {
    if (path.spatial()) return path;
    if (view == BarView::Section || (view == BarView::ThreeD && hasHook180(path))) {
        if (view == BarView::ThreeD || legSteps) bendsAsChords(path, bar);
        hooksAsHalfCircles(path, bar);
    }
    legBarDiameterAdjust(path, bar.type, inDrawingUnits(bar.barDiameter, bar.imperial),
                         bar.imperial ? imperialUnits : hardMetricUnits);
    return path;
}

double startAngle(const BendPath& path, const BendCode& type) {
    if (const auto fromAngles = startFromAngles(path, type)) return *fromAngles;
    const StartAngle* row = findRow(fixedStartAngles, type);
    if (!row) return 0;
    if (beginsWith(path, 'A')) return row->beginsWithA;
    if (row->beginsWithB && beginsWith(path, 'B')) return *row->beginsWithB;
    return row->otherwise;
}

BarPoints walkPath(const BendPath& path, const BendCode& type, double heading, bool imperial, double planOffset) {
    BarPoints drawn;
    drawn.planOffset = planOffset;
    Point at{};
    double direction = detailingRadians(heading);
    drawn.points.push_back(at);
    for (std::size_t leg = 0; leg < path.legs.size(); ++leg) {
        const PathLeg& step = path.legs[leg];
        const double sign = turnSign(step);
        const double length = inDrawingUnits(step.length, imperial);
        double bulge = 0;
        double turn = step.angle;
        Point end{};
        if (step.form == LegForm::Arc) {
            const double sweep = step.angle * tradePi / 180;
            const double chord = step.angle == 180 ? 2 * length : 2 * length * std::sin(sweep / 2);
            const double along = type.is("84") && leg == 3 ? sweep / 2 : direction + sign * sweep / 2;
            end = at + Point{std::cos(along), std::sin(along)} * chord;
            bulge = sign * std::tan(sweep / 4);
        } else {
            end = at + Point{std::cos(direction), std::sin(direction)} * length;
            if (step.form == LegForm::HalfCircle) bulge = sign;
            if (step.form == LegForm::Bowed) bulge = sign * std::tan(detailingRadians(turn) / 4);
        }
        drawn.points.back() = at + Point{planOffset, 0};
        drawn.bulges.push_back(bulge);
        drawn.points.push_back(end);
        direction += sign * detailingRadians(turn);
        at = end;
    }
    drawn.bulges.push_back(0);
    return drawn;
}

BarPoints coordinatePoints(const BendPath& path, bool imperial) {
    BarPoints drawn;
    Point at{};
    drawn.points.push_back(at);
    for (const SpatialStep& step : path.steps) {
        at = at + Point{inDrawingUnits(step.x, imperial), inDrawingUnits(step.y, imperial),
                        inDrawingUnits(step.z, imperial)};
        drawn.points.push_back(at);
    }
    drawn.bulges.assign(drawn.points.size(), 0);
    return drawn;
}

std::optional<BarPoints> spiralSection(const Dimensions& dims, double barDiameter, Units units) {
    const bool imperial = units.imperial();
    const int turns = imperial ? roundHalfEven(dims[Dim::D] / 48.0) : dims[Dim::D];
    const auto measure = [&](Dim dim) { return imperial ? dims[dim] / 4.0 : 1.0 * dims[dim]; };
    const double a = measure(Dim::A), b = measure(Dim::B), c = measure(Dim::C);
    if (!(a > 0) || !(b > 0) || !(c > 0) || turns < 4) return std::nullopt;

    const int count = 2 * turns - 3;
    const double run = a - barDiameter;
    const double step = run / (turns - 3);
    BarPoints drawn;
    for (int j = 1; j <= count; ++j) {
        const bool even = j % 2 == 0;
        const bool end = j <= 2 || j >= count - 1;
        double x = (j / 2.0 - 1) * step;
        if (j <= 2) x = 0;
        if (j >= count - 1) x = run;
        double inset = 0;
        if (!imperial)
            inset = barDiameter;
        else if (!end)
            inset = (step / b) * (step / b) * 1.75 * barDiameter;
        const double y = even ? b - inset : inset;
        drawn.points.push_back({x, y});
    }
    drawn.bulges.assign(drawn.points.size(), 0);
    return drawn;
}

PlanPath planPath(const PlanBar& bar, const BendPath& drawn, BarView view) {
    const double diameterMm = bar.imperial ? bar.barDiameter * 25.4 : bar.barDiameter;
    const bool firstOut = bar.ends.first != EndDirection::None;
    const bool lastOut = bar.ends.second != EndDirection::None;
    PlanPath plan;
    int length = bar.ends.length;
    if (firstOut && !bar.spatial) {
        length -= roundHalfEven(diameterMm / 2);
        plan.planOffset = 0.95 * bar.barDiameter;
    }
    if (lastOut) length -= roundHalfEven(firstOut ? diameterMm / 2 : diameterMm);
    plan.length = length;

    const Dimensions& d = bar.dims;
    const bool plus = view == BarView::PlanPlus;
    const auto leg = [](char letter, int legLength, int angle, int direction) {
        return PathLeg{letter, legLength, angle, direction == 2 ? Turn::Clockwise : Turn::Counterclockwise};
    };
    const auto either = [&](int first, int second) { return plus ? first : second; };
    const BendCode& type = bar.type;
    std::vector<PathLeg>& legs = plan.path.legs;
    if (type.is("2A")) {
        legs = {leg('B', length, either(270, 90), 1), leg('A', d[Dim::A], 0, 0)};
    } else if (type.is("2B")) {
        legs = {leg('B', length, either(90, 270), 1), leg('A', d[Dim::A], 0, 0)};
    } else if (type.is("2D")) {
        legs = {leg('B', length, either(270, 90), 1), leg('C', d[Dim::C], either(90, 270), 1),
                leg('D', d[Dim::D], 0, 0)};
    } else if (type.is("2E")) {
        legs = {leg('B', length, either(90, 270), 1), leg('C', d[Dim::C], either(270, 90), 1),
                leg('D', d[Dim::D], 0, 0)};
    } else if (type.is("26 26B 74A")) {
        legs = {leg('B', d[Dim::B], 270, 1), leg('D', length, 90, 1), leg('F', d[Dim::F], 0, 0)};
    } else if (type.is("26A")) {
        legs = {leg('B', d[Dim::B], 270, 1), leg('D', length, 270, 1), leg('F', d[Dim::F], 0, 0)};
    } else if (type.is("6B")) {
        legs = {leg('B', d[Dim::A], 270, 1), leg('D', length, 270, 1), leg('G', d[Dim::G], 0, 0)};
    } else if (type.is("6C")) {
        legs = {leg('B', d[Dim::A], 90, 1), leg('D', length, 90, 1), leg('G', d[Dim::G], 0, 0)};
    } else if (type.is("25")) {
        const int phi = d[Dim::K] > 0 ? floorToInt(180 / tradePi * std::atan(d[Dim::H] / (d[Dim::K] * 0.5))) + 90 : 0;
        legs = {leg('B', d[Dim::B], phi, 1), leg('C', d[Dim::C], 180 - phi, 1), leg('D', d[Dim::D], 180 - phi, 2),
                leg('E', d[Dim::E], phi, 2), leg('F', d[Dim::F], 0, 0)};
    } else if (bar.spatial) {
        // A bar in space with no plan of its own shows its first step.
        if (!drawn.steps.empty()) {
            const SpatialStep& first = drawn.steps.front();
            legs = {leg(first.letter, roundHalfEven(std::hypot(first.x, first.y)), 0, 0)};
        }
    } else {
        legs = {leg('A', length, 0, 0)};
    }
    return plan;
}

std::vector<HookMarker> planHookMarkers(const PlanBar& bar, const PlanPath& plan, BarView view) {
    const bool plus = view == BarView::PlanPlus;
    const auto crossFor = [&](EndDirection direction, bool firstOfSpatial) {
        if (firstOfSpatial) return plus;
        return (direction == EndDirection::Up) == plus;
    };
    const double d = bar.barDiameter;
    std::vector<HookMarker> markers;
    if (bar.ends.first != EndDirection::None) {
        const double shift = bar.spatial ? -d : 0;
        markers.push_back({{shift + d / 2, 0}, crossFor(bar.ends.first, bar.spatial)});
    }
    if (bar.ends.second != EndDirection::None) {
        const double shift = bar.spatial ? d : 0;
        markers.push_back(
            {{shift + inDrawingUnits(plan.length, bar.imperial) + 0.45 * d, 0}, crossFor(bar.ends.second, false)});
    }
    return markers;
}

} // namespace torvik
