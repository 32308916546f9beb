#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad/geometry/shape.h"

namespace torvik {

/// The built-in drawing has one font, in which every character is this share of the text height wide.
inline constexpr double characterWidth = 0.9;

/// The characters that a text shows: "%%c" is the diameter sign, and "%%" before a fraction is hidden.
std::string shownText(std::string_view text);

/// One line of lettering.
struct Lettering {
    std::string text{};
    /// From the line's own frame, where it starts at the origin and is 1 high, to the drawing.
    Transform placement{};

    /// The corners of its box, going round and back to the first.
    std::vector<Point> frame() const;
    /// As frame(), without the blanks after the last letter, which ink nothing.
    std::vector<Point> inkedFrame() const;
};

std::vector<Lettering> layOutText(const TextShape& text);

} // namespace torvik
