#pragma once

#include <optional>
#include <string_view>

#include "cad/drawing/drawing.h"
#include "core/lengths/drawn_length.h"

namespace torvik {

class Prompter;
struct CadSettings;

/// Nothing when the user cancels. With a base point, the origin as well as any other, a rubber band runs from it. The
/// ghost, if any, shows what the point will place.
std::optional<Point> cadPickPoint(Drawing& drawing, std::string_view prompt = {}, std::optional<Point> base = {},
                                  std::optional<Ghost> ghost = std::nullopt);

/// Nothing when the user cancels.
std::optional<Point> cadPickPoint(Drawing& drawing, PointRequest request);

/// Nothing when the user cancels or clicks on nothing. Of what the pick reaches, what `wanted` takes comes first.
std::optional<PickedEntity> cadPickEntity(Drawing& drawing, std::string_view prompt = {},
                                          const EntityTest& wanted = {});

/// The length that the detailer means by picking this entity, in drawing units.
double pickedEntityLength(const Entity& entity, const CadSettings& cad, Prompter& prompter);

} // namespace torvik
