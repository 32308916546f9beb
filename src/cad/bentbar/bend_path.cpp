/*
 * Turns a bar line into the list of legs or spatial steps along which its bar is drawn, and writes
 * that list as text. The geometry engine supplies the path; a flat one is copied leg by leg into
 * PathLeg form, a spatial one keeps its steps. Two catalogue tables then decide by bend type whose
 * J is a bend diameter and which leg is measured to the outside of the bar. The thickness
 * correction edits a path in place, so a caller must apply it once per path.
 */
#include "cad/bentbar/bend_path.h"

#include "bends/geometry/geometry.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"

#include <fmt/core.h>

#include <array>
#include <string_view>

namespace torvik {
namespace {

constexpr std::string_view typesWithOwnBendDiameter = "1 1A 1B 3 5 5A 5B 7 7A 7B 11 12 12A T48 18 21 22 22A 24 47 S7 "
                                                      "S7A S7B S8 S9 T5 T5A T9A T15 T19";

/// Which legs are measured to the outside of the bar. "*" stands for the arcs, whose radius is measured to its centre.
struct MeasuredOutside {
    // Matched as a set, not in order: with "BCD" the first fitting leg along the path is taken,
    // whichever of the three it is.
    std::string_view letters;
    std::string_view codes;
    bool lengthened = false;
};

constexpr std::array<MeasuredOutside, 18> measuredOutside{{
    {"B", "1 2 8 18 24 T5 T9 T9A T17 72B 72C T5A"},
    {"D", "3 4 4A 4B 4C 5 5A 6 6A 6F 6D 6E 7 7A 7B 7C 7D 11 13 13A 13B 13C 14X 22 22A 23 23A 27 45A 41 42 43 82 82A "
          "S27 T48 S4B"},
    {"C", "12 12A 12C 14 16 17 20 21 47 5B S1 S2 S2A S2B S2C S3 S3B S4 S7 S7A S7B S8 S9 T7C T12 T13 T14"},
    {"C", "B17", true},
    {"F", "T7D"},
    {"BCDE", "S5 S6 T1 T2 T6 T8 T21 T54"},
    {"BCD", "S10 T11"},
    {"BCDEF", "T1A"},
    {"BCE", "T7 T7B T7G"},
    {"CD", "T10 T30 S5A"},
    {"CDE", "T19"},
    {"DE", "T31"},
    {"BC", "T32 48A 48B 48C"},
    {"BDE", "T33"},
    {"BEG", "T88 T87 T89 T92"},
    {"BEO", "T91"},
    {"CE", "46B 46C"},
    {"*", "T3 T3A T3B T3G T3H 9A 9B 9M 9E 9G 9H 10 37 37A 37B 37C S11 S12 S16"},
}};

// An arc matches by its form alone, whatever its letter, and a chord never matches, since its
// length comes from a bend and not from a dimension.
bool inLetters(const PathLeg& leg, std::string_view letters) {
    if (leg.form == LegForm::Arc) return letters.find('*') != std::string_view::npos;
    return leg.letter != chordLetter && letters.find(leg.letter) != std::string_view::npos;
}

char directionDigit(const PathLeg& leg) {
    // An arc keeps its turn digit even with a sweep of 0, because its turn still says to which
    // side it curves.
    if (leg.angle == 0 && leg.form != LegForm::Arc) return '0';
    return leg.turn == Turn::Clockwise ? '2' : '1';
}

int angleCode(const PathLeg& leg) {
    switch (leg.form) {
    // The offset marks a bowed leg within the same three digits: a 45 degree bow reads 545, a
    // straight leg's 45 degree turn 045.
    case LegForm::Bowed: return 500 + leg.angle;
    case LegForm::HalfCircle: return 990;
    default: return leg.angle;
    }
}

} // namespace

BendPath bendPathOf(const LegSequence& legs) {
    BendPath path;
    for (const Leg& leg : legs) {
        path.legs.push_back({leg.letter, leg.length, leg.angle, leg.turn, leg.arc ? LegForm::Arc : LegForm::Straight});
    }
    return path;
}

std::optional<BendPath> bentBarGeometryText(const BarlineRecord& line, Units units, const Shop& shop) {
    if (!lineIsRebar(line, shop)) return std::nullopt;
    const std::optional<BarPath> path = legSequenceGeometry(line, units, shop);
    if (!path) return std::nullopt;
    if (const auto* planar = std::get_if<PlanarPath>(&*path)) {
        if (planar->legs.empty()) return std::nullopt;
        return bendPathOf(planar->legs);
    }
    if (const auto* spatial = std::get_if<SpatialPath>(&*path); spatial && !spatial->steps.empty()) {
        return BendPath{{}, spatial->steps};
    }
    return std::nullopt;
}

Length jBendDiameter(const BarlineRecord& line) {
    return BendCode(line.typ).isAnyCase(typesWithOwnBendDiameter) ? line.dim[Dim::J] : 0;
}

bool hasHook180(const BendPath& path) {
    for (const PathLeg& leg : path.legs) {
        // The form is checked too, so that a bowed chord is not taken for a hook.
        if (leg.angle == 180 && (leg.form == LegForm::Straight || leg.form == LegForm::Arc)) return true;
    }
    return false;
}

void legBarDiameterAdjust(BendPath& path, const BendCode& type, double barDiameter, Units units) {
    if (!(barDiameter > 0) || type.blank() || path.legs.empty()) return;
    // Path lengths are whole millimetres, so the diameter is rounded to match: 0.5 inch gives 12.7
    // and becomes 13.
    const int diameter = units.imperial() ? floorToInt(barDiameter * 25.4 + 0.5) : roundHalfEven(barDiameter);
    const MeasuredOutside* row = findRow(measuredOutside, type);
    if (!row) return;
    for (PathLeg& leg : path.legs) {
        // A leg no longer than the bar is thick is passed over, which keeps every shortened leg
        // above zero; a later leg with a fitting letter may be taken instead.
        if (!inLetters(leg, row->letters) || diameter >= leg.length) continue;
        // With a diameter of 13, a leg of 300 becomes 287, or 313 in a lengthened row.
        leg.length += row->lengthened ? diameter : -diameter;
        return;
    }
}

std::string bendPathText(const BendPath& path) {
    std::string text;
    for (const PathLeg& leg : path.legs) {
        const char letter = leg.form == LegForm::Arc ? '*' : leg.letter;
        // A leg B of 300 with a counterclockwise turn of 90 gives "B003000901@". The zero padding
        // keeps the groups equally long for lengths up to 99999.
        text += fmt::format("{}{:05}{:03}{}@", letter, leg.length, angleCode(leg), directionDigit(leg));
    }
    for (const SpatialStep& step : path.steps) text += fmt::format("x{}@y{}@z{}@", step.x, step.y, step.z);
    return text;
}

} // namespace torvik
