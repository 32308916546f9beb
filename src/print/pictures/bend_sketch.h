#pragma once

#include "bends/catalogue/bend_code.h"
#include "print/pictures/sketch_geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace torvik {

struct Shop;

/// A line of a sketch, with y up.
struct SketchLine {
    enum class Kind {
        Leg,
        Arc,
        Measure, ///< a thin line that shows an offset, a radius or an overall size
    };

    Kind kind = Kind::Leg;
    /// The dimension that it shows; 0 for none.
    char letter = 0;
    std::vector<Point> points;

    /// The longest straight piece; the middle one of an arc.
    SketchSegment mainSegment() const;
};

/// The built-in line drawing of a bend type, in no particular scale.
struct BendSketch {
    /// The legs in bending order, then the measures.
    std::vector<SketchLine> lines;
    /// All of the type's dimensions, also those that no line shows.
    std::string letters;
    std::string caption;

    SketchBounds bounds() const;
    bool shows(char letter) const;
};

/// Nothing for a code that nobody knows, and for a custom type without geometry.
std::optional<BendSketch> builtInSketch(const BendCode& code, const Shop& shop);

} // namespace torvik
