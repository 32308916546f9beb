#pragma once

#include <optional>
#include <string_view>

#include "cad/drawing/drawing.h"
#include "core/lengths/units.h"

namespace torvik {

class Prompter;
struct CadSettings;
struct Settings;

/// Nothing when the user cancels. With a base point other than the origin, a rubber band runs from it.
std::optional<Point> cadPickPoint(Drawing& drawing, std::string_view prompt = {}, Point base = {});

/// Nothing when the user cancels or clicks on nothing.
std::optional<PickedEntity> cadPickEntity(Drawing& drawing, std::string_view prompt = {});

/// The length that the detailer means by picking this entity, in drawing units.
double pickedEntityLength(const Entity& entity, const CadSettings& cad, Prompter& prompter);

struct PickRounding {
    bool toInches = false; ///< Acts only in shops that round cut lengths to inches.
    bool toFiveMillimetres = false;
};

/// Inches or millimetres of the drawing as a stored length. It always rounds down, so that the bar fits.
Length lengthToStoredUnits(double length, PickRounding rounding, Units units, const Settings& settings);
Length lengthToStoredRounded(double length, Units units, const Settings& settings);

} // namespace torvik
