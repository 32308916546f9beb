// The types with a curved leg. The cut length counts an arc as one bend; the drawing gives it a leg of its own,
// whose length is the radius and whose bend is the sweep. A leg of no length after it carries a further bend.

#include "bends/legs/angles.h"
#include "core/numbers/geometry.h"
#include "core/numbers/rounding.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using enum ShapeUse;

// Lengths of derived legs.

int none(const MeasuredBar& /*bar*/) {
    // Replaces whatever the bar has under the letter, so that the leg adds no length and only its
    // bend counts.
    return 0;
}

// Dividing by 2.0 keeps the half that integer division would drop before the rounding: 27 gives
// 13.5 and then 14, while 25 gives 12.5 and then 12.
template <Dim diameter>
int half(const MeasuredBar& bar) {
    return roundHalfEven(bar[diameter] / 2.0);
}

// C is the length along a half circle, not its width: C = 314 gives a radius of 100.
int halfCircleRadius(const MeasuredBar& bar) {
    return roundHalfEven(bar[C] / tradePi);
}

int radiusS30(const MeasuredBar& bar) {
    // C is the length of an arc that sweeps 180 degrees and the slope BJ. It is scaled up to a
    // full circle and divided by two pi: with BJ = 30 and C = 367, 360 / 210 * 367 is about 629,
    // which gives a radius of 100. The slope is never negative, so the divisor is at least 180.
    return floorToInt(360.0 / (180 + BJ).of(bar) * bar[C] / (2 * tradePi));
}

/// The outside of a bend around the pin J.
int outsideRadius(const MeasuredBar& bar) {
    // J is a diameter, so half of it counts, plus the full thickness of the bar: J = 60 and a bar
    // of 12 give 42.
    return roundHalfEven(bar.barDiameter() + bar[J] / 2.0);
}

/// The straight part of a side that ends in a half circle of diameter O.
template <Dim height>
int aboveArc(const MeasuredBar& bar) {
    // With a height of 500 and O = 200 the straight part is 400; the arc takes up the remaining
    // 100.
    return bar[height] - half<O>(bar);
}

/// T42 is an oval O by H whose ends overlap, so that one half circle lies inside the other.
int innerRadiusT42(const MeasuredBar& bar) {
    // The inner arc gives up two bar diameters and 2 more units of H, the outer arc only one
    // diameter. For H = 150 and a bar of 10 the radii are 64 and 70, which leaves the ends side by
    // side instead of on one line.
    return roundHalfEven((bar[H] - (2 * bar.barDiameter() + 2)) / 2.0);
}

int outerRadiusT42(const MeasuredBar& bar) {
    return roundHalfEven((bar[H] - bar.barDiameter()) / 2.0);
}

// The two half circles together take H from the overall length O: O = 400 and H = 150 leave 250
// straight.
int sideT42(const MeasuredBar& bar) {
    return bar[O] - bar[H];
}

// Sweeps and the bends beside them.

/// The sweep of an arc of radius R that rises H above its chord.
int sweepFromRise(const MeasuredBar& bar) {
    if (bar[R] == 0) return 0;
    const double radius = bar[R];
    // The cosine gives half the angle, hence the doubling. The absolute value makes a rise above
    // the centre look like its mirror image below it, which the next line undoes: for R = 100, a
    // rise of 20 gives 74 degrees, and a rise of 180 gives 360 - 74 = 286.
    const int underChord = wholeDegrees(2 * arcCosine(std::abs(radius - bar[H]) / radius));
    return bar[H] > bar[R] ? 360 - underChord : underChord;
}

/// A full turn and the lap K.
int ringSweep(const MeasuredBar& bar) {
    const int radius = half<O>(bar);
    return radius == 0 ? 0 : 360 + arcSweep(bar[K], radius);
}

// The division drops the odd degree. Type 9E takes `arcB - halfB` on the other side, so that both
// parts add up to the sweep again: 75 splits into 37 and 38.
int halfSweepOfB(const MeasuredBar& bar) {
    return sweep<B, R>(bar) / 2;
}

// Rounds down where `sweep` rounds to the nearest degree: C = 100 and R = 80 give 71 here and 72
// there. In type 80A the last bend is 90 less this value, so the three bends still add up to 180.
int sweepOfCDown(const MeasuredBar& bar) {
    return bar[R] == 0 ? 0 : wholeDegreesDown(static_cast<double>(bar[C]) / bar[R]);
}

