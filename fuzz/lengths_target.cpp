// Lengths, formulas and the other short texts. The first line is "MODES SIZE TYPE". Each further line is read in every
// way that Torvik reads a text, and as a length it becomes the next dimension of a bar of that type.
#include "bends/entry/length_entry.h"
#include "bends/entry/macro_formula.h"
#include "bends/entry/span_spacing.h"
#include "bends/geometry/geometry.h"
#include "core/dates/date_text.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/formula.h"
#include "core/numbers/number_text.h"
#include "core/numbers/quantity_entry.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"
#include "support/function_lines.h"

#include <cmath>

namespace torvik {
namespace {

// A length is read back only under the conditions of shownWhole: below 100,000 in metric units, or
// below 100 feet with quarter-inches shown. Negative lengths and decimal feet are left out too.
// The other forms are just called, and their results dropped.
void showInEveryForm(Length length, Units units, const Shop& shop) {
    const std::string shown = lenText(length, units, shop);
    const bool shownWhole = units.metric() ? length < 100'000 : units.showQuarterInches && length < feet(100);
    if (length >= 0 && shownWhole && !shop.settings.decimalFeet)
        requireInvariant(lengthOfText(shown, units, shop) == length, "a length reads back as it is shown");

    // Two loops, because a braced list needs functions of one type: these take the units and the
    // shop, the next ones the length alone.
    for (const auto form : {lenTextWholeInches, lenTextShortInches, lenTextShortInchesFraction, mmLenTextAsImperial})
        form(length, units, shop);
    for (const auto form : {lenTextFromInches, lenTextHalfInches, lenTextFraction, lenTextFixedWidth, lenTextSeven})
        form(length);
    lenTextRoundedOther(length, true, units, shop);
    lenTextWithMarks(quarterFractionText(shown, shop), shop);
    oddEighthsResidue(length, shown, units.showQuarterInches, shop);
}

void readAsNumber(std::string_view text, const Dimensions& dims) {
    requireInvariant(std::isfinite(leadingNumber(text)), "a number is finite");
    requireInvariant(std::isfinite(evaluateFormula(text, dims)), "a formula's value is finite");
    for (const ParsedQuantity& quantity : {parseQuantity(text), parseQuantityShape(text, 1)})
        requireInvariant(quantity.value < quantityLimit, "a quantity stays below the limit");
    // The year passed in is a constant, so a text reads the same on whatever day the fuzzer runs.
    if (const auto date = readDate(text, 2026))
        requireInvariant(!weekdayName(*date).empty(), "a date that is read is in the calendar");
}

// The first four readings are only tried out. The length returned comes by one of two ways: a
// macro expression is computed directly, and any other text is first evaluated to a new text,
// which lengthOfText() then turns into a length.
Length readAsLength(std::string_view text, const EntryBar& bar, Units units, FuzzedWorkstation& station) {
    const Shop& shop = station.shop;
    decimalFeetText(text, units, shop);
    inchesTextQuarters(text, units, shop);
    tieCountFromSpacings(text, feet(25), units, shop);
    evaluateMacroFormula(text, {feet(1), feet(20), 0, 1}, bar, units, shop);
    if (isMacroExpression(text)) return popupMacroCompute(text, bar, units, shop);
    return lengthOfText(evaluateLengthEntry(text, bar, true, units, shop, station.script), units, shop);
}

void run(std::string_view input, const TestWorkstation& starter) {
    FuzzedWorkstation station(input, starter);
    std::string_view head = station.script.nextLine();
    const Units units = unitsFromHeader(jobInModes(takeUpTo(' ', head)));
    BarlineRecord line;
    line.qty = 1;
    line.szGr = takeUpTo(' ', head);
    line.typ = head;

    // Each dimension uses up a line, even one that sets nothing: after "1", a blank line and "2",
    // the second dimension keeps its starting value and the third is read from "2". Lines beyond
    // the last dimension are not read in this loop.
    for (const Dim dim : allDims) {
        const std::string_view text = station.script.nextLine();
        if (text.empty() || station.takesPreference(text)) continue;
        readAsNumber(text, line.dim);
        // The bar is made anew for each line, so that a formula can use the dimensions read so
        // far; the one being read still has its starting value.
        line.dim[dim] = readAsLength(text, entryBarOf(line, {}, units), units, station);
        showInEveryForm(line.dim[dim], units, station.shop);
    }
    useLine(line, units, station);
}

std::vector<std::string> seeds(const TestWorkstation&) {
    std::vector<std::string> scripts{
        "IIY 5 2\n25-022\n25.02\n16SQ\n-6I\n12D\nS90\n/135\n11BO28E\n300\"\n",
        "SM 16 17\n1.5\n1200\nS90+1.33X[2300]+48D\nL1+L2/2\n",
        "II 4 T1\n(A+B)X2\nSQRT(HXH+KXK)\nARCTAN(1)>COS(PI)\n354.25/1.33\n12x4\n",
        "HM 15 3\n25-2,2@6\",12@12\",R@24\"\n3/15/97\nMar 15, 1997 2:05 PM\n1997-03-15\n",
    };
    // Twelve dimension lines for each built-in type, on top of the four scripts above, which mix
    // formulas, spacings and dates because each line goes through all the readers.
    for (const std::string& type : builtInTypesWithPath())
        scripts.push_back("IIY 5 " + type + "\n1\n4\n2\n3\n2\n4\n1\n-5\n9\n1\n1\n6\n");
    return scripts;
}

} // namespace

FuzzTarget lengthsTarget() {
    return {"lengths", run, seeds};
}

} // namespace torvik
