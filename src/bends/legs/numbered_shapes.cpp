// The numbered types with straight legs that lie in one plane, and the legs that the cut length counts for those
// that leave it.

#include "bends/legs/angles.h"
#include "core/numbers/geometry.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using enum ShapeUse;

/// Both cranks of a truss bar rise by H; a bar with only the second takes the slope from that one.
int secondCrank(const MeasuredBar& bar) {
    // With C given, E is not looked at and both cranks get the same angle. With C at 0, the angle
    // comes from E and H instead.
    return (bar[C] == 0 ? EH : CH).of(bar);
}

/// The end legs of 4A lean out over what the overall length O leaves beside the inner length R.
bool endsLeanOut(const MeasuredBar& bar) {
    // Also keeps the reach in endLean above zero, since O has to exceed R.
    return bar[O] > bar[R] && bar[R] > 0;
}

// The angle between an end leg and the line of the bar, from the reach the leg has to cover. With
// both A and G given they share the spare length, otherwise one leg takes all of it. For O = 100,
// R = 80 and A = G = 20 the reach is 10, and the arc cosine of 10 / 20 is 60 degrees.
template <Dim end>
int endLean(const MeasuredBar& bar) {
    // A leg of no length would make the division below a division by zero.
    if (bar[end] == 0) return 0;
    const double reach = (bar[O] - bar[R]) / (given<A, G>(bar) ? 2.0 : 1.0);
    return wholeDegrees(arcCosine(reach / bar[end]));
}

// A template, so that each leg gets a plain function of the bar that can be turned into an Angle
// below.
template <Dim leg>
int riseOfH(const MeasuredBar& bar) {
    return riseAngle(bar[leg], bar[H]);
}

// Chooses the row of type 19 whose second bend is taken from D and H, where the plain row takes it
// from D and K.
bool style101(const MeasuredBar& bar) {
    return bar.customerStyle101();
}

// Chooses four right angles for type 25 in place of bends that depend on C and H. Both forms turn
// through 360 degrees in all, since 180 - CH and CH cancel out.
bool bentSquare(const MeasuredBar& bar) {
    return bar.squareType25();
}

// Keeps DH - ER from going negative in the rows for 35 and 35B. With DH = 40 and ER = 15, type 35
// turns 40 clockwise, then 25 and 15 back, so J runs parallel to C.
bool flattensAtE(const MeasuredBar& bar) {
    return ER.of(bar) <= DH.of(bar);
}

// The opposite case, for 35A: with DH = 15 and ER = 40 the bar turns 15 and a further 25
// clockwise, then 40 back. Equal angles satisfy both tests and leave a straight joint between D
// and E.
bool steepensAtE(const MeasuredBar& bar) {
    return ER.of(bar) >= DH.of(bar);
}

/// What is left of the height H of type 48 for leg E, after the sloped leg D.
double heightLeft48(const MeasuredBar& bar) {
    // D is the long side of a right triangle on K. With H = 100, D = 50 and K = 30 it climbs 40
    // and leaves 60. A D shorter than K makes no triangle; the 0 returned then makes reaches48
    // fail, as does a negative rest when D climbs beyond H.
    return bar[D] < bar[K] ? 0 : bar[H] - otherSide(bar[D], bar[K]);
}

// E must be longer than the height it climbs, which keeps the ratio in slope48 between 0 and 1 and
// its divisor above zero. A bar that fails gets the last row of type 48, where E and F run
// straight on from D.
bool reaches48(const MeasuredBar& bar) {
    return heightLeft48(bar) > 0 && bar[E] > heightLeft48(bar);
}

// Only meaningful once reaches48 holds. With 60 left and E = 120, the arc sine of 0.5 gives 30
// degrees.
int slope48(const MeasuredBar& bar) {
    return wholeDegrees(arcSine(heightLeft48(bar) / bar[E]));
}

/// Leg E of type 71 spans what the width K leaves beside D.
bool reaches71(const MeasuredBar& bar) {
    // E may equal the remaining width, in which case it lies flat with a slope of 0. Since K
    // exceeds D, E cannot be 0 here, so slope71 can divide by it.
    return bar[K] > bar[D] && bar[E] >= bar[K] - bar[D];
}

int slope71(const MeasuredBar& bar) {
    // Without the cast this would be an integer division. With K = 100, D = 60 and E = 80, 40 / 80
    // is 0.5 and gives 60 degrees, where a whole quotient of 0 would give 90. The row then turns
    // by 60 and by 90 - 60 = 30, a right angle together.
    return wholeDegrees(arcCosine(static_cast<double>(bar[K] - bar[D]) / bar[E]));
}

