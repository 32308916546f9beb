#pragma once

#include "core/text/fixed_text.h"

namespace torvik {

/// A bend type of the fabricator's own, as the shape program stores it. Torvik only reads these.
struct CustomBendTypeRecord {
    FixedText<3> typeCode;
    FixedText<1> classLetter; ///< "L" is light bending, anything else heavy.
    FixedText<12> dimLetters;
    FixedText<20> tagFormulaPart1;
    std::array<FixedText<30>, 10> geometryLines; ///< One for each leg.
    std::array<FixedText<3>, 5> rightTriangles;  ///< Three dimension letters each.
    std::array<FixedText<20>, 5> dimFormulas;    ///< A letter, "=" and an expression.
    FixedText<180> reserved1;
    std::array<FixedText<4>, 2> hookSpecs;   ///< The hooked leg's letter, then the hook's angle.
    std::array<std::int16_t, 9> bendCodes{}; ///< The bend behind each leg; above 2 it is an arc.
    FixedText<20> tagFormulaPart2;
    FixedText<154> reserved2;

    bool operator==(const CustomBendTypeRecord&) const = default;
};

} // namespace torvik
