#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvik {

struct Settings;

/// red + 256 * green + 65536 * blue
using ColorValue = std::int32_t;

constexpr ColorValue colorValue(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

/// 1 to 7 are built in, 8 to 17 the shop's own colours. One blank for any other number.
std::string colorNameByNumber(int number, const Settings& settings);

/// 0 for a blank or unknown name.
int colorNumberOfName(std::string_view name, const Settings& settings);

/// Black for an unknown name.
ColorValue builtinColorValue(std::string_view name);

/// The shop's own colour of that name, or else the built-in one.
ColorValue colorValueOfName(std::string_view name, const Settings& settings);

/// As colorValueOfName(), but always black where the shop prints in black and white.
ColorValue colorValueForPrint(std::string_view name, const Settings& settings);

} // namespace torvik
