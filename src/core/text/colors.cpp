/*
 * Maps colour names to numbers and to packed colour values, joining the built-in colours with the
 * shop's own from the settings. Numbers run through the built-in names first, but values are
 * sought among the shop's entries first, so a shop can redefine a built-in name.
 */
#include "core/text/colors.h"

#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/settings/settings.h"
#include "core/text/pieces.h"
#include "core/text/text.h"

#include <algorithm>
#include <array>

namespace torvik {
namespace {

// The position gives the number, Black being 1, so reordering the names would renumber them.
constexpr std::array numberedColors{"Black", "Blue", "Red", "Green", "Purple", "Orange", "Yellow"};

struct NamedColor {
    std::string_view name;
    ColorValue value;
};

// Black is not listed because builtinColorValue() falls back to it.
constexpr NamedColor builtinColors[] = {
    {"GREEN", colorValue(50, 155, 100)}, {"PURPLE", colorValue(80, 0, 255)},   {"BLUE", colorValue(50, 100, 225)},
    {"ORANGE", colorValue(155, 50, 0)},  {"YELLOW", colorValue(255, 255, 80)}, {"BROWN", colorValue(138, 0, 0)},
    {"RED", colorValue(255, 0, 35)},     {"WHITE", colorValue(255, 255, 255)},
};

/// A shop's own colour is written "name,red,green,blue".
ColorValue userColorValue(std::string_view entry) {
    const auto component = [&](int field) {
        // The limits keep a component from spilling into the next one's byte: 300 counts as 255.
        return std::clamp(leadingWholeNumber(nthCommaField(entry, field)), 0, 255);
    };
    return colorValue(component(2), component(3), component(4));
}

} // namespace

std::string colorNameByNumber(int number, const Settings& settings) {
    if (number < 1) return " ";
    if (number <= countOf(numberedColors)) return numberedColors[number - 1];
    const int own = number - countOf(numberedColors);
    return own <= countOf(settings.userColours) ? nthCommaField(settings.userColours[own - 1], 1) : " ";
}

int colorNumberOfName(std::string_view name, const Settings& settings) {
    // Number 0 has a blank as its name, so a blank name stops here at once and cannot match a
    // shop's entry without a name.
    for (int number = 0; number <= countOf(numberedColors) + countOf(settings.userColours); ++number) {
        if (sameText(colorNameByNumber(number, settings), name)) return number;
    }
    return 0;
}

ColorValue builtinColorValue(std::string_view name) {
    for (const NamedColor& color : builtinColors) {
        if (sameText(color.name, name)) return color.value;
    }
    return colorValue(0, 0, 0);
}

ColorValue colorValueOfName(std::string_view name, const Settings& settings) {
    for (const std::string& entry : settings.userColours) {
        // Without the blank test, a blank name would take the colour of an entry that has no name.
        if (!isBlank(name) && sameText(nthCommaField(entry, 1), name)) return userColorValue(entry);
    }
    return builtinColorValue(name);
}

ColorValue colorValueForPrint(std::string_view name, const Settings& settings) {
    return colorValueOfName(settings.blackAndWhitePrint ? "BLACK" : name, settings);
}

} // namespace torvik
