#pragma once

#include "core/lengths/units.h"
#include "core/records/barline_record.h"

namespace torvik {

class Prompter;
struct Settings;
struct Shop;

/// The warnings that the detailer has turned off. They last until the program ends and are never saved.
struct CheckSwitches {
    /// Takes over the two switches that have a preference line, when that line has changed since the last call.
    void follow(const Settings& settings);

    bool noZeroQtyCheck = false;
    bool noZeroTagLenCheck = false;
    bool noShortHookCheck = false;
    bool noSpiralTurnsCheck = false;
    bool spiralQuestionAsked = false;
    bool noJHookCheck = false;

private:
    bool zeroTagLenPreference_ = false;
    bool shortHookPreference_ = false;
};

/// Tells the detailer what is wrong with a line; most faults end the check. True when the line was changed, which
/// happens only on the detailer's word: a longer hook, or an O worked out from the count of legs.
/// Lengths typed by hand are always held against the computed ones, the others only with `recheckLengths`.
bool checkBarLine(BarlineRecord& line, LineNo lineNumber, bool recheckLengths, Units units, const Shop& shop,
                  CheckSwitches& switches, Prompter& prompter);

} // namespace torvik
