#include "bends/deduction/deduction.h"

#include "bends/deduction/bending_pin.h"
#include "bends/deduction/counted_bends.h"
#include "bends/deduction/end_treatments.h"
#include "core/lengths/conversion.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/pieces.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

// The types whose bends between 90 and 180 degrees do deduct.
constexpr CodeList obtuseAsSquareTypes = "36 GU T4 T7A ST TU CU";
constexpr CodeList obtuseAsSupplementTypes = "21 34 36 12A T26 T29 S9A S9D S9K S9F S9J T7 T13";
constexpr CodeList obtuseAsHalfSupplementTypes = "T7A T7C T12 T14";

/// Ten bends of 1.7 inches add up to a hair under 17, and must not lose a whole inch when rounded down. Nor may the
/// way through millimetres move an exact half to one side.
double withoutSummingError(double amount) {
    constexpr double stepsPerUnit = 1e5;
    return static_cast<double>(roundHalfEven64(amount * stepsPerUnit)) / stepsPerUnit;
}

bool isExempt(const BendCode& code, const Settings& settings) {
    return std::ranges::any_of(splitCommaList(settings.noDeductionTypes),
                               [&](const std::string& listed) { return sameText(listed, code.text()); });
}

/// The cutting option's tables are in millimetres, the standard ones in inches.
double tableUnitsPerInch(const Shop& shop) {
    return shop.cutOptions.cutOptionMode ? mmPerInch : 1;
}

double obtuseDeduction(const BendCode& code, int angle, const BendingPin& pin, const Settings& settings) {
    if (settings.pieceMarkMode && code.is(obtuseAsSquareTypes)) return pin.deduction(90);
    if (code.is(obtuseAsSupplementTypes)) return pin.deduction(180 - angle);
    if (code.is(obtuseAsHalfSupplementTypes)) return pin.deduction(180 - angle) / 2;
    return 0;
}

double deductionOfBend(const BendCode& code, int angle, const BendingPin& pin, const Shop& shop) {
    const double upToSquare = angle > 0 && angle <= 90 ? pin.deduction(angle) : 0;
    // Every bend of T7F counts as a square one, on top of what it deducts by its angle.
    if (code.is("T7F")) return upToSquare + pin.deduction(90);
    if (angle > 90 && angle < 180) return obtuseDeduction(code, angle, pin, shop.settings);
    if (angle == 180) return -shop.settings.halfTurnDeductionAdjust / quartersPerInch * tableUnitsPerInch(shop);
    return upToSquare;
}

/// A bar's deduction before rounding, in the unit of the pin tables.
struct Total {
    double amount = 0;
    bool special = false;
    bool link = false;
    bool negativeExtra = false;
};

/// In inches: down to a whole one, or to the nearest, with an allowance for the odd quarters of the tag length.
double roundBendDeduction(double inches, Length tagLength, bool mayBeNegative, Units units, const Settings& settings) {
    double rounded = settings.deductionRoundNearest ? inches : inches - 0.5;
    if (settings.roundCutLengthsToInch) {
        const int oddQuarters = units.imperial() ? tagLength % quartersPerInch : 0;
        if (oddQuarters > 0) rounded += oddQuarters == 3 ? 0.25 : -0.25 * oddQuarters;
        rounded = roundHalfUp(rounded);
    }
    return mayBeNegative || settings.halfTurnDeductionAdjust != 0 ? rounded : std::max(rounded, 0.0);
}

Length lengthOfTotal(const Total& total, Length tagLength, Units units, const Shop& shop) {
    const bool cutOption = shop.cutOptions.cutOptionMode;
    if (cutOption && units.metric()) return roundHalfEven(withoutSummingError(total.amount));

    const auto inJobUnit = [&](double length) { return quartersToLen(roundHalfEven(length * quartersPerInch), units); };
    const double inches = withoutSummingError(total.amount / tableUnitsPerInch(shop));
    const double rounded =
        roundBendDeduction(inches, tagLength, total.special || total.negativeExtra, units, shop.settings);
    if (cutOption) return inJobUnit(roundHalfEven(rounded));
    if (total.special && shop.settings.specialCodeDeduction == 2) return inJobUnit(inches);
    return inJobUnit(total.link ? roundHalfUp(2 * inches) / 2.0 : rounded);
}

} // namespace

Deduction bendDeductionCompute(const BendCode& code, int sizeNumber, const Dimensions& dims, Length tagLength,
                               Units units, const Shop& shop) {
    const BendCode entered = code.upper();
    const int barNumber = units.sizes == SizeMode::Imperial ? sizeNumber : sizeModeConvert(sizeNumber, units);
    const int size = shop.cutOptions.cutOptionMode ? barSizeRowIndex(std::to_string(sizeNumber), shop) : barNumber;
    if (size < 1 || isExempt(entered, shop.settings)) return {};

    Deduction deduction;
    Total total{.special = isSpecialTypeCode(entered), .link = isLinkCode(entered)};
    double extraInches = specialCodeExtra(entered, barNumber, dims, shop.settings);
    if (!total.link) {
        const BendCode type = typeBentAs(entered);
        const std::optional<CountedBends> counted = countedBends(type, dims, size, units, shop);
        if (!counted) return {};
        deduction.bendCount = counted->count();
        deduction.pinClass = pinClassOf(type, deduction.bendCount, size, shop);
        if (size > PinTables::sizeCount) return deduction;

        const BendingPin pin(size, deduction.pinClass, shop);
        deduction.pinDiameter = pin.diameter();
        for (const EqualBends& bends : counted->bends) {
            total.amount += static_cast<double>(bends.count) * deductionOfBend(type, bends.angle, pin, shop);
        }
        extraInches += counted->extraInches;
        total.negativeExtra = counted->extraInches < 0;
    }
    total.amount += extraInches * tableUnitsPerInch(shop);

    // The tag length of a radius bar is already measured along the arc.
    if (!entered.is("9")) deduction.length = lengthOfTotal(total, tagLength, units, shop);
    return deduction;
}

int barSizeRowIndex(std::string_view sizeText, const Shop& shop) {
    if (!shop.cutOptions.cutOptionMode || isBlank(sizeText)) return 0;
    int row = 0;
    int lastLarger = 0;
    for (const std::string& listed : shop.cutOptions.cutOptionSizes) {
        ++row;
        if (sameText(listed, sizeText)) return row;
        if (leadingNumber(listed) > barSizeNumber(sizeText)) lastLarger = row;
    }
    return lastLarger;
}

} // namespace torvik
