#pragma once

#include "core/settings/cad_settings.h"
#include "core/settings/preferences.h"
#include "core/settings/settings.h"

#include <cstdint>
#include <limits>
#include <span>

// One row for each line that Torvik reads. The settings, the prompts of a new installation and
// docs/preferences.md all come from these rows.
namespace torvik {

class PreferenceFile;

/// How a line's value becomes a setting.
enum class Reading : std::uint8_t {
    YesSwitch,        ///< On for "Y" alone; "YES" is off.
    NoSwitch,         ///< Off for "N" alone; "NO" is on.
    OnlyNo,           ///< On for "N" alone: the setting says that a check is off.
    FirstColumnYes,   ///< As YesSwitch, looking only at column 41.
    FirstColumnNo,    ///< As NoSwitch, looking only at column 41.
    FirstColumn,      ///< The character in column 41, as typed.
    FirstColumnDigit, ///< The digit in column 41.
    FirstLetter,      ///< The value's first character, as a capital.
    CharacterCode,
    Whole16,
    Whole32,
    WholeRoundedDown, ///< A value that is not wholly a number changes nothing.
    Real,
    Colour,
    Text,
    Capitals,
    Special, ///< Read by a rule of its own.
};

/// The numbers that a line may hold. Any other gives what a blank line gives.
struct ValidNumbers {
    static constexpr double unbounded = std::numeric_limits<double>::infinity();

    double low = -unbounded;
    double high = unbounded;
    double excluded = unbounded;

    constexpr bool hold(double number) const { return number >= low && number <= high && number != excluded; }
};

inline constexpr ValidNumbers nonZero{.excluded = 0};
constexpr ValidNumbers atLeast(double low) {
    return {low};
}
constexpr ValidNumbers between(double low, double high) {
    return {low, high};
}
constexpr ValidNumbers above(double low, double high = ValidNumbers::unbounded) {
    return {low, high, low};
}

template <class S>
struct PreferenceRow {
    int line = 0;
    /// A list takes one line for each of its entries, from `line` on.
    std::variant<std::monostate, bool S::*, char S::*, int S::*, double S::*, std::string S::*,
                 std::vector<std::string> S::*>
        setting;
    Reading reading = Reading::Special;
    /// In a list's prompt, "#" stands for the entry's number.
    std::string_view prompt;
    ValidNumbers valid = {};
    /// Where there is one, it is written on a line that holds nothing usable.
    std::string_view correction = {};
};

std::span<const PreferenceRow<Settings>> suitePreferenceTable();
std::span<const PreferenceRow<CadSettings>> cadPreferenceTable();

/// The number of the line that holds a setting. Throws for a setting that no line holds.
int preferenceLine(SettingName<Settings> setting);
int preferenceLine(SettingName<CadSettings> setting);

/// Sets every setting that is not `Special`. A number too large for its setting changes nothing.
/// True when a line was corrected.
bool applyTable(Settings& settings, PreferenceFile& lines);
bool applyTable(CadSettings& cad, PreferenceFile& lines);

/// A value that is wholly a number, rounded down; `otherwise` for any other.
int wholeRoundedDown(std::string_view value, int otherwise);

/// 0xBBGGRR from "red,green,blue" or from a colour's name; 0 for an unknown name.
int preferenceColour(std::string_view value);

} // namespace torvik
