#pragma once

#include <string>
#include <vector>

namespace torvik {

/// The sense of a bend, with x to the right and y up.
enum class Turn { Counterclockwise, Clockwise };

/// One leg of a bent bar and the bend at its far end.
struct Leg {
    /// The dimension that gives the length.
    char letter = 'A';
    int length = 0;
    /// How far the bar turns from its heading, in whole degrees: 0 is a straight joint, 180 a hook.
    int angle = 0;
    Turn turn = Turn::Counterclockwise;
    /// A curved leg: `length` is its radius and `angle` its sweep.
    bool arc = false;
    /// The length was worked out from other dimensions, and is not what the detailer entered under `letter`.
    bool derived = false;

    bool operator==(const Leg&) const = default;
};

/// The legs of a bar in bending order. The last one has no bend, unless it is an arc.
using LegSequence = std::vector<Leg>;

/// Drops the legs of no length at the start of the bar, with their bends.
void trimFirstLegs(LegSequence& legs);

/// Drops the legs of no length at both ends, with their bends. Those in between stay: they carry a bend.
void trimEndLegs(LegSequence& legs);

/// Takes the bend off the free end of the bar.
void straightenLastLeg(LegSequence& legs);

/// The legs as a bend chart would list them, "A24 +90 B96 -45 C12": + is counterclockwise, * marks an arc.
std::string legSequenceText(const LegSequence& legs);

} // namespace torvik