// Also false for an arc so short that its sweep rounds to 0, not just for a missing C or R.
bool hasSweep(const MeasuredBar& bar) {
    return sweep<C, R>(bar) > 0;
}

// An arc given by C and R takes precedence over the slope of B. Without it, B = 200 and K = 100
// give 90 + 30 = 120. The rows add the same angle to the following bend in the other direction, so
// the two together always turn the bar by 90.
int firstBend13B(const MeasuredBar& bar) {
    if (given<C, R>(bar)) return sweep<C, R>(bar);
    return bar[B] == 0 ? 0 : 90 + riseAngle(bar[B], bar[K]);
}

/// The three arcs of 10B make a half turn: what rounding lost of it is shared out among them.
template <std::size_t arc>
int sweep10B(const MeasuredBar& bar) {
    std::array sweeps{sweep<B, R>(bar), sweep<C, J>(bar), sweep<D, K>(bar)};
    // A sum below 179 is raised until it reaches 179 or 180: 59, 59, 59 become 60, 60, 60. At 178
    // the middle arc is left out, because a third degree would overshoot: 60, 59, 59 become 61,
    // 59, 60. A sum of 179 or more stays as it is.
    for (int sum = 0; (sum = sweeps[0] + sweeps[1] + sweeps[2]) < 179;) {
        ++sweeps[0];
        ++sweeps[2];
        if (sum != 178) ++sweeps[1];
    }
    return sweeps[arc];
}

int sweepSP1(const MeasuredBar& bar) {
    // The height of H above the centre of the arc; below the centre it is negative and the sweep
    // passes 180. With H = 150, R = 50 and D = 50 the ratio is 0.5 and the sweep 180 - 30 = 150.
    // With H = 50, R = 100 and D = 25 it is -0.5 and the sweep 210.
    const double aboveCentre = bar[H] - bar[R];
    // Catches a centre level with H, which would divide by 0, and a ratio of -1 or below, which
    // leaves no sweep to draw.
    if (aboveCentre == 0 || bar[D] / aboveCentre <= -1) return 0;
    return 180 - wholeDegrees(arcSine(bar[D] / aboveCentre));
}

/// How far the sides of a hairpin lean out between its `narrow` and its `wide` end.
template <Dim narrow, Dim wide, Dim height>
int taper(const MeasuredBar& bar) {
    // Each side takes half of the difference: A = 100, O = 160 and B = 300 lean 30 in 300, about 6
    // degrees. The arc between the sides then sweeps 180 - 2 * 6 = 168. The height must not be 0,
    // which the conditions on the rows that use this ensure.
    return wholeDegrees(std::atan((bar[wide] - bar[narrow]) * 0.5 / bar[height]));
}

// Equal widths pass as well: the sides are then parallel and the arc is a full half circle.
bool widensS19(const MeasuredBar& bar) {
    return bar[B] > 0 && bar[O] >= bar[A];
}

// C is the narrow end and K the wide one. Requiring H keeps `taper` from dividing by 0.
bool widensS20(const MeasuredBar& bar) {
    return given<C, H>(bar) && bar[K] >= bar[C];
}

// Half of what the arc lacks to a half turn, rounded down: a sweep of 171 leaves 9 degrees and
// gives 4. The row subtracts it from the first bend and uses it again as the last.
int sideLeanS31(const MeasuredBar& bar) {
    return floorToInt((180 - sweep<C, R>(bar)) * 0.5);
}

// The slope of a leg that runs F and rises R, rounded down: F = 100 and R = 50 give 26. The
// drawing row reads `e46` instead, which starts from the rounded length of that leg and gives 27,
// so the two rows may differ by a degree.
int crankT46(const MeasuredBar& bar) {
    return wholeDegreesDown(std::atan2(bar[R], bar[F]));
}

