/*
 * Runs one bar line through a fixed series of checks and tells the detailer what it finds.
 * checkBarLine brings the switches up to date, puts the line and its surroundings into a
 * CheckedLine, and calls the functions in steps in turn until one returns End. The steps share
 * that object: they read the line, show messages through it, and record in its switches which
 * warnings are to stay quiet. Some steps report nothing and are there to stop the run for lines to
 * which the rest does not apply.
 */
#include "barlist/check/line_check.h"

#include "barlist/check/crank_checks.h"
#include "barlist/check/hook_checks.h"
#include "barlist/check/shape_checks.h"
#include "bends/catalogue/bend_types.h"
#include "bends/lengths/missing_dimension.h"
#include "bends/lengths/spirals.h"
#include "bends/letters/letters.h"
#include "core/doors/prompter.h"
#include "core/lengths/conversion.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/rounding.h"
#include "core/settings/titles.h"
#include "core/shop.h"

#include <algorithm>
#include <fmt/core.h>

namespace torvik {
namespace {

using enum CheckFlow;

/// Two of the questions name the suite rather than the program.
constexpr std::string_view suiteTitle = "Quenra";

// Lines with a function code, no pieces or a tag length under 1 pass without a look at their size.
// A blank size is caught before the lookup so that it gets a message of its own.
CheckFlow checkSize(CheckedLine& bar) {
    const BarlineRecord& line = bar.line;
    if (lineHasFcnCode(line) || lineTotalPieces(line) == 0 || line.tagLen < 1) return GoOn;
    if (line.szGr.blank()) return bar.fault("Warning: Size is empty!");
    if (isSizeGradeKnown(line.szGr, bar.units, bar.shop)) return GoOn;
    return bar.fault("Warning:  Size not found in Materials file!\n\nSize: " + line.szGr.trimmed());
}

// Standing second in the table, this leaves the size check as the one check that an estimate gets.
CheckFlow endForEstimates(CheckedLine& bar) {
    return bar.units.estimating() ? End : GoOn;
}

CheckFlow checkFootingClearances(CheckedLine& bar) {
    if (functionCodeOf(bar.line) != FunctionCode::Fpad || bar.units.mode != ProgramMode::Detailing) return GoOn;
    const auto& inputs = bar.line.dfInputs;
    // Either input above zero stands for top bars, and then a zero top clearance is a fault.
    // Without them the top may stay zero, but sides and bottom may not.
    const bool hasTopBars = inputs[7] > 0 || inputs[12] > 0;
    const Length top = inputs[20];
    const Length sides = inputs[21];
    const Length bottom = inputs[22];
    if ((hasTopBars && top == 0) || sides == 0 || bottom == 0)
        return bar.fault("Warning: FPAD clearance(s) are zero. Please check clearances!");
    // Exactly 6 inches passes. The top clearance counts here even when there are no top bars.
    if (std::max({top, sides, bottom}) > 6 * bar.inchUnits())
        return bar.fault("Warning: FPAD clearance(s) seem too large. Please check clearances!");
    return GoOn;
}

CheckFlow endUnlessRebar(CheckedLine& bar) {
    return lineIsRebar(bar.line, bar.shop) ? GoOn : End;
}

// A cut length of zero or less counts as not given, so a straight bar that has a tag length alone
// is in order.
CheckFlow checkStraightLengths(CheckedLine& bar) {
    if (bar.bent() || bar.line.cutLen <= 0 || bar.line.cutLen == bar.line.tagLen) return GoOn;
    return bar.fault("Straight bar line with Cutlength not equal to the Taglength!!",
                     fmt::format("Line  {} WARNING!", bar.number));
}

CheckFlow checkDimensionLetters(CheckedLine& bar) {
    if (!bar.knownBendType()) return GoOn;
    CheckFlow flow = GoOn;
    for (const Dim letter : allDims) {
        if (bar[letter] == 0 || bendTypeUsesDim(bar.type, letter, bar.shop)) continue;
        if (letter == Dim::D && bar.type.is("T99")) continue;
        // The loop carries on after a fault, so one run names all the unsuitable letters. The
        // result of the last fault then decides whether the later steps run.
        flow = bar.fault(fmt::format("Warning: Bend dimension letter {} is not appropriate for bend type {}",
                                     letterOf(letter), bar.line.typ.raw()));
    }
    return flow;
}

CheckFlow checkDimensionCount(CheckedLine& bar) {
    if (!bar.bent() || (bar.type.is("FB") && bar.shop.settings.typeFbCheck)) return GoOn;
    const auto count = std::ranges::count_if(allDims, [&](Dim letter) { return bar.given(letter); });
    if (count == 0) return bar.fault("Warning: Bent line has no dimensions!");
    if (count > 1 || !bar.knownBendType()) return GoOn;
    // A single dimension is enough for 555 and for a type that uses one letter. An unknown type
    // has already passed above, since there is no list of letters to hold it against.
    if (bar.type.is("555") || bendTypeLetters(bar.type, bar.shop).size() == 1) return GoOn;
    return bar.fault("Warning: Bent line has only 1 dimension!");
}

// This tells the detailer directly instead of through bar.fault and returns GoOn, so the length
// checks can still follow.
CheckFlow checkMissingDimension(CheckedLine& bar) {
    if (!bar.bent() || !missingBendDimCheck(bar.line, bar.units, bar.shop)) return GoOn;
    bar.prompter.playErrorSound();
    bar.prompter.tell(
        {fmt::format("Bent Bar Entry - Line #  {}     Bend Type={}", bar.line.line, bar.line.typ.trimmed()),
         "There is a MISSING BEND DIMENSION in this bent bar line!", Icon::Error});
    return GoOn;
}

CheckFlow checkStoredLengths(CheckedLine& bar) {
    const BarlineRecord& line = bar.line;
    // One typed length is enough to bring both lengths into the comparison, even without
    // recheckLengths.
    if (!bar.knownBendType() || !(bar.recheckLengths || line.tagLenEntered || line.cutLenEntered)) return GoOn;
    // The entered marks are cleared on a copy, so that typed lengths do not stand in for computed
    // ones. The line itself keeps its lengths and its marks.
    BarlineRecord work = line;
    work.tagLenEntered = false;
    work.cutLenEntered = false;
    work = bar.computed(work);

    const auto differ = [&](double computed, double stored) { return bar.exceeds(computed - stored, 2); };
    const bool tagFault = differ(work.tagLen, line.tagLen);
    // In Detailing mode the cut length is left out, so there the tag length alone can be faulted.
    const bool cutFault = bar.units.mode != ProgramMode::Detailing && differ(work.cutLen, line.cutLen);
    if (tagFault && cutFault)
        return bar.fault("Warning: Tag Length and Cut Length appear to be in error. Please check!");
    if (tagFault) return bar.fault("Warning: Tag Length appears to be in error. Please check!");
    if (cutFault) return bar.fault("Warning: Cut Length appears to be in error. Please check!");
    return GoOn;
}

// A line with a length but no quantity ends the run even when its warning is turned off, so
// cranks, spiral turns and the length limit are not looked at.
CheckFlow checkQuantity(CheckedLine& bar) {
    if (bar.line.qty != 0 || bar.line.tagLen <= 0 || lineHasFcnCode(bar.line)) return GoOn;
    if (!bar.switches.noZeroQtyCheck) {
        bar.warn("Warning: Quantity is empty!");
        bar.switches.noZeroQtyCheck = bar.askToTurnOff("Quantity is Zero", "lines with Zero Quantity", suiteTitle);
    }
    return End;
}

CheckFlow checkTagLengthGiven(CheckedLine& bar) {
    if (bar.line.tagLen >= 1 || lineHasFcnCode(bar.line) || bar.switches.noZeroTagLenCheck) return GoOn;
    bar.warn("Warning: Tag Length is empty!");
    bar.switches.noZeroTagLenCheck = bar.askToTurnOff("Tag Length is Zero", "lines with zero Tag Length", suiteTitle);
    return GoOn;
}

// A round spiral ends the run on both paths, so the limit in checkLongBar is not applied to it.
// The question about turning the warning off is put once for a set of switches; after a no, later
// bad spirals still get the warning but not the question.
CheckFlow checkSpiral(CheckedLine& bar) {
    if (!isRoundSpiralType(bar.type)) return GoOn;
    CheckSwitches& switches = bar.switches;
    if (switches.noSpiralTurnsCheck || !spiralTurnsDiffer(bar.line.dim, bar.units)) return End;
    bar.warn("Warning: Bad Spiral line. Please check dimensions!");
    if (!switches.spiralQuestionAsked)
        switches.noSpiralTurnsCheck = bar.askToTurnOff("Spiral Turns ?", "Spiral Turns ", productTitle);
    switches.spiralQuestionAsked = true;
    return End;
}

/// 0 when the shop takes bars of any length.
double longestBarFeet(const Settings& settings) {
    // A limit in the settings comes first, then the 40 foot rule. With neither, a setting of zero
    // means 60 feet and a negative one means no limit, so -1 gives 0 here.
    if (settings.maxStraightLength > 0) return settings.maxStraightLength;
    if (settings.fortyFootLimit) return 40;
    return settings.maxStraightLength == 0 ? 60 : 0;
}

CheckFlow checkLongBar(CheckedLine& bar) {
    const double feet = longestBarFeet(bar.shop.settings);
    // Both sides are in quarter inches, so metric lengths can be held against a limit in feet. A
    // limit of 60 feet is 60 x 48 = 2880, and a bar of exactly that length passes.
    if (feet == 0 || lenToQuarters(bar.line.tagLen, bar.units) <= feet * quartersPerFoot) return GoOn;
    return bar.fault(fmt::format("Warning: Tag length is over {} feet!", floorToInt(feet)));
}

// The order carries meaning, because End hides all that stands below it. A check placed after
// endUnlessRebar sees rebar alone, and one placed after checkSpiral sees no round spirals.
constexpr CheckFlow (*steps[])(CheckedLine&) = {
    checkSize,
    endForEstimates,
    checkFootingClearances,
    endUnlessRebar,
    checkStraightLengths,
    checkDimensionLetters,
    checkDimensionCount,
    checkShape,
    checkHookLengths,
    checkMissingDimension,
    checkHookHeight,
    checkStoredLengths,
    checkQuantity,
    checkTagLengthGiven,
    checkPartialCrank,
    checkCrankRuns,
    checkSpiral,
    checkLongBar,
};

} // namespace

void CheckSwitches::follow(const Settings& settings) {
    // The private copy holds the preference as last seen, and the switch is overwritten when the
    // two differ. If the preference stays false and the detailer turns the warning off, the switch
    // stays true on later calls. Copying the preference on each call would undo that answer.
    if (zeroTagLenPreference_ != settings.zeroTagLengthCheckOff)
        noZeroTagLenCheck = zeroTagLenPreference_ = settings.zeroTagLengthCheckOff;
    if (shortHookPreference_ != settings.shortHookCheckOff)
        noShortHookCheck = shortHookPreference_ = settings.shortHookCheckOff;
}

bool checkBarLine(BarlineRecord& line, LineNo lineNumber, bool recheckLengths, Units units, const Shop& shop,
                  CheckSwitches& switches, Prompter& prompter) {
    // This must come before the steps, which read the switches that it may change.
    switches.follow(shop.settings);
    CheckedLine bar{line, lineNumber, recheckLengths, units, shop, switches, prompter};
    for (const auto step : steps) {
        if (step(bar) == End) break;
    }
    return bar.changed;
}

} // namespace torvik
