/*
 * Trims leg sequences to the part of the bar that has length, and writes them as text.
 */
#include "bends/legs/leg.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {

void trimFirstLegs(LegSequence& legs) {
    // If no leg has a length, find_if returns the end and the whole sequence is erased.
    legs.erase(legs.begin(), std::ranges::find_if(legs, [](const Leg& leg) { return leg.length != 0; }));
}

void trimEndLegs(LegSequence& legs) {
    trimFirstLegs(legs);
    while (!legs.empty() && legs.back().length == 0) legs.pop_back();
    // Must follow the trimming: the leg that is now last may still carry its bend towards a
    // dropped one.
    straightenLastLeg(legs);
}

void straightenLastLeg(LegSequence& legs) {
    if (legs.empty() || legs.back().arc) return;
    legs.back().angle = 0;
    // Back to the default, so that equal bars compare equal.
    legs.back().turn = Turn::Counterclockwise;
}

std::string legSequenceText(const LegSequence& legs) {
    std::string text;
    for (const Leg& leg : legs) {
        if (!text.empty()) text += ' ';
        text += fmt::format("{}{}{}", leg.arc ? "*" : "", leg.letter, leg.length);
        if (leg.arc || &leg != &legs.back()) {
            text += fmt::format(" {}{}", leg.turn == Turn::Clockwise ? '-' : '+', leg.angle);
        }
    }
    return text;
}

} // namespace torvik
