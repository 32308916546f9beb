#pragma once

#include <string>

#include "core/records/barline_record.h"

namespace torvik {

class BarList;
class Prompter;
struct ReleaseRecord;
struct Shop;

/// What the detailer has answered about marks "for the duration of this session". One lives as long as the program.
struct MarkHabits {
    bool identicalMarkCheckOff = false;
    bool emptyMarkMatchUnasked = false;
    bool emptyMarkFillingOff = false;
    bool nextMarkUnasked = false;
    bool nextMarkUnaskedOffered = false;
    bool nextMarkOff = false;
    std::string nextMarkLastAnswer;

    /// Whether a marked line is still compared with the others.
    bool identicalMarkCheck(const Shop& shop) const;
};

/// After an edit: offers the mark of another line that is the same bar, and failing that the next free mark for a bent
/// bar that has none. True when the line was changed.
bool nextMarkAssign(BarList& list, LineNo line, MarkHabits& habits, const ReleaseRecord& release, Units units,
                    const Shop& shop, Prompter& prompter);

} // namespace torvik
