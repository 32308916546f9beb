#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cad/adapter/drafting.h"

namespace torvik {

struct NewText {
    std::string text{};
    Point at{};
    double height = 0;
    double rotation = 0; ///< Radians. Only an angle above 0 turns the text.
    Point reference{};   ///< The call's record keeps the way from its first text to here.
};

/// The callout file is comma-separated, so a comma inside a cell travels as "`".
std::string unescapeCommas(std::string_view text);

/// Adds a text in the callouts' style, colour and layer. A blank text adds nothing; nor does one that the drawing
/// refuses, of which the user is told.
std::optional<Handle> cadAddText(Drafting& drafting, const NewText& text, CallTag tag = {});
/// The text that `cadAddText` adds.
TextShape textShapeOf(const NewText& text, const CadSettings& cad);

/// The size that `cadAddText` would give the text.
TextExtent measureText(const Drafting& drafting, std::string_view text, double height);

/// Makes the text style of the preferences exist and be the active one, at the height of the one that was.
void ensureTextStyle(Drawing& drawing, const CadSettings& cad);

double currentTextHeight(const Drawing& drawing);

} // namespace torvik
