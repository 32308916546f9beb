#include "bends/lengths/arc_with_legs.h"

#include "bends/lengths/arc.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

using enum Dim;

/// A type 13 while it is being solved; nothing is rounded until all of it is known.
struct LoopEnd {
    double leg;    // B
    double arc;    // C
    double height; // H
    double run;    // K
    double radius; // R
};

/// The run K of an arc of between a quarter and a half circle.
double runFromArc(const LoopEnd& loop) {
    const double quarter = tradeHalfPi * loop.radius;
    if (loop.arc <= quarter || loop.arc >= 2 * quarter) return 0;
    const double beyond = (loop.arc - quarter) / quarter * 90 * tradePi / 180;
    const double slope = tradeHalfPi - beyond;
    return loop.radius * (1 - std::cos(beyond)) + loop.leg * std::sin(slope) / std::tan(slope);
}

/// The arc that gives the run K, to a quarter of a degree between 91 and 179 degrees.
double arcFromRun(const LoopEnd& loop) {
    double best = 0;
    double leastError = largestSearchError;
    for (int quarterDegrees = 4; quarterDegrees <= 356; ++quarterDegrees) {
        const double beyond = quarterDegrees / 4.0 * tradePi / 180;
        const double error = std::abs((1 - std::cos(beyond)) * loop.radius + loop.leg * std::sin(beyond) - loop.run);
        if (error < leastError) {
            leastError = error;
            best = (tradeHalfPi + beyond) * loop.radius;
        }
    }
    return best;
}

/// The leg and the arc from where the bar ends, the leg being a tangent to the bar's centre line.
bool fitToEndPoint(LoopEnd& loop, double barDiameter) {
    const double centreRadius = loop.radius - barDiameter / 2;
    const double across = std::abs(loop.radius - loop.run);
    const double above = loop.height - loop.radius;
    if (above == 0 || centreRadius == 0) return false;

    if (loop.leg == 0) loop.leg = std::sqrt(across * across + above * above - centreRadius * centreRadius);
    const double fullTurn = loop.run <= loop.radius ? tradePi : 1.5 * tradePi;
    if (loop.arc == 0) {
        loop.arc = centreRadius * (fullTurn - std::atan(loop.leg / centreRadius) - std::atan(across / above));
    }
    return !std::isnan(loop.leg);
}

double heightOf(const LoopEnd& loop) {
    if (loop.radius <= 0 || loop.run <= 0 || loop.leg <= loop.run) return 0;
    const double angle = loop.arc / loop.radius;
    if (angle <= tradeHalfPi || angle >= tradePi) return 0;
    return loop.radius * std::sin(angle - tradeHalfPi) + loop.radius +
           std::sqrt(loop.leg * loop.leg - loop.run * loop.run);
}

/// Keeps the first two given measures of a type 32's arc and clears the others; false when it has fewer.
bool keepTwoArcMeasures(WorkingDims& d) {
    constexpr std::array measures = {C, R, K, J};
    if (std::ranges::count_if(measures, [&](Dim measure) { return d.given(measure); }) < 2) return false;
    int kept = 0;
    for (const Dim measure : measures) {
        if (!d.given(measure) || ++kept > 2) d.set(measure, 0);
    }
    return true;
}

} // namespace

void completeArc(WorkingDims& dims, Dim length, Dim radius, Dim chord, Dim rise) {
    const Arc arc = solveArcInt({dims[length], dims[radius], dims[chord], dims[rise]});
    dims.set(length, arc.length);
    dims.set(radius, arc.radius);
    dims.set(chord, arc.chord);
    dims.set(rise, arc.rise);
}

void deriveType13Dims(WorkingDims& d, double barDiameter) {
    LoopEnd loop{d[B], d[C], d[H], d[K], d[R]};
    if (d.empty(K) && d.given(B, R, C)) loop.run = runFromArc(loop);
    if (d.empty(C) && d.given(B, R, K)) loop.arc = arcFromRun(loop);
    if ((loop.leg == 0 || loop.arc == 0) && d.given(H, R, K) && !fitToEndPoint(loop, barDiameter)) return;
    if (d.empty(H)) loop.height = heightOf(loop);

    d.set(B, loop.leg);
    d.set(C, loop.arc);
    d.set(H, loop.height);
    d.set(K, loop.run);
    if (d.empty(O)) d.set(O, d[D] + d[R]);
}

void deriveType32Dims(WorkingDims& d) {
    const double reach = d[O] - d[B];
    if (d.empty(H, C) && d.given(B) && reach >= 0 && reach < d[R]) {
        d.setRoundedDown(H, d[R] - std::sqrt(d[R] * d[R] - reach * reach));
    }
    if (d.empty(K) && d.given(R, H)) d.setRoundedDown(K, std::sqrt(2 * d[R] * d[H]));
    if (!keepTwoArcMeasures(d)) return;

    completeArc(d, C, R, K, J);
    if (d[R] == d[J]) return;
    const double chordSlope = std::atan((d[K] / 2) / (d[R] - d[J]));
    d.setRoundedDown(H, d[K] * std::sin(chordSlope));
    if (d.given(B)) {
        d.setRoundedDown(O, d[K] * std::cos(chordSlope) + d[B]);
    } else if (d.given(O)) {
        d.setRoundedDown(B, d[O] - d[K] * std::cos(chordSlope));
    }
}

} // namespace torvik
