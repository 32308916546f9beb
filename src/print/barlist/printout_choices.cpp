/*
 * Turns shop settings and typed numbers into valid printout choices, falling back to a usual value
 * where a number is out of range.
 */
#include "print/barlist/printout_choices.h"

#include "core/shop.h"

namespace torvik {
namespace {

constexpr int shortestPageLength = 30;

BarlistStyle styleNumbered(int number) {
    // The range check keeps the cast within the declared styles; 1, 0 and 9 all give Schedules.
    return number >= 2 && number <= 5 ? static_cast<BarlistStyle>(number) : BarlistStyle::Schedules;
}

BarlistStyle presetStyle(const Shop& shop) {
    if (shop.variants.customerStyleBarListStyle5) return BarlistStyle::CutSheet;
    if (shop.settings.customerStyle101) return BarlistStyle::SingleList;
    // A setting of 6 gives Landscape, as 4 does through styleNumbered. The two customer settings
    // above take precedence over it.
    return shop.settings.barListStyle > 5 ? BarlistStyle::Landscape : styleNumbered(shop.settings.barListStyle);
}

} // namespace

PrintoutChoices presetPrintoutChoices(Units units, const Shop& shop) {
    const Settings& settings = shop.settings;
    PrintoutChoices choices;
    choices.style = presetStyle(shop);
    // Keeps the kind in step with the style, as barlistStyleOf also does.
    if (choices.style == BarlistStyle::Landscape) choices.kind = BarlistKind::Landscape;
    choices.lengths = units.lengths;
    choices.pounds = units.imperial() && !settings.customerStyle101;
    choices.cutLengths = settings.cutLengthChoiceDefault;
    choices.bendTypes = settings.alsoPrintBendTypes;
    choices.coating = static_cast<CoatingChoice>(settings.barListCoatingChoice);
    choices.barListNumber = settings.barListNumber;
    choices.offersCoating = settings.customerStyle101;
    return choices;
}

BarlistStyle barlistStyleOf(int typed, BarlistKind kind) {
    if (kind == BarlistKind::Landscape) return BarlistStyle::Landscape;
    const BarlistStyle style = styleNumbered(typed);
    // A typed 4 gives Schedules for a portrait printout, while the remaining kinds keep Landscape.
    return kind == BarlistKind::Portrait && style == BarlistStyle::Landscape ? BarlistStyle::Schedules : style;
}

int schedulePageLengthOf(int typed) {
    // 29 gives 75, but 30 is kept.
    return typed < shortestPageLength ? PrintoutChoices::usualPageLength : typed;
}

} // namespace torvik
