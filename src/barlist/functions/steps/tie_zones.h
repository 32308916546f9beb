#pragma once

#include <span>
#include <vector>

#include "barlist/functions/steps/ties.h"

namespace torvik {

/// A stretch of a beam, column, pier or stiffener with ties at one spacing. 0 is an answer left blank.
struct TieZone {
    int quantity = 0;
    Length spacing = 0;
    Length distance = 0;

    bool blank() const { return quantity == 0 && spacing == 0 && distance == 0; }
};

/// The ties of each of the zones, which follow each other along `length`. A typed quantity stands; otherwise a zone
/// has a tie for each spacing in its distance, and one more where it starts at an end. A zone with nothing but a
/// spacing fills what the others leave; of several such, the one with the widest spacing does.
std::vector<int> tieZoneCounts(Length length, std::span<const TieZone> zones);

/// Ties of the function line's present size, with the standard hooks of their bend type.
/// Refuses ties that have no room.
void standardTieStep(Generation& work, TieSpec tie);

/// "STIRRUPS" or "TIES".
std::string tieWord(std::string_view type);

/// " @" and the spacing; nothing for none.
std::string tieSpacingText(const Generation& work, Length spacing);

/// The ties of one zone, described as "GB5 TIES @6"".
void tieZoneStep(Generation& work, TieSpec tie, std::string_view label, Length spacing);

/// The bend type that a beam's or stiffener's answers choose: S1 to S9, else the T type of that number, else T2.
std::string tieBendTypeText(int tieNumber, int stirrupNumber);

/// The caps that close open stirrups, by the answer to "1-5: T5 T9 2 1 T17". None for any other answer.
void tieCapStep(Generation& work, TieSpec caps, int choice);

} // namespace torvik
