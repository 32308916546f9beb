#pragma once

#include "barlist/list/field.h"

namespace torvik {

struct Shop;

/// "Length Mode": a look at the list in the other units, which changes nothing in it.
struct UnitView {
    bool reversedLengths = false;
    bool reversedSizes = false;
};

/// A field as the grid shows it: a length whole, "100-002", wider than the six characters that can be typed.
std::string cellText(const BarlineRecord& line, Field field, Units units, const Shop& shop, UnitView view = {});

/// A rebar size by its name in the other size mode; any other size as it is.
std::string barSizeCalloutText(std::string_view size, Units units, const Shop& shop);

/// A bar's length, type, note and dimensions, for the question whether to copy it.
std::string markData(const BarlineRecord& line, Units units, const Shop& shop);

} // namespace torvik
