/*
 * Reads what is typed for a bend dimension, in the grid or in the pop-up, and changes the line to
 * match. The entry is split into a value and an optional closing H or K; the value is settled
 * first and the hold after it, so a refused value leaves the hold alone. The grid then clears the
 * lengths that depended on the old shape and asks for a recompute, while the pop-up's caller gets
 * only the result.
 */
#include "barlist/edit/dimension_entry.h"

#include "barlist/edit/angle_entry.h"
#include "barlist/edit/columns.h"
#include "barlist/edit/drawing_picks.h"
#include "barlist/edit/length_reader.h"
#include "bends/entry/feature_notices.h"
#include "bends/entry/length_entry.h"
#include "bends/lengths/compute_line.h"
#include "bends/lengths/missing_dimension.h"
#include "bends/letters/default_dimensions.h"
#include "core/lengths/laps.h"
#include "core/lengths/length_text.h"
#include "core/lines/dimension_rules.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"

#include <cstdlib>
#include <utility>

namespace torvik {
namespace {

using enum DimensionResult;

/// What follows from the other dimensions, else the other side of a symmetric bar, else the type's standard hook.
void completeDimension(BarlineRecord& line, Dim dim, DimensionPlace place, Units units, const Shop& shop) {
    // In the grid the old value is cleared first and is lost if nothing is found. The pop-up puts
    // it back: a dimension of 200 with no standard value stays 200 there but becomes 0 in the
    // grid.
    const Length old = line.dim[dim];
    if (place == DimensionPlace::Grid) line.dim[dim] = 0;
    if (const auto derived = deriveDimension(line, dim, units, shop)) {
        line.dim[dim] = *derived;
        return;
    }
    if (mirrorSymmetricDim(dim, line)) return;
    if (place == DimensionPlace::Popup && old != 0) line.dim[dim] = 0;
    defaultDimension(dim, line, units, shop);
    if (place == DimensionPlace::Popup && line.dim[dim] == 0) line.dim[dim] = old;
}

DimensionResult enterLengthValue(BarlineRecord& line, Dim dim, const std::string& text, EditContext& context) {
    if (asksForLapCodes(text)) {
        lapSpliceCodesNotice(context.prompter);
        return Refused;
    }
    const EntryBar bar = entryBarOf(line, context.release, context.units());
    // Hooks, laps and diameters are tried before the general length reader, and count as a change
    // even if the length is the same.
    if (const auto length = specialLength(text, bar, true, context.units(), context.shop)) {
        line.dim[dim] = *length;
        return Changed;
    }
    const LengthReading reading = lengthCalculator(text, context);
    if (reading.refused) return Refused;
    // A reading without a length keeps the present one and so comes out as unchanged.
    const Length length = reading.length.value_or(line.dim[dim]);
    return std::exchange(line.dim[dim], length) == length ? Unchanged : Changed;
}

DimensionResult enterValue(BarlineRecord& line, Dim dim, const std::string& text, DimensionPlace place,
                           EditContext& context) {
    if (text == "P") {
        const PickedLength picked = pickTwoPointsDistance(context);
        if (picked.length) {
            line.dim[dim] = *picked.length;
            return Changed;
        }
        const std::string letter(1, letterOf(dim));
        tellMissedLength(picked.miss,
                         line.dim[dim] == 0
                             ? letter + " is still not given"
                             : letter + " stays " + trimNulls(lenText(line.dim[dim], context.units(), context.shop)),
                         context);
        return Unchanged;
    }
    // Where the plus sign is not accepted, it falls through to the length reader like other text.
    if (text == "-" || (text == "+" && place == DimensionPlace::Popup && context.shop.cad.plusInDims)) {
        completeDimension(line, dim, place, context.units(), context.shop);
        return Changed;
    }
    const AngleEntry angle{line, dim, place, context.shop, context.prompter};
    if (text == "=") return enterHalfRightAngle(angle) ? Changed : Refused;
    // The sign is removed before the number is read, so 30< is passed on as 30 degrees.
    if (text.ends_with('<')) return enterAngle(angle, integerFromText(replaceAll(text, "<", ""))) ? Changed : Refused;
    return enterLengthValue(line, dim, text, context);
}

} // namespace

// Two slots share one number, 100 times the first plus the second, and its sign tells H (positive)
// from K (negative). Slots 3 and 7 held by H are 307. A slot must stay below 100, or it would run
// into its neighbour.
void setOrClearHoldDimension(BarlineRecord& line, Dim dim, char letter) {
    const int slot = slotOf(dim);
    const int presentSign = line.holdDims < 0 ? -1 : 1;
    const int askedSign = letter == 'H' ? 1 : letter == 'K' ? -1 : 0;
    // Asking for the other kind lets both old holds go: K for slot 4 on 307 gives -400.
    const int held = askedSign == -presentSign ? 0 : std::abs(line.holdDims);
    int first = held / 100;
    int second = held % 100;
    // Letting slot 3 go from 307 leaves 7. With both places taken, a new slot replaces the second,
    // so H for slot 5 turns 307 into 305.
    if (askedSign == 0) {
        if (first == slot) first = 0;
        if (second == slot) second = 0;
    } else if (first != slot && second != slot) {
        (first != 0 ? second : first) = slot;
    }
    line.holdDims = narrowToInt16(std::int64_t{askedSign != 0 ? askedSign : presentSign} * (100 * first + second));
}

DimensionResult applyDimensionEntry(BarlineRecord& line, Dim dim, std::string_view typed, DimensionPlace place,
                                    EditContext& context) {
    std::string text = trimUpper(typed);
    // The letter is cut off before the value is read, so 250K is the length 250 with a hold.
    const char hold = text.ends_with('H') || text.ends_with('K') ? text.back() : '\0';
    if (hold != '\0') text = trimNulls(text.substr(0, text.size() - 1));

    const DimensionResult result = enterValue(line, dim, text, place, context);
    // A pick that found no length, or a calculator left, keeps the line as it was, with its hold.
    const bool gaveNothing = result == Unchanged && (text == "P" || callsLengthCalculator(text));
    if (result == Refused || gaveNothing) return result;
    const std::int16_t held = line.holdDims;
    setOrClearHoldDimension(line, dim, hold);
    // The same length typed again without a letter releases the hold, and that alone makes the
    // result a change.
    return line.holdDims != held ? Changed : result;
}

EntryEnd enterGridDimension(CellEdit& edit, EditContext& context) {
    // The field must be a dimension column, as the result of dimOf is used without a test.
    const auto result = applyDimensionEntry(edit.line, *dimOf(edit.field), edit.text, DimensionPlace::Grid, context);
    edit.outcome.refused = result == Refused;
    return result == Changed ? finishDimensionEdit(edit, context) : EntryEnd::Drop;
}

EntryEnd finishDimensionEdit(CellEdit& edit, EditContext& context) {
    BarlineRecord& line = edit.line;
    edit.markDataChanged = true;
    if (!context.shop.settings.keepTagLengthOnType) {
        line.tagLen = 0;
        line.tagLenEntered = false;
    }
    line.cutLen = 0;
    line.cutLenEntered = false;
    // The message only warns; the edit stands, and the line is recomputed even with a dimension
    // missing.
    if (missingBendDimCheck(line, context.units(), context.shop)) {
        context.prompter.playErrorSound();
        context.prompter.tell({"Bent Bar Entry - Line # " + std::to_string(edit.number),
                               "There is a MISSING BEND DIMENSION in this bent bar line!", Icon::Error});
    }
    return EntryEnd::Recompute;
}

} // namespace torvik
