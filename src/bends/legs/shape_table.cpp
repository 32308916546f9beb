/*
 * Turns a bend code and a bar's dimensions into legs by looking the code up in the five families
 * of shape rows. firstRow does the search for both hasShapeRow and builtInLegs; layOutLegs then
 * measures the legs of the row found and hangs its bends on them. Nothing is stored between calls,
 * and the row pointers point into the tables themselves.
 */
#include "bends/legs/shape_table.h"

#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

auto families() {
    // Where two families have a fitting row for one code, the family listed earlier wins.
    return std::array{numberedShapes(), stirrupShapes(), tieShapes(), curvedShapes(), letteredShapes()};
}

template <class Test>
const ShapeRow* firstRow(const BendCode& code, ShapeUse use, Test holds) {
    for (const std::span<const ShapeRow> family : families()) {
        for (const ShapeRow& row : family) {
            if ((row.terms.use == ShapeUse::Both || row.terms.use == use) && code.is(row.codes) && holds(row)) {
                return &row;
            }
        }
    }
    return nullptr;
}

Leg legOf(char letter, const MeasuredBar& bar, const ShapeTerms& terms) {
    Leg leg{.letter = letter, .length = bar.lengthOf(letter), .arc = contains(terms.arcs, letter)};
    for (const DerivedLeg& derived : terms.derived) {
        if (derived.letter != letter) continue;
        leg.length = derived.length(bar);
        leg.derived = true;
    }
    return leg;
}

} // namespace

std::vector<const ShapeRow*> allShapeRows() {
    std::vector<const ShapeRow*> rows;
    for (const std::span<const ShapeRow> family : families()) {
        for (const ShapeRow& row : family) rows.push_back(&row);
    }
    return rows;
}

// The terms' condition is not tested, so true does not promise that builtInLegs finds legs.
bool hasShapeRow(const BendCode& code, ShapeUse use) {
    return firstRow(code, use, [](const ShapeRow&) { return true; }) != nullptr;
}

std::optional<LegSequence> builtInLegs(const BendCode& code, ShapeUse use, const MeasuredBar& bar) {
    const ShapeRow* row = firstRow(code, use, [&](const ShapeRow& r) { return !r.terms.when || r.terms.when(bar); });
    if (!row) return std::nullopt;
    LegSequence legs = layOutLegs(row->legs, row->bends, bar, row->terms);
    if (std::ranges::any_of(legs, [](const Leg& leg) { return leg.length < 0; })) return std::nullopt;
    return legs;
}

LegSequence layOutLegs(std::string_view letters, std::initializer_list<Bend> bends, const MeasuredBar& bar,
                       const ShapeTerms& terms) {
    LegSequence legs;
    legs.reserve(letters.size());
    for (const char letter : letters) legs.push_back(legOf(letter, bar, terms));

    auto leg = legs.begin();
    for (const Bend& bend : bends) {
        // The sign is lost here: CH 30 less DR 35 becomes 0. A row that must refuse a negative
        // bend has to test for it in its own terms.
        const int angle = std::max(bend.angle.of(bar), 0);
        // With {ccw(90) * 3, cw(90)} on ABCDG, the legs A, B and C take the first bend, D takes
        // the second and G gets none.
        for (int made = 0; made < bend.count && leg != legs.end(); ++made, ++leg) {
            leg->angle = angle;
            leg->turn = bend.turn;
        }
    }
    return legs;
}

} // namespace torvik
