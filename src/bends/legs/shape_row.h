#pragma once

// The notation of the shape tables. A row reads like a line of a bend chart:
//
//     {"6 33", "ABCDG", {cw(90), cw(CH), ccw(CH), ccw(90)}},
//
// names the codes, the legs in bending order and the bend at the end of each leg. CH is the slope of leg C over its
// rise H, and `ccw(90) * 3` is three such bends in a row. A row serves both the cut length and the drawing unless its
// terms say otherwise; of several rows for one code the first whose terms hold is taken, and when none holds the bar
// has no such shape.

#include "bends/catalogue/bend_code.h"
#include "bends/legs/leg.h"
#include "bends/legs/measured_bar.h"

#include <array>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>

namespace torvik {

/// Whole degrees, or a whole length, worked out from a bar's dimensions.
using Measure = int (*)(const MeasuredBar&);

/// Whole degrees plus multiples of up to two measured angles, such as 180 - 2 * CH.
struct Angle {
    struct Term {
        int factor = 0;
        Measure measure = nullptr;
    };

    // NOLINTBEGIN(google-explicit-constructor): a number or a function stands for an angle in the tables
    constexpr Angle(int degrees) : fixed(degrees) {}
    constexpr Angle(Measure measure) : terms{{{1, measure}, {}}} {}
    // NOLINTEND(google-explicit-constructor)

    /// Negative when the dimensions make an impossible shape.
    int of(const MeasuredBar& bar) const {
        int degrees = fixed;
        for (const Term& term : terms) {
            if (term.factor != 0) degrees += term.factor * term.measure(bar);
        }
        return degrees;
    }

    int fixed = 0;
    std::array<Term, 2> terms{};
};

constexpr Angle operator*(int factor, Angle angle) {
    angle.fixed *= factor;
    for (Angle::Term& term : angle.terms) term.factor *= factor;
    return angle;
}

constexpr Angle operator+(Angle sum, const Angle& other) {
    sum.fixed += other.fixed;
    for (const Angle::Term& term : other.terms) {
        if (term.factor == 0) continue;
        if (sum.terms[1].factor != 0) throw std::logic_error("a bend has room for two measured angles");
        sum.terms[sum.terms[0].factor == 0 ? 0 : 1] = term;
    }
    return sum;
}

constexpr Angle operator-(const Angle& left, const Angle& right) {
    return left + -1 * right;
}

/// `count` equal bends in a row.
struct Bend {
    Angle angle;
    Turn turn;
    int count = 1;
};

constexpr Bend ccw(const Angle& angle) {
    return {angle, Turn::Counterclockwise};
}

constexpr Bend cw(const Angle& angle) {
    return {angle, Turn::Clockwise};
}

constexpr Bend operator*(Bend bend, int count) {
    bend.count = count;
    return bend;
}

/// The cut length and the drawing see some bars differently: above all, only the drawing has curved legs.
enum class ShapeUse { Both, Cut, Drawing };

/// A leg whose length is not entered but follows from other dimensions. Angles always read the entered values.
struct DerivedLeg {
    char letter = 0;
    Measure length = nullptr;
};

struct ShapeTerms {
    ShapeUse use = ShapeUse::Both;
    bool (*when)(const MeasuredBar&) = nullptr;
    /// The letters of the curved legs.
    std::string_view arcs{};
    std::initializer_list<DerivedLeg> derived{};
};

struct ShapeRow {
    CodeList codes;
    std::string_view legs;
    std::initializer_list<Bend> bends;
    ShapeTerms terms{};
};

std::span<const ShapeRow> numberedShapes();
std::span<const ShapeRow> stirrupShapes();
std::span<const ShapeRow> tieShapes();
std::span<const ShapeRow> letteredShapes();
std::span<const ShapeRow> curvedShapes();

} // namespace torvik
