#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/records/barline_record.h"

namespace torvik {

class Prompter;
struct ReleaseRecord;
struct Shop;

/// The bar for which a length is typed: hooks, diameters and laps depend on it.
struct EntryBar {
    int size = 0; ///< In the job's size mode; 0 when the line has none.
    bool coated = false;
    bool tie = false; ///< Ties and stirrups have a shorter 90-degree hook.
};

/// Whether a formula holds diameters or standard hooks, which only a bar of some size has.
bool needsBarSize(std::string_view formula);

/// The bar of a line, coated when the line or its release is.
EntryBar entryBarOf(const BarlineRecord& line, const ReleaseRecord& release, Units units);

/// The length behind a standard hook (S90, /135), a number of diameters (12D) or inches (-6I), and with
/// `allowLaps` a lap code. Nothing for any other entry, and for a bar without a size.
std::optional<Length> specialLength(std::string_view text, const EntryBar& bar, bool allowLaps, Units units,
                                    const Shop& shop);

/// The text that replaces a special entry; any other entry comes back as it was typed.
/// Where laps are allowed, "LAP?" shows how lap codes are written.
std::string evaluateLengthEntry(std::string_view text, const EntryBar& bar, bool allowLaps, Units units,
                                const Shop& shop, Prompter& prompter);

/// Asks for a length formula until one gives a length. Nothing when the user gives up.
std::optional<Length> lengthFormulaDialog(const EntryBar& bar, Units units, const Shop& shop, Prompter& prompter);

} // namespace torvik
