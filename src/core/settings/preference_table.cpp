/*
 * Turns preference lines into settings, guided by table rows that tie a line number to a member
 * pointer, a way of reading, a valid range and a correction. For each row, applyRows() visits the
 * member pointer with RowReader, whose member type selects the matching read() overload. The same
 * rows are searched backwards by preferenceLine(), from member to line number. Corrections are
 * made in the PreferenceFile in memory, and the returned bool tells the caller that there were
 * some.
 */
#include "core/settings/preference_table.h"

#include "core/error.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/settings/preference_file.h"
#include "core/text/colors.h"
#include "core/text/pieces.h"
#include "core/text/text.h"

#include <algorithm>
#include <optional>
#include <type_traits>

namespace torvik {
namespace {

char firstCharacter(std::string_view text) {
    // A blank in the first column counts as no character, even when a letter follows it.
    return text.empty() || text.front() == ' ' ? '\0' : text.front();
}

// Each read() gives the new value of a setting that now holds `current`, or nothing when the line
// holds nothing usable. `typed` is the line from column 41.

std::optional<bool> read(std::string_view typed, Reading reading, bool /*current*/) {
    // A switch gets a value from whatever the line holds, so the row's correction is never used
    // for one. Anything but the letter looked for gives the opposite state.
    switch (reading) {
    case Reading::NoSwitch: return !sameText(typed, "N");
    case Reading::OnlyNo: return sameText(typed, "N");
    case Reading::FirstColumnYes: return sameText(safeLeft(typed, 1), "Y");
    case Reading::FirstColumnNo: return !sameText(safeLeft(typed, 1), "N");
    default: return sameText(typed, "Y");
    }
}

std::optional<char> read(std::string_view typed, Reading reading, char current) {
    if (reading == Reading::FirstColumn) return firstCharacter(typed);
    if (reading == Reading::FirstLetter) return firstCharacter(trimUpper(typed));
    const int code = roundHalfEven(leadingNumber(trimmedView(typed)));
    // A code outside 0 to 255 keeps the character that the setting already has.
    return code >= 0 && code <= 255 ? static_cast<char>(code) : current;
}

std::optional<int> read(std::string_view typed, Reading reading, int current) {
    const double number = leadingNumber(trimmedView(typed));
    switch (reading) {
    case Reading::FirstColumnDigit: return leadingWholeNumber(safeLeft(typed, 1));
    case Reading::WholeRoundedDown: return wholeRoundedDown(trimmedView(typed), current);
    case Reading::Colour: return preferenceColour(trimmedView(typed));
    // The range is tested on the unrounded number, before the conversion to int. A number that
    // does not fit leaves the current value, which must still pass the row's valid range.
    case Reading::Whole16: return fitsInt16(number) ? roundHalfEven(number) : current;
    default: return fitsInt32(number) ? roundHalfEven(number) : current;
    }
}

std::optional<double> read(std::string_view typed, Reading /*reading*/, double /*current*/) {
    return leadingNumber(trimmedView(typed));
}

std::optional<std::string> read(std::string_view typed, Reading reading, const std::string& /*current*/) {
    // A blank text yields nothing, so the caller puts in the default or, if the row has one,
    // writes the correction.
    if (isBlank(typed)) return std::nullopt;
    return reading == Reading::Capitals ? trimUpper(typed) : trimNulls(typed);
}

/// Applies one row to the member that it names; true when that corrected the line.
template <class S>
struct RowReader {
    const PreferenceRow<S>& row;
    const S& blank;
    S& settings;
    PreferenceFile& lines;

    bool operator()(std::monostate) const { return false; }

    bool operator()(std::vector<std::string> S::*list) const {
        int line = row.line;
        // Each entry takes the next line, so the list's present size decides how many are read. An
        // unusable entry becomes empty, and lists are never corrected.
        for (std::string& entry : settings.*list) entry = read(lines.value(line++), row.reading, entry).value_or("");
        return false;
    }

    template <class T>
    bool operator()(T S::*member) const {
        // The value goes in with its leading blanks, because the first-column readings depend on
        // what stands exactly in column 41.
        std::optional<T> value = read(lines.typedValue(row.line), row.reading, settings.*member);
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>) {
            if (value && !row.valid.hold(*value)) value.reset();
        }
        // A rejected value falls back to the default of a new object, not to what the setting held
        // before.
        settings.*member = value.value_or(blank.*member);
        if (value || row.correction.empty()) return false;
        // The corrected text is written to the line but not read again, so a row's correction
        // should say the same as the member's default.
        lines.setValue(row.line, row.correction);
        return true;
    }
};

template <class S>
bool applyRows(std::span<const PreferenceRow<S>> rows, S& settings, PreferenceFile& lines) {
    const S blank;
    bool corrected = false;
    for (const PreferenceRow<S>& row : rows) {
        // Special rows are passed over here and leave their member as it was.
        if (row.reading == Reading::Special) continue;
        // The visit stands on its own in the condition so that every row is applied, even after
        // one has been corrected.
        if (std::visit(RowReader<S>{row, blank, settings, lines}, row.setting)) corrected = true;
    }
    return corrected;
}

template <class S>
int lineOf(SettingName<S> name, std::span<const PreferenceRow<S>> rows) {
    using Setting = decltype(PreferenceRow<S>::setting);
    // The name's variant is rewrapped in the row's variant type, since the two can be compared
    // only when they are the same type.
    const Setting wanted = std::visit([](auto member) { return Setting(member); }, name);
    const auto row = std::ranges::find(rows, wanted, &PreferenceRow<S>::setting);
    // A member without a row is a programming mistake, so it throws instead of returning a line
    // number that could be written to.
    if (row == rows.end()) throw Error("Preferences", "this setting has no line of its own");
    return row->line;
}

} // namespace

int preferenceLine(SettingName<Settings> setting) {
    return lineOf(setting, suitePreferenceTable());
}

int preferenceLine(SettingName<CadSettings> setting) {
    return lineOf(setting, cadPreferenceTable());
}

bool applyTable(Settings& settings, PreferenceFile& lines) {
    return applyRows(suitePreferenceTable(), settings, lines);
}

bool applyTable(CadSettings& cad, PreferenceFile& lines) {
    return applyRows(cadPreferenceTable(), cad, lines);
}

int wholeRoundedDown(std::string_view value, int otherwise) {
    const double number = leadingNumber(replaceAll(value, ",", ""));
    // Rounds towards minus infinity: "12.9" gives 12 and "-2.5" gives -3. Text that is not
    // numeric, or a number too big for an int, gives the fallback.
    return isNumericText(value) && fitsInt32(number) ? floorToInt(number) : otherwise;
}

int preferenceColour(std::string_view value) {
    // Without its commas a triple such as "255,0,300" is numeric and is read by parts, clamped to
    // 255, 0 and 255. Other text is looked up as a colour name.
    if (!isNumericText(replaceAll(value, ",", ""))) return builtinColorValue(trimUpper(value));
    const auto part = [&](int field) { return std::clamp(leadingWholeNumber(nthCommaField(value, field)), 0, 255); };
    return colorValue(part(1), part(2), part(3));
}

} // namespace torvik
