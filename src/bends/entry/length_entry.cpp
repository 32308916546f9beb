/*
 * Turns the short forms typed into a length field, such as S90, 12D or a lap code, into lengths,
 * and runs the dialog for whole formulas. The plain field path is evaluateLengthEntry, which tries
 * specialLength and hands back text; the dialog goes to popupMacroCompute, which comes back to
 * specialLength for hooks and diameters. EntryBar carries what these lengths depend on, so it is
 * built from the line before either path starts.
 */
#include "bends/entry/length_entry.h"

#include <cmath>

#include "bends/catalogue/standard_hooks.h"
#include "bends/entry/feature_notices.h"
#include "bends/entry/macro_formula.h"
#include "bends/letters/bend_class.h"
#include "core/doors/prompter.h"
#include "core/lengths/laps.h"
#include "core/lengths/length_text.h"
#include "core/materials/coatings.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

namespace torvik {
namespace {

/// In an imperial job up to the next whole inch.
Length diametersLength(double diameters, int size, Units units) {
    // The product is in the job's own unit, quarters of an inch when imperial. 97 quarters are
    // 24.25 inches and become 25 inches, or 100 quarters; an excess of up to 0.001 inch counts as
    // floating-point noise and adds no inch.
    const double length = diameters * barDiameter(size, units);
    if (units.metric()) return roundHalfEven(length);
    const double inches = length / quartersPerInch;
    const double whole = std::floor(inches);
    return roundHalfEven((inches - whole > 0.001 ? whole + 1 : whole) * quartersPerInch);
}

// Only the 90-degree hook depends on whether the bar is a tie. An angle other than these three has
// no standard hook and gives nothing.
std::optional<Length> hookOfAngle(int degrees, const EntryBar& bar, Units units, const Shop& shop) {
    switch (degrees) {
    case 90: return standardHookDim(Dim::A, bar.tie ? "S4" : "2", bar.size, false, units, shop);
    case 135: return standardHookDim(Dim::A, "S1", bar.size, true, units, shop);
    case 180: return standardHookDim(Dim::A, "1", bar.size, false, units, shop);
    default: return std::nullopt;
    }
}

std::string formulaPrompt(Units units, const Shop& shop) {
    std::string text = "Enter Length Formula\n\n";
    text += units.imperial() ? "IMPERIAL: ALL lengths must be entered as IMPERIAL\n\n"
                             : "METRIC: ALL lengths must be entered as METRIC\n\n";
    text += "For any Formula other than the sum of lengths,\nyou must enclose each length in Square Brackets [ ]\n\n";
    if (units.imperial()) {
        text += shop.settings.decimalFeet ? "Setup Preference on line 158 is Y, so 2.5 means 2-6\n\n"
                                          : "Setup Preference on line 158 is N, so 2.5 means 2-5\n\n";
    }
    text += "examples follow:\n\n";
    text += units.imperial() ? "NO square brackets needed: 23-6+2-4+1-1\n\n"
                               "NEED brackets: [23-6]+[2-4]-[1-1]\n\n"
                               "NEED brackets: S90+1.33X[23-6]+48D\n\n"
                               "NEED brackets: S90+SQRT([5-0]X[5-0]-[4-0]X[4-0])\n\n"
                             : "NO square brackets needed: 5.6+50+150\n\n"
                               "NEED brackets: [5.6]+[50]-[150]\n\n"
                               "NEED brackets: S90+1.33X[5600]+50D\n\n";
    text += std::string(40, '_') + "\n\nEnter Formula Below:\n";
    return text + (units.imperial() ? "example: 23-6+2-4\n" : "example: 5.6+50+150\n");
}

} // namespace

// The letters are compared as they stand, so the dialog passes upper-cased text.
bool needsBarSize(std::string_view formula) {
    return contains(formula, "S90") || contains(formula, "S135") || contains(formula, "S180") || contains(formula, 'D');
}

// The tie flag stays false for a blank type and in estimating, so S90 then means the ordinary
// hook.
EntryBar entryBarOf(const BarlineRecord& line, const ReleaseRecord& release, Units units) {
    return {
        .size = barSizeNumber(line.szGr),
        .coated = isEpoxyCode(line.ep) || isEpoxyCode(release.matCode),
        .tie = !line.typ.blank() && !units.estimating() && (isSortSType(line.typ) || isTOrBType(line.typ)),
    };
}

std::optional<Length> specialLength(std::string_view text, const EntryBar& bar, bool allowLaps, Units units,
                                    const Shop& shop) {
    const std::string entry = trimUpper(text);
    if (bar.size <= 0 || entry.empty()) return std::nullopt;
    // Laps come first, so an entry that is a valid lap code is never read as a hook or diameters.
    if (allowLaps && lapCodeIsValid(entry)) return lapLength(entry, bar.size, bar.coated, units);

    // Drops the closing letter: 12D gives 12 and -6I gives -6. The entry is known not to be empty
    // here, so size() - 1 cannot wrap.
    const double number = leadingNumber(std::string_view(entry).substr(0, entry.size() - 1));
    // Inches need the minus sign: -6I is 6 inches, 24 quarters, while 6I falls through. The
    // product is formed in 64 bits before it is narrowed.
    if (entry.ends_with('I') && units.imperial() && number < 0) {
        return narrowToInt32(std::int64_t{roundHalfEven(-number)} * quartersPerInch);
    }
    if (entry.ends_with('D') && number != 0) return diametersLength(number, bar.size, units);
    if (entry.starts_with('S') || entry.starts_with('/')) {
        return hookOfAngle(roundHalfEven(leadingNumber(entry.substr(1))), bar, units, shop);
    }
    return std::nullopt;
}

std::string evaluateLengthEntry(std::string_view text, const EntryBar& bar, bool allowLaps, Units units,
                                const Shop& shop, Prompter& prompter) {
    // The notice does not end the call; the text is still evaluated afterwards.
    if (allowLaps && bar.size > 0 && asksForLapCodes(text)) lapSpliceCodesNotice(prompter);
    const std::optional<Length> length = specialLength(text, bar, allowLaps, units, shop);
    return length ? lenText(*length, units, shop) : std::string(text);
}

std::optional<Length> lengthFormulaDialog(const EntryBar& bar, Units units, const Shop& shop, Prompter& prompter) {
    const std::string sizeUnknown = "Length Formula Entry - bar size unknown, can not compute";
    const InputRequest request{"Length Formula Entry", formulaPrompt(units, shop), "", Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        const std::string entry = trimUpper(prompter.inputOrEmpty(asked));
        if (entry.empty()) {
            prompter.play(Sound::Beep);
            return std::nullopt;
        }
        // Each round starts again from the untouched request, so the messages of earlier attempts
        // do not pile up, while the last entry is offered for correction.
        asked = request;
        asked.proposal = entry;
        // Checked before computing, so that the user hears of the missing size rather than of a
        // formula without a length.
        if (bar.size <= 0 && needsBarSize(entry)) {
            prompter.playErrorSound();
            prompter.tell({sizeUnknown, sizeUnknown + ": \n\n" + entry, Icon::Error});
        } else if (const Length length = popupMacroCompute(entry, bar, units, shop); length > 0) {
            return length;
        } else {
            prompter.playErrorSound();
            asked = askedAgain(asked, entry + " comes to no length: a formula, please, whose length is more than 0.");
        }
    }
}

} // namespace torvik
