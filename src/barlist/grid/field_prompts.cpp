/*
 * Finds the help sentence for one column. Columns whose wording depends on the units, the
 * dimension's letter or a CAD setting are handled first, each by text put together on the spot;
 * the rest come from a table of constant sentences. The result depends on the arguments alone, so
 * it has to be asked for again when the units or the setting change.
 */
#include "barlist/grid/field_prompts.h"

#include "core/lengths/conversion.h"
#include "core/shop.h"

namespace torvik {
namespace {

// clang-format off
constexpr std::pair<Field, std::string_view> fixedPrompts[] = {
    {Field::Labour,     "Labor code: Threading, End Prep, other labor code."},
    {Field::Coating,    "Epoxy code: E for Epoxy, GA=galvanized, SS=Stainless, W=Weldable, FX=MMFX, FR=FRP(FIBERGLASS),  "
                        "B (or empty) is black bar."},
    {Field::CallNo,     "Callout Number is computed for you. Double click on a CA# to perform a Text Callout. "
                        "RIGHT Click CA# to make callout BLINK."},
    {Field::Callout,    "X means this Text Callout has been placed in the Drawing. "
                        "Right-Clicking on X allows you to erase this Text Callout from the drawing."},
    {Field::Times,      "TIMES multiplier.  You can leave empty if this value is 1.   SS or SSP = span/spacing.   "
                        "Total piece count = TIMES x REQ x QTY"},
    {Field::Req,        "Required Quantity multiplier.   Leave empty if this value is 1.   SS or SSP = span/spacing.   "
                        "Total piece count = TIMES x REQ X QTY"},
    {Field::LineNumber, "To insert a line, press INSERT key - To delete this line, press DELETE key. "
                        "Double click here to jump directly to a given line #."},
    {Field::Code,       "Double left-click for Instructions. If code present, type any letter. Z=show all. C=comment. "
                        "LL or <INS>=Repeat Line. Rt-click=move."},
    {Field::Qty,        "Q=Qty. QS=Qty Stk. MA=Pop-up Macro. 23X11. SS or SSP=span/spac. V=vary. LL or <INS>=Repeat. "
                        "C=Copy lines. M=Move. CALC."},
    {Field::CutLen,     "Cut length is tag length minus bend deduct: Leave this blank, usually - "
                        "This will be computed for standard bend types"},
    {Field::Mark,       "Mark can mix letters, digits. Marks may Match and automatically bring in another line. "
                        "N or NN=next mark. Rt-click to find matches"},
    {Field::Type,       "Rt-click, or dbl left click, to Draw Bar.  ?=Choices.  Enter Quenra type, else special, "
                        "Empty=Str.  51=S1, 62=T2 etc    . = type above"},
    {Field::Note,       "Type an optional Note here. Use ^ (Shift-6) to indicate a Revised Line - "
                        "triangle is printed on Detailing List.  Rt-click = find matches"},
    {Field::AccUnits,   "Type the accessories units, examples  LN FT   DOZEN etc, or leave empty."},
    {Field::AccLbs,     "Type the accessories LBS, or leave empty."},
    {Field::AccDescription, "Type the accessories description, example 4 3/4\" CONT. HIGH CHAIR UPPER"},
};
// clang-format on

std::string_view hookHint(Dim dim) {
    // The leading spaces set the hint off from the sentence that dimensionPrompt puts before it.
    // Dimensions without a shorthand get an empty hint. The views point at literals, so they stay
    // valid after the return.
    switch (dim) {
    case Dim::A:
    case Dim::G: return " For a std hook, type - (minus)";
    case Dim::J: return " For std hook ht, type - (minus)";
    case Dim::H: return "   For 45, type =, hook type -";
    case Dim::K: return " For a 45 degree angle, type =";
    default: return "";
    }
}

std::string dimensionPrompt(Dim dim, Units units) {
    // Starting with a std::string makes each + join text, as two plain literals cannot be added.
    // The hint is a view and has to be turned into a string before it can be joined.
    return std::string("Enter the ") + letterOf(dim) + " bend dimension (" + unitModeLengthPart(units) +
           ") - Leave empty for possible computation.  P=Pick.  " + std::string(hookHint(dim));
}

std::string fColumnPrompt(const Shop& shop) {
    // The setting changes only the name that the user reads, REL or F; both texts describe the
    // same column and the same right click.
    return shop.cad.fColumnIsRel ? "REL Field can indicate the Rel # for a Selective Takeoff. "
                                   "Rt-click to Color dwg objects for all lines which match this same REL value"
                                 : "F Field can indicate the Rel # for a partial, Selective Takeoff. "
                                   "Rt-click to Color dwg objects for all lines which match this same F value";
}

std::string tagLengthPrompt(Units units) {
    // The examples must follow the units, because the same digits mean different lengths: 1234 is
    // 1234 mm in the one text and 1234 ft in the other.
    return units.metric() ? "-- for LenCalc, Enter Length, ex. 1234 = 1234mm, 3.1 = 3100 mm, "
                            "W50 or W50K is length for 50lbs, 50Kg, 48D. Rt-click = find matches"
                          : "-- for LenCalc, Enter Length, ex. 1234 = 1234 ft, 3.053 = 3 ft 5 3/4 inches, "
                            "W50 is length for 50lbs, 48D (dia). Rt-click = find matches";
}

} // namespace

std::string fieldPrompt(Field field, Units units, const Shop& shop) {
    // Takes every dimension column at once, so the table needs no rows for them.
    if (const auto dim = dimOf(field)) return dimensionPrompt(*dim, units);
    if (field == Field::Fab) return fColumnPrompt(shop);
    if (field == Field::TagLen) return tagLengthPrompt(units);
    if (field == Field::Size)
        return "Enter a valid size-grade code that is appropriate for " + unitModeSizePart(units) +
               ". Enter Key = use size from line above.   Add P to pick length.";
    // The first row for a column wins. A row for Fab, TagLen, Size or a dimension would never be
    // reached, since those have returned above.
    for (const auto& [prompted, prompt] : fixedPrompts)
        if (prompted == field) return std::string(prompt);
    // Columns without a row, such as Comment or RecutCode, get an empty prompt and not an error.
    return "";
}

} // namespace torvik