// Short names keep the table rows readable. Each holds a function of the bar and not a number, so
// the table can be constant while its angles follow the dimensions.
constexpr Angle arcB = sweep<B, R>, arcC = sweep<C, R>, arcA = sweep<A, R>, arcCJ = sweep<C, J>;
// An `off` angle belongs on both sides of its arc and squares the neighbouring legs to the chord.
// `arcCDown` is kept apart from `arcC` because the two round differently.
constexpr Angle offB = offChord<B, R>, offC = offChord<C, R>, halfB = halfSweepOfB, arcCDown = sweepOfCDown;
constexpr Angle rise = sweepFromRise, ring = ringSweep, sp1 = sweepSP1, a13 = firstBend13B;
// The three instances share one correction and belong together in a row: replacing one by a plain
// sweep would break the half turn.
constexpr Angle b10 = sweep10B<0>, c10 = sweep10B<1>, d10 = sweep10B<2>;
// `t19` and `t20` are the lean of one side, so the rows double them when they reduce the arc.
constexpr Angle t19 = taper<A, O, B>, t20 = taper<C, K, H>, t31 = sideLeanS31;
constexpr Angle f46 = crankT46, e46 = hypotenuseSlope<F, R>;

// Has no condition and marks no leg as curved: in a cut row an arc appears as a bend between the
// letters.
constexpr ShapeTerms cut{.use = Cut};
// Under `arcs`, the length of R is a radius and the bend given with it is the sweep, so R must be
// followed by its own angle in the row.
constexpr ShapeTerms onR{.use = Drawing, .arcs = "R"};
// D follows the arc with no length. It is needed because the bend of R is already taken by the
// sweep, and the bend into the last leg would have no place.
constexpr ShapeTerms onRThenBend{.use = Drawing, .arcs = "R", .derived = {{'D', none}}};
// This and the next two serve types without a radius of their own: R is taken as half of the
// dimension that spans the arc, in place of anything entered under R.
constexpr ShapeTerms acrossH{.use = Drawing, .arcs = "R", .derived = {{'R', half<H>}}};
constexpr ShapeTerms acrossJ{.use = Drawing, .arcs = "R", .derived = {{'R', half<J>}}};
constexpr ShapeTerms acrossO{.use = Drawing, .arcs = "R", .derived = {{'R', half<O>}}};
// Combines a radius from O with an empty D, as the rings with hooks need: the sweep of R includes
// the lap, and D then turns into the second hook.
constexpr ShapeTerms acrossOThenBend{.use = Drawing, .arcs = "R", .derived = {{'R', half<O>}, {'D', none}}};
// For types that give the half circle by its length C; R is worked out from it.
constexpr ShapeTerms halfCircleC{.use = Drawing, .arcs = "R", .derived = {{'R', halfCircleRadius}}};
// D and F are the two sides without the arc. They are measured from H and K separately, so the
// sides may differ in height.
constexpr ShapeTerms roundBottom{
    .use = Drawing, .arcs = "R", .derived = {{'R', half<O>}, {'D', aboveArc<H>}, {'F', aboveArc<K>}}};
// Shared by S20 and S21. Its condition matches that of their cut rows, so a bar that does not
// widen gets neither.
constexpr ShapeTerms hairpinS20{.use = Drawing, .when = widensS20, .arcs = "R", .derived = {{'R', half<C>}}};

