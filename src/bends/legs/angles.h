#pragma once

// The angles that the shape tables are written in, all in whole degrees.

#include "bends/legs/shape_row.h"

namespace torvik {

/// To the nearest whole degree.
int wholeDegrees(double radians);

/// To the whole degree below.
int wholeDegreesDown(double radians);

/// The slope of an inclined leg with the given rise; 0 when they make no triangle.
/// A rise as long as its leg counts as one unit shorter.
int legAngle(int leg, int rise);

/// The angle whose sine is rise / leg: unlike `legAngle`, 90 for a rise as long as the leg or longer.
int riseAngle(int leg, int rise);

/// The sweep of an arc of the given length; 0 without a radius.
int arcSweep(int length, int radius);

template <Dim leg, Dim rise>
int slope(const MeasuredBar& bar) {
    return legAngle(bar[leg], bar[rise]);
}

template <Dim... dims>
bool given(const MeasuredBar& bar) {
    return ((bar[dims] > 0) && ...);
}

template <Dim dim>
bool missing(const MeasuredBar& bar) {
    return bar[dim] == 0;
}

inline bool alternateSet(const MeasuredBar& bar) {
    return bar.alternateBendSet();
}

// Slopes, named for the inclined leg and its rise.
// clang-format off
inline constexpr Angle
    AH = slope<Dim::A, Dim::H>, AK = slope<Dim::A, Dim::K>, AR = slope<Dim::A, Dim::R>,
    BC = slope<Dim::B, Dim::C>, BH = slope<Dim::B, Dim::H>, BJ = slope<Dim::B, Dim::J>, BK = slope<Dim::B, Dim::K>,
    BO = slope<Dim::B, Dim::O>, BR = slope<Dim::B, Dim::R>,
    CH = slope<Dim::C, Dim::H>, CJ = slope<Dim::C, Dim::J>, CK = slope<Dim::C, Dim::K>, CR = slope<Dim::C, Dim::R>,
    DH = slope<Dim::D, Dim::H>, DJ = slope<Dim::D, Dim::J>, DK = slope<Dim::D, Dim::K>, DO = slope<Dim::D, Dim::O>,
    DR = slope<Dim::D, Dim::R>,
    ED = slope<Dim::E, Dim::D>, EH = slope<Dim::E, Dim::H>, EJ = slope<Dim::E, Dim::J>, EK = slope<Dim::E, Dim::K>,
    ER = slope<Dim::E, Dim::R>,
    FH = slope<Dim::F, Dim::H>, FJ = slope<Dim::F, Dim::J>, FK = slope<Dim::F, Dim::K>, FR = slope<Dim::F, Dim::R>,
    GH = slope<Dim::G, Dim::H>, GJ = slope<Dim::G, Dim::J>, GK = slope<Dim::G, Dim::K>, GR = slope<Dim::G, Dim::R>,
    KJ = slope<Dim::K, Dim::J>;
// clang-format on

/// The third side of a right triangle; 0 when `side` is the longer.
double otherSide(double hypotenuse, double side);

/// The length of the leg that slopes across `run` and `rise`, rounded down.
int slopedLength(int run, int rise);

template <Dim run, Dim rise>
int hypotenuse(const MeasuredBar& bar) {
    return slopedLength(bar[run], bar[rise]);
}

/// The slope of that leg.
template <Dim run, Dim rise>
int hypotenuseSlope(const MeasuredBar& bar) {
    return legAngle(hypotenuse<run, rise>(bar), bar[rise]);
}

template <Dim length, Dim radius>
int sweep(const MeasuredBar& bar) {
    return arcSweep(bar[length], bar[radius]);
}

/// The bend between an arc of the given sweep and a leg that stands square to its chord.
int squareToChord(int sweepDegrees);

template <Dim length, Dim radius>
int offChord(const MeasuredBar& bar) {
    return squareToChord(sweep<length, radius>(bar));
}

} // namespace torvik
