/*
 * One comma-separated answer becomes a concrete area and a steel area in the same unit, and their
 * ratio is shown as a percentage. The dialogue runs first through a choice and then through the
 * dimensions. A blank answer ends it quietly, while one that cannot be used gets the error sound.
 */
#include "barlist/functions/steel_percent.h"

#include <optional>

#include <fmt/core.h>

#include "core/doors/prompter.h"
#include "core/lengths/conversion.h"
#include "core/lengths/laps.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr std::string_view title = "Steel to Concrete Percentage";

/// In square inches or square millimetres.
struct Areas {
    double concrete = 0;
    double steel = 0;
};

double circleArea(double diameter) {
    return tradePi * diameter * diameter / 4;
}

// The bar's diameter is looked up in inches and brought to millimetres for metric units, so the
// area matches the unit of the concrete. For hard metric sizes the circle's area is then divided
// by the mass ratio of the size as typed, not of the converted one.
double barArea(std::string_view sizeText, Units units) {
    const int size = barSizeNumber(sizeText);
    const double inches = standardBarInches(sizeModeConvert(size, units));
    const double area = circleArea(units.imperial() ? inches : inches * mmPerInch);
    return units.sizes == SizeMode::HardMetric ? area / hardMetricMassRatio(size) : area;
}

/// From "quantity, size, lapping size, diameter" or "quantity, size, lapping size, width, depth".
std::optional<Areas> areasOf(std::string_view answer, Units units, const Shop& shop) {
    // The number of values tells the section: four mean a round column with a diameter, five a
    // rectangular one.
    const std::vector<std::string> values = split(answer, ',');
    if (values.size() != 4 && values.size() != 5) return std::nullopt;
    // Imperial lengths are held in quarter inches and are divided down to inches, so 1-6 becomes
    // 18. Metric lengths stay as they are.
    const auto side = [&](const std::string& text) {
        return lengthOfText(inchesTextQuarters(text, units, shop), units, shop) /
               (units.imperial() ? 1.0 * quartersPerInch : 1.0);
    };
    const int quantity = leadingWholeNumber(values[0]);
    const double bar = barArea(values[1], units);
    const double concrete = values.size() == 4 ? circleArea(side(values[3])) : side(values[3]) * side(values[4]);
    // The concrete area is a divisor later, so zero must stop here. The lapping bar is not tested,
    // as 0 is a valid answer for it.
    if (quantity < 1 || bar <= 0 || concrete <= 0) return std::nullopt;
    // The lapping bar counts once for each main bar, so the quantity multiplies the sum of both
    // areas.
    return Areas{concrete, quantity * (bar + barArea(values[2], units))};
}

} // namespace

void steelConcretePercent(Units units, const Shop& shop, Prompter& prompter) {
    const std::string choice = prompter.inputOrEmpty(
        {"Calculations choice.", "1 = Steel to concrete area percentage\n2 = Exit", "1", Asked::ByCommand});
    if (leadingWholeNumber(choice) != 1) return;
    const std::string answer = prompter.inputOrEmpty(
        {std::string(title),
         std::string(
             "Enter Qty, Bar Size, Lapping Bar Size, Concrete Dimensions (separate with commas)\n\n"
             "Give one dimension for a round column, two for a rectangular one, and 0 for no lapping bar.\n\nexample: ") +
             (units.imperial() ? "8,9,0,1-6,2-0" : "8,25,0,450,600"),
         "", Asked::ByCommand});
    if (isBlank(answer)) return;
    const std::optional<Areas> areas = areasOf(answer, units, shop);
    if (!areas) return prompter.playErrorSound();
    const std::string_view unit = units.imperial() ? "sq in" : "sq mm";
    // Steel of 8 sq in within 432 sq in of concrete shows as 1.85.
    prompter.tell(
        {std::string(title),
         fmt::format("Column Area = {:.2f} {}\n\nTotal Rebar Area = {:.2f} {}\n\nRebar/Column Area Percentage = {:.2f}",
                     areas->concrete, unit, areas->steel, unit, 100 * areas->steel / areas->concrete)});
}

} // namespace torvik
