/*
 * Cuts and pads macro lines to fixed columns and searches the table by number, ID or last formula.
 * Macro numbers count from 1, and find() turns them into vector positions.
 */
#include "core/tables/macro_table.h"

#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {

MacroEntry::MacroEntry(std::string_view line) : line_(fitWidth(line, width)) {}

// The pieces fill 40 + 40 + 3 = 83 characters; the constructor delegated to pads the line to 100.
MacroEntry::MacroEntry(std::string_view usageNote, std::string_view formula, std::string_view id)
    : MacroEntry(upperCase(fitWidth(usageNote, noteWidth) + fitWidth(formula, formulaWidth) + fitWidth(id, idWidth))) {}

bool MacroEntry::used() const {
    return !isBlank(formula());
}

const MacroEntry* MacroTable::find(int number) const {
    return number >= 1 && number <= countOf(entries) ? &entries[number - 1] : nullptr;
}

int MacroTable::lookupCode3(std::string_view id) const {
    for (int number = 1; number <= countOf(entries); ++number)
        if (sameText(find(number)->id(), id)) return number;
    return 0;
}

int MacroTable::lastUsedMacroLine() const {
    for (int number = countOf(entries); number >= 1; --number)
        if (find(number)->used()) return number;
    return countOf(entries);
}

} // namespace torvik
