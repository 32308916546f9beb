/*
 * Finds the direction in which a flat bar's first leg is drawn in section. Rules that compute the
 * start from the first four leg angles are tried first, then a table of fixed starts by type, and
 * a type found in neither sets out at 0. Many entries depend on the letter of the first leg, since
 * the same type can begin at a different leg. Results are not brought into the range 0 to 360: T7G
 * gives -135.
 */
#include "cad/bentbar/start_angle.h"

#include <array>
#include <optional>

namespace torvik {
namespace {

/// The angle codes of the legs as the drawing's text has them, from leg 1.
double angleOfLeg(const BendPath& path, std::size_t leg) {
    // A missing leg reads as 0, so the rules can name legs that a shorter path lacks.
    if (leg >= path.legs.size()) return 0;
    const PathLeg& at = path.legs[leg];
    // The angle comes back with its drawing code, so a bowed leg of 45 reads 545 and enters the
    // rules below as that number.
    if (at.form == LegForm::Bowed) return 500 + at.angle;
    if (at.form == LegForm::HalfCircle) return 990;
    return at.angle;
}

/// A start angle that is the same for every start of the path, or one for paths that begin with A, one for those that
/// begin with B, and one for the rest.
struct StartAngle {
    std::string_view codes;
    double beginsWithA;
    double otherwise;
    // This field stands last so that most rows can omit it; in a row of three angles the order is
    // therefore A, the rest, then B. Type 17 starts at 270 for a path that begins with B and at 0
    // for others.
    std::optional<double> beginsWithB{};
};

// clang-format off
const auto fixedStartAngles = std::to_array<StartAngle>({
    {"T7G T92 T89", -135, -135},
    {"S9U S4E T5B S9N S5C 74E S26", -180, -180},
    {"S34 74C T66 T67 T45", -90, -90},
    {"T9B T56 T57", -45, -45},
    {"9 19 33 36 T60", 0, 0},
    {"T7E T3P T43", 45, 45},
    {"S33 RLY B14 B17 9B 10 S4D S5A S7A S7B 6A 6F 48 T21 T99 SP", 90, 90},
    {"S9L T90 T27 T54", 135, 135},
    {"T50 S9P T91 T3M T3N T7F 7D S16 T5 T5A 5A T20 13C", 180, 180},
    {"T93", 225, 225},
    {"2 S10 S11 13B", 270, 270},
    {"T1A", 315, 315},
    {"S28", 45, 180},
    {"S29 T19", 0, 180},
    {"T51 T63 23A 3F B6 48B", -90, 0},
    {"T40 B10 B13 B16", -45, 0},
    {"B7 T1 T28 B1 B3 B4 B11", 45, 0},
    {"4 6 6D 6E 23 27 S4A 3C 3D 3E B18 T2 B5A B15 B2A T23 T24 48A 12C S9G", 90, 0},
    {"B5 T35 T55 B12 B19 T4 B2 S9B", 135, 0},
    {"1 1A 1B 3 5 18 22 22A 24 3A 3B 15 S4B S4C S27 T41 T64 T7D T7A T34 T36 S9D T6 T7 T8 20A S9E S9H", 180, 0},
    {"B8 B9 T9 T9A T17 12B", 225, 0},
    {"8 24A T37 4B 72B 72C 45A T38 T39", 270, 0},
    {"T59 T33", 315, 0},
    {"11 21 S7 S8 S9 T10", 90, 270},
    {"12 12A 47 T18", 270, 90},
    {"14", 270, 335},
    {"16 35 35A 35B T11", 180, 90},
    {"S4 S12", 0, 270},
    {"S5 S6", 180, 270},
    {"S1", 45, 270},
    {"S2 S2A S3", 135, 270},
    {"S9F", 0, 270},
    {"17 20", 0, 0, 270},
    {"42 43", 270, 270, 180},
    {"45 46 71", 270, 270, 0},
    {"72 72A", 90, 90, 0},
});
// clang-format on

/// The types whose start follows from the angles of their first legs.
std::optional<double> startFromAngles(const BendPath& path, const BendCode& type) {
    // These count positions along the path, not letters: a1 belongs to leg A only when the path
    // begins with A.
    const double a1 = angleOfLeg(path, 0), a2 = angleOfLeg(path, 1), a3 = angleOfLeg(path, 2), a4 = angleOfLeg(path, 3);
    const bool a = path.beginsWith('A');
    const std::size_t legs = path.legs.size();
    // A first angle of 135 gives 2 * 45 = 90.
    if (type.is("S9S")) return 2 * (180 - a1);
    if (type.is("T3L")) return 180 - a1;
    if (type.is("48C")) return -a1;
    if (type.is("S24 S25")) return a2 - a1;
    if (type.is("S30 S22")) return 180 - a2;
    if (type.is("13 13A")) return 360 - a2;
    if (type.is("9G")) return a3 / 2;
    // Half of the third angle is used, so the start shifts by half of any change in it.
    if (type.is("9H")) return a ? -90 - a3 / 2 : a3 / 2;
    if (type.is("9C 9D")) return a ? -a3 / 2 : a3 / 2;
    if (type.is("T47")) return a4 - a3 + 180;
    if (type.is("T58")) return a4 - a3;
    // With three legs or fewer the start is 0; the next two rules have a similar test on the
    // number of legs.
    if (type.is("S21")) return legs > 3 ? 45 - a3 / 2 : 0;
    if (type.is("T3H")) return legs > 3 ? 90 - a4 / 2 : 0;
    if (type.is("T29")) return legs > 2 ? a3 : 0;
    // From here on, most rules hold for a path that begins with A, and the other branch covers a
    // path that begins elsewhere.
    if (type.is("46B 46C S2B S2C")) return a ? a1 - 90 : 0;
    if (type.is("4A")) return a ? a1 : 0;
    if (type.is("4C")) return a ? -a1 : 0;
    if (type.is("S31")) return a ? a1 + 90 : 0;
    if (type.is("S3B")) return a ? 270 - a1 : 0;
    if (type.is("S9C")) return a ? 180 - a1 : 0;
    if (type.is("H14")) return a ? 180 - a2 : 0;
    if (type.is("5B")) return a ? 180 - a3 : 0;
    if (type.is("H12 H16 H13")) return a ? 90 - a3 : 0;
    // Beginning with A, a third angle of 45 gives 135; otherwise the start is the first angle,
    // negated.
    if (type.is("7 7A 7B")) return a ? 180 - a3 : -a1;
    if (type.is("7C")) return a ? 225 - a2 : -a1;
    if (type.is("T13")) return a ? 360 - (a1 + a2) : 0;
    // The first two angles of 45 and 90 give 225 for a path that begins with A. Otherwise only the
    // first counts and gives 315, where the rule above gives 0.
    if (type.is("T12")) return a ? 360 - (a1 + a2) : 360 - a1;
    if (type.is("T22")) return a ? 180 - a1 + a2 : 0;
    if (type.is("S9J")) return a ? 0 : 90 - a1;
    // Nothing, rather than 0, tells startAngle to go on to the table; 0 is a valid start for
    // several rules.
    return std::nullopt;
}

} // namespace

double startAngle(const BendPath& path, const BendCode& type) {
    // A computed start wins over the table, so a row added there has no effect for a type that has
    // a rule above.
    if (const auto fromAngles = startFromAngles(path, type)) return *fromAngles;
    const StartAngle* row = findRow(fixedStartAngles, type);
    if (!row) return 0;
    if (path.beginsWith('A')) return row->beginsWithA;
    // A row without an angle for B sends a path that begins with B to the general one.
    if (row->beginsWithB && path.beginsWith('B')) return *row->beginsWithB;
    return row->otherwise;
}

} // namespace torvik