/// The sides of a peak of height H on the base K.
int peakSlope(const MeasuredBar& bar) {
    // The factor 0.5 halves the base and also makes the division a floating-point one. H = 30 on K
    // = 60 gives 45 degrees, so type 74 turns 45 up, 90 over the peak and 45 back to its first
    // heading. The rows that use this ask for H and K to be given, which keeps K from being 0.
    return wholeDegrees(std::atan(bar[H] / (bar[K] * 0.5)));
}

// Named here so that the rows can calculate with them as they do with CH or DK, as in 90 - riseB
// or 2 * peak. The functions behind them run on a particular bar, not when the table is built.
constexpr Angle crank2 = secondCrank, leanA = endLean<A>, leanG = endLean<G>;
constexpr Angle riseB = riseOfH<B>, riseC = riseOfH<C>, riseD = riseOfH<D>;
constexpr Angle e48 = slope48, e71 = slope71, peak = peakSlope;

// clang-format off
constexpr ShapeRow rows[] = {
    {"1",       "ABG",     {ccw(180), ccw(180)}},
    {"1A 1B",   "AB",      {ccw(180)}, {.use = Drawing}},
    {"1A 1B 2A 2B", "ABG", {ccw(90), ccw(90)}, {.use = Cut}},
    {"2 9L",    "ABG",     {ccw(90), ccw(90)}},
    {"2C 2D",   "ABCD",    {ccw(90) * 3}, {.use = Cut}},
    {"2E",      "ABCD",    {ccw(90), ccw(90), cw(90)}, {.use = Cut}},
    {"3",       "ABCDEFG", {cw(180), cw(CH), ccw(CH), ccw(crank2), cw(crank2), cw(180)}},
    {"3E",      "ABCDCECFCGA", {cw(90), ccw(CH), cw(CH) * 2, ccw(CH) * 2, cw(CH) * 2, ccw(CH), cw(90)}},
    {"4",       "ABCDEFG", {cw(90), cw(CH), ccw(CH), ccw(crank2), cw(crank2), cw(90)}},
    {"4A",      "ABCDEFG", {cw(leanA), cw(CH), ccw(CH), ccw(CH), cw(CH), cw(leanG)}, {.when = endsLeanOut}},
    {"4B",      "ABCDEFG", {ccw(90), cw(CH), ccw(CH), ccw(crank2), cw(crank2), ccw(90)}},
    {"4C",      "ABCDEFG", {ccw(90 - AR), cw(CH), ccw(CH), ccw(EK), cw(EK), ccw(90 - GJ)}},
    {"5",       "ABCDG",   {cw(180), cw(CH), ccw(CH), ccw(180)}},
    {"5A",      "ABCDG",   {cw(180), cw(CH), ccw(CH), cw(180)}},
    {"5B",      "ABCG",    {ccw(180), ccw(BH), ccw(180)}},
    {"6 33",    "ABCDG",   {cw(90), cw(CH), ccw(CH), ccw(90)}},
    {"6A 27",   "ABCDG",   {cw(90), cw(CH), ccw(CH), cw(90)}},
    {"6D",      "ABCDEF",  {cw(90), cw(CH), ccw(CH), ccw(90), cw(90)}},
    {"6E",      "ABCDEF",  {cw(90), cw(CH), ccw(CH), cw(90), ccw(90)}},
    {"6F",      "ABCDG",   {cw(90), ccw(CH), cw(CH), ccw(90)}},
    {"7",       "ACDEG",   {cw(180), ccw(CH), ccw(CH), cw(180)}},
    {"7A",      "ACDEG",   {cw(180), ccw(CH), cw(CH), ccw(180)}},
    {"7B",      "ACDEG",   {ccw(180), ccw(CH), ccw(CH), ccw(180)}},
    {"7C",      "ACDEG",   {ccw(135), ccw(CH), ccw(EH), ccw(135)}},
    {"7D",      "ACDEG",   {ccw(180 - CH), ccw(CH), ccw(EH), ccw(180 - CH)}},
    {"8",       "ABG",     {ccw(90), cw(90)}},
    {"12",      "ABCDE",   {cw(180), cw(90), cw(DH), ccw(DH)}},
    {"12A",     "ABCDE",   {cw(90), cw(90), cw(180 - DH), ccw(0)}, {.use = Cut}},
    {"12A",     "ABCDE",   {cw(180), cw(90), cw(180 - DH), ccw(0)}, {.use = Drawing}},
    {"12B",     "ABCD",    {ccw(135), ccw(90), cw(90)}},
    {"12C",     "ABC",     {cw(180 - BK), ccw(BH)}},
    {"14",      "ABCDE",   {ccw(90 - BH), ccw(BH), ccw(DK), ccw(90 - DK)}},
    {"14X",     "ABCDEFG", {cw(90), ccw(90 - CH), ccw(CH), ccw(EK), ccw(90 - EK), cw(90)}},
    {"16",      "ABCDE",   {cw(90), cw(90), cw(DH), ccw(0)}},
    {"17",      "BCD",     {ccw(90), ccw(90)}},
    {"18",      "ABC",     {ccw(180), cw(90)}},
    {"19",      "BCD",     {ccw(BH), cw(DH)}, {.when = style101}},
    {"19",      "BCD",     {ccw(BH), cw(DK)}},
    {"20",      "BCD",     {ccw(90), cw(90)}},
    {"20A",     "ABCD",    {ccw(90), ccw(90), cw(90)}},
    {"21",      "ABCD",    {ccw(180), ccw(90), ccw(180 - DH)}},
    {"22",      "ABCDEFG", {cw(180), cw(CH), ccw(CH), ccw(EK), cw(EK), cw(180)}},
    {"22A",     "ABCDEFG", {ccw(180), cw(CH), ccw(CH), ccw(EK), cw(EK), ccw(180)}},
    {"23",      "ABCDEFG", {cw(90), cw(CH), ccw(CH), ccw(EK), cw(EK), cw(90)}},
    {"23A",     "ABCDEFG", {ccw(90), cw(CH), ccw(CH), ccw(EK), cw(EK), ccw(90)}},
    {"24",      "ABG",     {ccw(180), cw(180)}},
    {"25",      "BCDEF",   {ccw(90) * 4}, {.when = bentSquare}},
    {"25",      "BCDEF",   {ccw(180 - CH), ccw(CH), ccw(CH), ccw(180 - CH)}, {.use = Cut}},
    {"25B",     "BCDEF",   {ccw(180 - CJ), ccw(CJ + DR - 90), ccw(270 - EH - DR), ccw(180 - EH)}, {.use = Cut}},
    {"26 26A",  "BCDEF",   {ccw(90) * 4}, {.use = Cut}},
    {"26C",     "ACDEG",   {ccw(180), ccw(90), ccw(90), ccw(180)}, {.use = Cut}},
    {"33A",     "BCDEF",   {cw(CH), ccw(CH), cw(EJ), ccw(EJ)}},
    {"33B",     "BCDEF",   {cw(CH), ccw(CH), cw(EJ), cw(90 - EJ)}},
    {"34",      "BCD",     {ccw(BH), ccw(180 - DJ)}},
    {"35 35A 35B", "ABCDE", {cw(90), cw(90), cw(DJ), ccw(DJ - ER)}, {.when = alternateSet}},
    {"35",      "ABCDEJ",  {cw(90), cw(90), cw(DH), ccw(DH - ER), ccw(ER)}, {.when = flattensAtE}},
    {"35A",     "ABCDEJ",  {cw(90), cw(90), cw(DH), cw(ER - DH), ccw(ER)}, {.when = steepensAtE}},
    {"35A",     "ABCDEJ",  {cw(90), cw(90), cw(DH), ccw(0), ccw(0)}, {.use = Cut, .when = missing<E>}},
    {"35B",     "ABCDEJ",  {cw(90), cw(90), cw(DH), ccw(DH - ER), cw(90 - ER)}, {.when = flattensAtE}},
    {"36",      "ABC",     {ccw(AH), ccw(180 - CH)}, {.when = alternateSet}},
    {"36",      "ABC",     {ccw(180), ccw(180 - CH)}},
    {"36A",     "BCD",     {ccw(180 - CH), cw(180 - CH)}},
    {"36B",     "BCDEFG",  {ccw(180 - CH), cw(180 - CH), cw(90), ccw(90), ccw(90)}},
    {"39",      "ABCDEFG", {ccw(riseB), ccw(90 - riseB), cw(90), cw(90), ccw(90 - riseB), ccw(riseB)}},
    {"41",      "ABCDEG",  {ccw(135), ccw(90) * 3, ccw(135)}},
    {"42 43",   "BCDEF",   {ccw(90) * 4}},
    {"44",      "BCD",     {ccw(CH), cw(90)}},
    {"45",      "BCDEF",   {cw(90) * 3, ccw(90)}},
    {"45A",     "ABCDEFG", {cw(90), ccw(90) * 4, cw(90)}},
    {"46",      "ABCDG",   {cw(90), cw(90), cw(DH), ccw(90 - DH)}, {.use = Cut, .when = alternateSet}},
    {"46",      "BCDEF",   {cw(90), cw(90), cw(EH), ccw(90 - EH)}, {.use = Cut}},
    {"46",      "ABCDG",   {cw(90), cw(90), cw(DH), ccw(DH)}, {.use = Drawing, .when = alternateSet}},
    {"46",      "BCDEF",   {cw(90), cw(90), cw(EH), ccw(EH)}, {.use = Drawing}},
    {"46B",     "ABCDE",   {cw(AK), cw(90), cw(90 - DO), ccw(90 - ER)}},
    {"46C",     "ABCDE",   {cw(180 - AK), cw(90), cw(90 - DO), ccw(90 - ER)}},
    {"47",      "ABCDE",   {cw(180), cw(90), cw(90), ccw(90)}},
    {"48",      "BCDEF",   {ccw(90), ccw(90 - DK), ccw(90 - e48), ccw(DK + e48)}, {.use = Cut, .when = reaches48}},
    {"48",      "BCDEF",   {ccw(90), ccw(90 - DK), ccw(90 + DK - e48), ccw(e48)}, {.use = Drawing, .when = reaches48}},
    {"48",      "BCDEF",   {ccw(90), ccw(90 - DK), ccw(0), ccw(0)}},
    {"48A",     "ABCD",    {cw(BK), cw(180 - BK - CR), cw(CR)}},
    {"48B",     "ABCD",    {ccw(180 - BK), cw(180 - BK - CR), ccw(180 - CR)}},
    {"48C",     "BCDE",    {ccw(90 - BK), ccw(90), ccw(ER)}},
    {"71",      "BCDEF",   {cw(90), cw(90), cw(0), cw(0)}, {.when = missing<E>}},
    {"71",      "BCDEF",   {cw(90), cw(90), cw(e71), cw(90 - e71)}, {.when = reaches71}},
    {"72",      "BCDE",    {ccw(90), cw(90), ccw(90)}},
    {"72A",     "BCDEF",   {ccw(90), cw(90), ccw(90), cw(90 - FH)}},
    {"72B",     "ABCDE",   {ccw(90), ccw(90), cw(90), ccw(90)}},
    {"72C",     "ABCDEF",  {ccw(90), ccw(90), cw(90), ccw(90), cw(90)}},
    {"74",      "BCDE",    {ccw(peak), cw(2 * peak), ccw(peak)}, {.use = Cut, .when = given<C, D, H, K>}},
    {"74",      "BCDE",    {ccw(45), cw(45), ccw(135)}, {.use = Cut}},
    {"74",      "BCDE",    {ccw(riseC), cw(180 - riseC - riseD), ccw(riseD)}, {.use = Drawing, .when = given<C, D>}},
    {"74A",     "BCDE",    {ccw(90), cw(2 * peak), ccw(peak)}, {.use = Cut, .when = given<C, D, H, K>}},
    {"74A",     "BCDE",    {ccw(90), cw(45), ccw(135)}, {.use = Cut}},
    {"74B",     "BCDE",    {ccw(180), cw(2 * peak), ccw(180)}, {.use = Cut, .when = given<C, D, H, K>}},
    {"74B",     "BCDE",    {ccw(180), cw(45), ccw(180)}, {.use = Cut}},
    {"74B",     "BCDE",    {ccw(180), cw(180 - riseC - riseD), ccw(180)}, {.use = Drawing, .when = given<C, D>}},
    {"74C",     "ABCG",    {ccw(180 - BK), cw(180 - BK - CR), ccw(90 - CR)}},
    {"74D",     "ABCG",    {ccw(90 - BK), cw(180 - BK - CR), ccw(90 - CR)}},
    {"74E",     "ABCG",    {cw(180 - BH), cw(BH + CJ), cw(180 - CJ)}},
    {"75",      "BCDEFG",  {ccw(90), cw(90) * 3, ccw(90)}},
    {"82",      "BCDEF",   {ccw(BH), cw(90), cw(90), cw(FK)}},
    {"82A",     "BCDEF",   {cw(BH), cw(90), cw(90), cw(FK)}},
    {"83",      "ABCD",    {ccw(90 - AH), ccw(90 - CK), ccw(CK)}},
};
// clang-format on

} // namespace

// A type can have several rows, for cutting and for drawing or for different conditions. A row
// without a condition fits whenever a conditional one for the same use does, so only their order
// tells them apart: keep the conditional row first, as in 19, 25, 36, 46, 48 and 74. As a check on
// a changed row, count one bend fewer than letters and add up the turns. Both sloped rows of 48
// come to 270 degrees whatever DK and e48 are, and a crank written cw(CH), ccw(CH) comes back to
// its old heading.
std::span<const ShapeRow> numberedShapes() {
    // The span refers to a constant table that lives as long as the program, so callers may keep
    // it.
    return rows;
}

} // namespace torvik