// clang-format off
constexpr ShapeRow rows[] = {
    {"9 9A 37", "BR",      {ccw(rise)}, cut},
    {"9 9A 37", "R",       {ccw(rise)}, onR},
    {"9B",      "ABRG",    {ccw(offB), ccw(arcB), ccw(offB)}, cut},
    {"9B",      "ARDG",    {ccw(offB), ccw(arcB), ccw(offB)}, onRThenBend},
    {"9C",      "ABRG",    {cw(180), ccw(arcB), cw(180)}, cut},
    {"9C",      "ARDG",    {cw(180), ccw(arcB), cw(180)}, onRThenBend},
    {"9D",      "ABRG",    {ccw(180), ccw(arcB), ccw(180)}, cut},
    {"9D",      "ARDG",    {ccw(180), ccw(arcB), ccw(180)}, onRThenBend},
    {"9E",      "ABRG",    {cw(halfB), ccw(arcB), cw(arcB - halfB)}, cut},
    {"9E",      "ARDG",    {cw(halfB), ccw(arcB), cw(arcB - halfB)}, onRThenBend},
    {"9F",      "ABCDBCE", {ccw(90), ccw(arcC), ccw(90), ccw(90), ccw(arcC), ccw(90)}, cut},
    {"9F",      "ABRFBDBRFBE", {cw(90), ccw(offC), ccw(arcC), ccw(offC), cw(90) * 2,
                                ccw(offC), ccw(arcC), ccw(offC), cw(90)}, onR},
    {"9G 9H 37A", "ABRG",  {ccw(90), ccw(arcB), ccw(90)}, cut},
    {"9G 37A",  "ARDG",    {ccw(90), ccw(arcB), ccw(90)}, onRThenBend},
    {"9H",      "ARDG",    {cw(90), ccw(arcB), cw(90)}, onRThenBend},
    {"9M",      "DABRGE",  {ccw(90), ccw(offB), ccw(arcB), ccw(offB), ccw(90)}, cut},
    {"9M",      "DARFGE",  {ccw(90), ccw(offB), ccw(arcB), ccw(offB), ccw(90)},
                           {.use = Drawing, .arcs = "R", .derived = {{'F', none}}}},
    {"10",      "ARC",     {cw(0), cw(180)}, onR},
    {"10A",     "ACCG",    {ccw(90), ccw(180), ccw(90)}, cut},
    {"10B",     "ABCDE",   {ccw(0), ccw(b10), ccw(c10), ccw(d10)}, {.use = Cut, .when = given<B, C, D, J, K, R>}},
    {"10B",     "ARJKE",   {ccw(0), ccw(b10), ccw(c10), ccw(d10)},
                           {.use = Drawing, .when = given<B, C, D, J, K, R>, .arcs = "RJK"}},
    {"10C",     "ABCA",    {ccw(AH), ccw(180), ccw(AH)}, cut},
    {"11 32",   "ABD",     {ccw(180), ccw(90)}, cut},
    {"11 32",   "ABRD",    {ccw(180), ccw(0), ccw(90)}, onR},
    {"13",      "BDG",     {ccw(arcC), ccw(180)}, cut},
    {"13",      "BRDG",    {ccw(0), ccw(arcC), ccw(180)}, {.use = Drawing, .when = hasSweep, .arcs = "R"}},
    {"13A",     "BDG",     {ccw(arcC), ccw(90)}, cut},
    {"13A",     "BRDG",    {ccw(0), ccw(arcC), ccw(90)}, {.use = Drawing, .when = hasSweep, .arcs = "R"}},
    {"13B",     "ABDE",    {cw(a13), ccw(90 + a13), ccw(90)}, cut},
    {"13B",     "ABRDE",   {cw(a13), ccw(0), ccw(90 + a13), ccw(90)}, onR},
    {"13C",     "ABDE",    {cw(a13), ccw(90 + a13), ccw(90 - EH)}, cut},
    {"13C",     "ABRDE",   {cw(a13), ccw(0), ccw(90 + a13), ccw(90 - EH)}, onR},
    {"24A",     "ABCG",    {cw(180), ccw(180), cw(180)}, cut},
    {"24A",     "ABRCG",   {cw(180), ccw(0), ccw(180), cw(180)}, acrossH},
    {"37B",     "ABRG",    {ccw(135), ccw(arcB), ccw(135)}, cut},
    {"37B",     "ARDG",    {ccw(135), ccw(arcB), ccw(135)}, onRThenBend},
    {"37C",     "ABRG",    {ccw(90), ccw(arcB), ccw(135)}, cut},
    {"37C",     "ARDG",    {ccw(90), ccw(arcB), ccw(135)}, onRThenBend},
    {"40 49",   "AB",      {ccw(90)}, cut},
    {"40",      "ABRD",    {ccw(90), ccw(0), ccw(90)}, onR},
    {"49",      "ABRD",    {cw(90), ccw(0), ccw(90)}, onR},
    {"80",      "ABC",     {ccw(90), ccw(arcCDown)}, {.use = Cut, .when = given<A>}},
    {"80",      "GBC",     {ccw(90), ccw(arcCDown)}, cut},
    {"80A",     "ABCD",    {ccw(90), ccw(arcCDown), ccw(90 - arcCDown)}, {.use = Cut, .when = given<A>}},
    {"80A",     "GBCD",    {ccw(90), ccw(arcCDown), ccw(90 - arcCDown)}, cut},
    {"81",      "BRD",     {cw(0), ccw(rise)}, onR},
    {"84",      "ABCC",    {ccw(arcA), cw(arcA), cw(arcCJ)}, {.use = Cut, .when = given<A, B, C, J, R>}},
    {"84",      "RFBFJF",  {ccw(arcA), cw(arcA), cw(arcCJ), cw(45 - arcCJ), cw(arcCJ)},
                           {.use = Drawing, .when = given<B, C, J, R>, .arcs = "RJ", .derived = {{'F', none}}}},

    {"S11",     "DRD",     {ccw(0), ccw(180)},
                           {.use = Drawing, .arcs = "R", .derived = {{'R', half<O>}, {'D', aboveArc<H>}}}},
    {"S12",     "ABBG",    {cw(90), ccw(180), cw(90)}, cut},
    {"S12",     "ADRFG",   {cw(90), cw(0), ccw(180), cw(90)}, roundBottom},
    {"S16",     "ABBG",    {ccw(90), ccw(180), cw(90)}, cut},
    {"S16",     "ADRFG",   {ccw(90), cw(0), ccw(180), cw(90)}, roundBottom},
    {"S19 DTS", "CC",      {ccw(180 - 2 * t19)}, {.use = Cut, .when = widensS19}},
    {"S19 DTS", "BRC",     {ccw(0), ccw(180 - 2 * t19)},
                           {.use = Drawing, .when = widensS19, .arcs = "R", .derived = {{'R', half<A>}}}},
    {"S20",     "ABDG",    {cw(90 - t20), ccw(180 - 2 * t20), cw(90 - t20)}, {.use = Cut, .when = widensS20}},
    {"S20",     "ABRDG",   {cw(90 - t20), ccw(0), ccw(180 - 2 * t20), cw(90 - t20)}, hairpinS20},
    {"S21",     "ABDG",    {ccw(135), ccw(180 - 2 * t20), ccw(135)}, {.use = Cut, .when = widensS20}},
    {"S21",     "ABRDG",   {ccw(135), ccw(0), ccw(180 - 2 * t20), ccw(135)}, hairpinS20},
    {"S22",     "BRDE",    {ccw(0), ccw(180 - BJ), ccw(BJ)}, halfCircleC},
    {"S30",     "BDE",     {cw(180 + BJ), ccw(EH)}, cut},
    {"S30",     "BRDE",    {cw(0), ccw(180 + BJ), cw(EH)}, {.use = Drawing, .arcs = "R", .derived = {{'R', radiusS30}}}},
    {"S31",     "ABDG",    {cw(90 - AH - t31), ccw(arcC), cw(t31)}, {.use = Cut, .when = given<R>}},
    {"S31",     "ABRDG",   {cw(90 - AH - t31), ccw(0), ccw(arcC), cw(t31)},
                           {.use = Drawing, .when = given<R>, .arcs = "R"}},
    {"S33",     "EDB",     {ccw(90 - DH), ccw(90 + DH)}, cut},
    {"S33",     "EDRB",    {ccw(90 - DH), ccw(0), ccw(90 + DH)}, onR},
    {"SP1",     "BRD",     {cw(0), cw(sp1)}, onR},

    {"T3",      "R",       {ccw(ring)}, acrossO},
    {"T3A",     "ARDG",    {ccw(135), ccw(ring), ccw(135)}, acrossOThenBend},
    {"T3B",     "ARDG",    {ccw(90), ccw(ring), ccw(90)}, acrossOThenBend},
    {"T3G",     "ARDG",    {ccw(90), ccw(ring), ccw(135)}, acrossOThenBend},
    {"T3H",     "ARDG",    {ccw(180), ccw(ring), ccw(180)}, acrossOThenBend},
    {"T15",     "ARORORG", {cw(0), cw(180), cw(0), cw(180), cw(0), cw(180)}, acrossH},
    {"T26",     "ABCRDG",  {ccw(90), ccw(90 + CH), ccw(0), ccw(180 - CH), ccw(90)}, acrossJ},
    {"T29",     "ACD",     {ccw(180), cw(180 - CH)}, cut},
    {"T29",     "ACRD",    {cw(180), cw(0), ccw(180 - CH)}, acrossJ},
    {"T36",     "ACDEG",   {ccw(90), cw(180), ccw(90), ccw(90)}, cut},
    {"T36",     "ABRDEG",  {ccw(90), cw(0), cw(180), ccw(90), ccw(90)}, onR},
    {"T37",     "ABCDEG",  {cw(180), ccw(CH), ccw(180 - 2 * CH), ccw(CH), cw(180)}, cut},
    {"T37",     "ABCRDEG", {cw(180), ccw(CH), ccw(0), ccw(180 - 2 * CH), ccw(CH), cw(180)}, acrossJ},
    {"T42",     "OHO",     {ccw(180), ccw(180)}, cut},
    {"T42",     "KRDAD",   {cw(0), cw(180), cw(0), cw(180)},
                           {.use = Drawing, .arcs = "RA",
                            .derived = {{'R', innerRadiusT42}, {'A', outerRadiusT42}, {'D', sideT42}}}},
    {"T44",     "ABCCBA",  {ccw(180 - BR), cw(CH - BR), ccw(2 * CH), cw(CH - BR), ccw(180 - BR)}, cut},
    {"T44",     "ABCRCBA", {ccw(180 - BR), cw(CH - BR), ccw(0), ccw(2 * CH), cw(CH - BR), ccw(180 - BR)}, acrossO},
    {"T46",     "DBFA",    {ccw(90 + BK), cw(f46), ccw(180)}, {.use = Cut, .when = given<F, R>}},
    {"T46",     "DRBEA",   {ccw(0), ccw(90 + BK), cw(e46), ccw(180)},
                           {.use = Drawing, .arcs = "R", .derived = {{'R', outsideRadius}, {'E', hypotenuse<F, R>}}}},
    {"T48",     "ABDE",    {ccw(180), ccw(180), ccw(EH)}, cut},
    {"T48",     "ABRDE",   {ccw(180), ccw(0), ccw(180), ccw(EH)}, halfCircleC},
    {"T50",     "EDCBGA",  {cw(45), ccw(135), ccw(90 - BH), ccw(FR), ccw(180)}, cut},
    {"T50",     "EDOCRBGA", {cw(45), ccw(0), ccw(135), ccw(0), ccw(90 - BH), cw(FR), ccw(180)},
                           {.use = Drawing, .arcs = "OR",
                            .derived = {{'O', outsideRadius}, {'R', outsideRadius}, {'G', hypotenuse<F, R>}}}},
    {"T51",     "ABCDE",   {ccw(90), cw(DH), cw(180), ccw(DH)}, cut},
    {"T51",     "ABCRDE",  {ccw(90), cw(DH), cw(0), ccw(180), ccw(DH)}, acrossJ},
    {"T56",     "ABCDG",   {ccw(135), ccw(CH), ccw(180 - CH), ccw(135)}, cut},
    {"T56",     "ABCRDG",  {ccw(135), ccw(CH), ccw(0), ccw(180 - CH), ccw(135)}, acrossJ},
    {"T57",     "ABCDEG",  {ccw(135), ccw(CH), ccw(180 - 2 * CH), ccw(CH), ccw(135)}, cut},
    {"T57",     "ABCRDEG", {ccw(135), ccw(CH), ccw(0), ccw(180 - 2 * CH), ccw(CH), ccw(135)}, acrossJ},
    {"T59",     "ACDEG",   {ccw(135), cw(180), ccw(90), ccw(135)}, cut},
    {"T59",     "ABRDEG",  {ccw(135), cw(0), cw(180), ccw(90), ccw(135)}, onR},
    {"T60",     "ACDG",    {ccw(90), ccw(180), ccw(90)}, cut},
    {"T60",     "ABRDG",   {ccw(90), cw(0), cw(180), ccw(90)}, onR},
    {"T61",     "BCDE",    {ccw(90 + CH), ccw(180 - 2 * CH), ccw(90 + CH)}, cut},
    {"T61",     "BCRDE",   {ccw(90 + CH), ccw(0), ccw(180 - 2 * CH), ccw(90 + CH)}, acrossJ},
    {"T63",     "ABCDEG",  {ccw(90), cw(DH), cw(180), ccw(DH), cw(90)}, cut},
    {"T63",     "ABCRDEG", {ccw(90), cw(DH), cw(0), ccw(180), ccw(DH), cw(90)}, acrossJ},
    {"T66",     "ABCDG",   {ccw(90), ccw(CH), ccw(180 - CH), ccw(90)}, cut},
    {"T66",     "ABCRDG",  {ccw(90), ccw(CH), ccw(0), ccw(180 - CH), ccw(90)}, acrossJ},
    {"T67",     "ABCDEG",  {ccw(90), ccw(CH), ccw(180 - 2 * CH), ccw(CH), ccw(90)}, cut},
    {"T67",     "ABCRDEG", {ccw(90), ccw(CH), ccw(0), ccw(180 - 2 * CH), ccw(CH), ccw(90)}, acrossJ},
};
// clang-format on

} // namespace

// The view refers to a constant table that lasts as long as the program, so callers may keep it. A
// code can have several rows, told apart by their use and their condition.
std::span<const ShapeRow> curvedShapes() {
    return rows;
}

} // namespace torvik
