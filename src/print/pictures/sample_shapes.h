#pragma once

#include "bends/catalogue/bend_code.h"
#include "bends/geometry/bar_path.h"
#include "core/records/dimensions.h"

#include <optional>
#include <string>
#include <vector>

// A bend chart shows every type in pleasing proportions rather than to scale: a 6-inch hook on a 40-foot bar would
// vanish.
namespace torvik {

struct Shop;

inline constexpr std::string_view usualArcLengths = "BCD";

/// The bar that stands for a type in its picture. Lengths are millimetres.
struct SampleShape {
    BarPath path;
    Dimensions dims;
    /// The leg that runs from left to right; 0 lets the bar lie as it falls.
    char level = 0;
    /// A tie: the bar is to end where its first hook began.
    bool closed = false;
    /// Dimensions beside the type's right triangles, parted by blanks: "HB" is the offset H of the sloped leg B,
    /// "O-" the overall width, "H|" the overall height and "C^" the pitch of a zigzag.
    std::string measures{};
    std::string caption{};
    /// The letters that may be the lengths of its arcs, in bending order.
    std::string arcLengths{usualArcLengths};
};

/// Nothing for a code that nobody knows, and for a custom type without geometry.
std::optional<SampleShape> sampleShape(const BendCode& code, const Shop& shop);

/// Every built-in bend type.
std::vector<std::string> builtInPictureTypes();

} // namespace torvik
