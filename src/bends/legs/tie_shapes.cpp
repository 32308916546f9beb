// The ties with straight legs.

#include "bends/legs/angles.h"
#include "core/numbers/geometry.h"

#include <cmath>

namespace torvik {
namespace {

using enum Dim;
using enum ShapeUse;

/// The slope of a side that rises H over the run K.
int sideSlope(const MeasuredBar& bar) {
    // atan2 needs no division, so a K of 0 gives a quarter turn rather than an error. Equal H and
    // K give 45.
    return wholeDegrees(std::atan2(bar[H], bar[K]));
}

/// The corner where two such sides meet; rounded as a whole, so not always twice their slope.
int cornerOfSides(const MeasuredBar& bar) {
    // Equal H and K give 90. T4 adds and subtracts this one measure, so its first four bends, 180
    // - corner and corner twice over, make exactly 360 whatever the rounding. T12 mixes it with
    // the side slope, so its first three bends can miss 360 by a degree.
    return wholeDegrees(2 * std::atan2(bar[H], bar[K]));
}

/// The sides E of the diamond inside T21 run to the middle of the side C.
int diamondSlope(const MeasuredBar& bar) {
    // Half of C is the side next to the angle and E the hypotenuse: C 100 and E 100 give a cosine
    // of 0.5 and so 60 degrees. T21 then turns 90 - 60 = 30 into the diamond and goes round it
    // with 120, 60, 120 and 60, which make 360 for any slope. An E of 0 would divide by zero, so
    // it gives a slope of 0.
    return bar[E] == 0 ? 0 : wholeDegrees(arcCosine(bar[C] / 2.0 / bar[E]));
}

// Picks the first T7D row, whose three middle bends CH, DJ and 180 - CH - DJ make 180 together: CH
// 50 and DJ 30 leave 100 for the third. When it fails, the drawing has no other T7D row among the
// ties, while the cut length can still take the second one if D is missing.
bool closesT7D(const MeasuredBar& bar) {
    // Equal slopes fail too.
    return DJ.of(bar) < CH.of(bar);
}

// Guards T47 and T58, whose second bend is BK - CR. With BK 60 and CR 25 that bend is 35 and the
// next one 90 - 25 = 65. Were CR the larger, the bend would be negative and layOutLegs would make
// it straight, giving legs for a tie that cannot be bent this way.
bool steepensAtC(const MeasuredBar& bar) {
    return CR.of(bar) < BK.of(bar);
}

/// A last bend that comes out a few degrees the wrong way is a straight joint; further, the tie is impossible.
bool possibleT62(const MeasuredBar& bar) {
    // The difference is tested before layOutLegs cuts it off at 0. CH 30 and DR 35 give -5, which
    // passes and becomes straight; CH 30 and DR 40 give -10, which is refused. Only the cut length
    // row asks this. The drawing row has the same bends and no condition, so it draws such a bar
    // with a straight last joint.
    return (CH - DR).of(bar) > -10;
}

// Wrapping the functions in Angle lets the rows calculate with them, as in 180 - 2 * diamond; the
// functions themselves run only when a bar is measured. Each one takes one of the two measured
// places in an Angle, and a third would stop the constexpr table from compiling. The slope e52
// comes from F and J, the same pair that gives T52 its derived leg E, so the two must change
// together.
constexpr Angle side = sideSlope, corner = cornerOfSides, diamond = diamondSlope, e52 = hypotenuseSlope<F, J>;

// clang-format off
constexpr ShapeRow rows[] = {
    {"T1",      "ABCDEG",     {ccw(135), ccw(90) * 3, ccw(135)}},
    {"T1A",     "ABCDEFG",    {ccw(135), ccw(90) * 4, ccw(135)}},
    {"T1B T30", "ABCDEFG",    {ccw(90) * 6}},
    {"T2 T10",  "ABCDEG",     {ccw(90) * 5}},
    {"T3C",     "ACCCCCG",    {ccw(72) * 6}},
    {"T3D",     "ACCCCCCG",   {ccw(60) * 7}},
    {"T3E",     "ACCCCCCCG",  {ccw(52) * 8}},
    {"T3F",     "ACCCCCCCCG", {ccw(45) * 9}},
    {"T3J",     "ACCCCCCCCG", {ccw(135), ccw(45) * 7, ccw(135)}},
    {"T3K",     "ABCBCBCBCG", {ccw(CH), ccw(90 - CH) * 2, ccw(CH) * 2, ccw(90 - CH) * 2, ccw(CH) * 2}},
    {"T3L",     "ABCDCBCDCG", {ccw(90 - CK) * 2, ccw(CK) * 2, ccw(90 - CK) * 2, ccw(CK) * 2, ccw(90 - CK)}},
    {"T3M",     "ACCBCCBG",   {ccw(CH), ccw(180 - 2 * CH), ccw(CH) * 2, ccw(180 - 2 * CH), ccw(CH) * 2}},
    {"T3N",     "ACCDCCG",    {cw(CH), cw(180 - 2 * CH), cw(CH) * 2, cw(180 - 2 * CH), cw(CH)}},
    {"T3P",     "ABCDCBCDCG", {ccw(135), ccw(90 - CK), ccw(CK) * 2, ccw(90 - CK) * 2, ccw(CK) * 2, ccw(135)}},
    {"T4",      "ABCDEG",     {cw(180 - corner), cw(corner), cw(180 - corner), cw(corner), cw(180 - corner)},
                              {.when = given<H, K>}},
    {"T4A",     "ABCDEG",     {cw(135), cw(corner), cw(180 - corner), cw(corner), cw(135)}, {.when = given<H, K>}},
    {"T4 T4A",  "ABCDEG",     {cw(90) * 5}},
    {"T5",      "ABG",        {ccw(180), ccw(90)}},
    {"T5A",     "ABCE",       {ccw(180), ccw(90), cw(90)}},
    {"T5B",     "ABCDG",      {ccw(180), cw(90), ccw(90), ccw(180)}},
    {"T6",      "ABCDEG",     {ccw(90) * 4, ccw(135)}},
    {"T7",      "ABCDEG",     {ccw(90), ccw(90), ccw(180 - DH), ccw(DH), ccw(90)}},
    {"T7A T14", "ABCDEG",     {ccw(90 - BJ), ccw(90 + BJ), ccw(180 - DH), ccw(DH), ccw(90 - BJ)}},
    {"T7B",     "ABCDEG",     {ccw(135), ccw(90), ccw(180 - DH), ccw(DH), ccw(135)}},
    {"T7C",     "ABCDEG",     {ccw(135), ccw(90 + BJ), ccw(180 - DH), ccw(DH), ccw(135)}},
    {"T7D",     "ABCDEFG",    {cw(90), cw(CH), cw(DJ), cw(180 - CH - DJ), cw(90), cw(90)}, {.when = closesT7D}},
    {"T7D",     "ABCDEFG",    {cw(90), cw(0) * 3, cw(90), cw(90)}, {.use = Cut, .when = missing<D>}},
    {"T7E",     "ABCDEG",     {cw(135), cw(90), cw(DH), cw(90 - DH + ER), cw(225 - ER)}},
    {"T7F",     "ABCDEG",     {ccw(180 - BH), ccw(BH), ccw(180 - DJ), ccw(DJ), ccw(180 - DJ)}},
    {"T7G",     "ABCDEG",     {cw(135), cw(90), cw(90 - DK), cw(90 + DK), cw(135)}},
    {"T8",      "ABCDEG",     {ccw(90), ccw(90), ccw(180 - DH), ccw(DH), ccw(135)}},
    {"T9",      "ABG",        {ccw(135), ccw(90)}},
    {"T9A",     "ABG",        {ccw(135), ccw(180)}},
    {"T9B",     "ABCG",       {cw(135), cw(CH), cw(180)}},
    {"T11",     "ABCDEFG",    {ccw(90), ccw(90 - CH), ccw(CH), ccw(90) * 3}, {.when = alternateSet}},
    {"T11",     "ABCDEFG",    {ccw(90) * 3, ccw(90 - EH), ccw(EH), ccw(90)}},
    {"T12",     "ABCDG",      {ccw(corner), ccw(180 - side) * 2, ccw(corner)}, {.when = given<H, K>}},
    {"T13",     "ABCDG",      {ccw(90 + side), ccw(180 - side) * 2, ccw(90 + side)}, {.when = given<H, K>}},
    {"T17",     "ABG",        {ccw(135), ccw(135)}},
    {"T18",     "ABCDEFG",    {ccw(90), ccw(CH), ccw(90 - DJ), ccw(90 - CH + DJ), ccw(90) * 2}, {.use = Cut}},
    {"T18",     "ABCDEFG",    {ccw(90), ccw(CH), ccw(90 - CH + DJ), ccw(90 - DJ), ccw(90) * 2}, {.use = Drawing}},
    {"T19",     "ABCDEFG",    {ccw(180), ccw(90) * 4, ccw(135)}},
    {"T20",     "ABCBDBCEFJFEFG", {ccw(90) * 13}},
    {"T21",     "ABCBCDEEEEG", {ccw(90) * 5, ccw(90 - diamond), ccw(2 * diamond), ccw(180 - 2 * diamond),
                                ccw(2 * diamond), ccw(180 - 2 * diamond)}},
    {"T22",     "ABCDG",      {ccw(90 - BK + AH), cw(90 - BK), cw(90 - BK), ccw(90 - BK + AH)}},
    {"T23",     "ABCDG",      {cw(180), cw(90), cw(90 - DK), ccw(90 - DK + GH)}},
    {"T24",     "ABCDG",      {cw(180), cw(90), cw(90 - DK), ccw(90 - DK)}},
    {"T25",     "ABCDG",      {cw(90), cw(90), cw(90 - DK), ccw(90)}, {.use = Cut}},
    {"T25",     "ABCDG",      {cw(90), cw(90), cw(DK), ccw(90)}, {.use = Drawing}},
    {"T27",     "ABCD",       {ccw(135), ccw(90), ccw(135)}},
    {"T28",     "ABCDCBCECG", {ccw(135), ccw(90) * 7, ccw(135)}},
    {"T31",     "ABCDEFEG",   {ccw(90) * 7}},
    {"T32",     "ABCG",       {ccw(180), ccw(90), ccw(180)}},
    {"T33",     "ABCDEFEG",   {ccw(135), ccw(90) * 5, ccw(135)}},
    {"T34",     "ABCDEFJG",   {cw(90) * 5, ccw(90), cw(90)}},
    {"T35",     "ABCDEG",     {ccw(135), ccw(90), ccw(DH), ccw(180 - DH), ccw(135)}},
    {"T38",     "ABCDEFGAB",  {ccw(90) * 4, ccw(90 + FH), cw(FH), ccw(90) * 2}, {.use = Drawing}},
    {"T39",     "ABCDEFGAB",  {ccw(90) * 3, ccw(EH), ccw(90 - EH + FR), ccw(90 - FR), ccw(90) * 2}, {.use = Drawing}},
    {"T40",     "ACDEFGA",    {ccw(135), ccw(90), ccw(EH), ccw(90 - EH + FR), ccw(90 - FR), ccw(135)}, {.use = Drawing}},
    {"T41",     "ABCDEF",     {ccw(90), ccw(90), ccw(DH), ccw(90), ccw(90)}},
    {"T43",     "ABCDEDCA",   {ccw(135), ccw(CH), cw(CH - DR), ccw(180 - DR) * 2, cw(CH - DR), ccw(135 - CH + DR)}},
    {"T45",     "ABCDEDCA",   {ccw(90), ccw(180 - CH), ccw(90 - DR), ccw(CH + DR - 90) * 2, ccw(90 - DR), ccw(180 - CH)}},
    {"T47",     "ABCDEFG",    {cw(180), ccw(BK - CR), cw(90 - CR), cw(90) * 3}, {.when = steepensAtC}},
    {"T52",     "DCBEA",      {ccw(90), ccw(BK), cw(e52), ccw(180)}, {.derived = {{'E', hypotenuse<F, J>}}}},
    {"T53",     "GEDCBCDEG",  {ccw(90), ccw(90 - DR), cw(CH - DR), ccw(CH) * 2, cw(CH - DR), ccw(90 - DR), ccw(90)}},
    {"T54",     "ABCBCDEEEEG", {ccw(135), ccw(90) * 4, ccw(90 - diamond), ccw(2 * diamond), ccw(180 - 2 * diamond),
                                ccw(2 * diamond), ccw(180 - 2 * diamond)}},
    {"T55",     "ABCDEFJG",   {ccw(135), ccw(90) * 4, cw(90), ccw(135)}},
    {"T58",     "ABCDEFG",    {cw(180), ccw(BK - CR), cw(90 - CR), ccw(90), cw(90) * 2}, {.when = steepensAtC}},
    {"T62",     "ABCD",       {ccw(90 - BO), cw(90 - CH), ccw(CH - DR)}, {.use = Cut, .when = possibleT62}},
    {"T62",     "ABCD",       {ccw(90 - BO), cw(90 - CH), ccw(CH - DR)}, {.use = Drawing}},
    {"T64",     "ABCDEFG",    {ccw(90), ccw(90), ccw(DH), ccw(90), ccw(90), cw(DH)}},
    {"T87",     "ABCDEFGA",   {ccw(90), ccw(90), ccw(DH), ccw(90 - DH) * 2, ccw(DH), ccw(90)}},
    {"T88",     "ABCDEFGA",   {ccw(135), ccw(90), ccw(DH), ccw(90 - DH) * 2, ccw(DH), ccw(135)}},
    {"T89",     "ABCEFGA",    {cw(135), cw(90), cw(90), cw(FK), cw(90 - FK), cw(135)}},
    {"T90",     "ABCDEFGA",   {ccw(135), ccw(90 - CH), ccw(CH), ccw(90), ccw(90 - FJ), ccw(FJ), ccw(135)}},
    {"T91",     "ABCDEFOG",   {cw(90), cw(90), cw(DH), cw(90 - DH), cw(90 - FJ), cw(FJ), cw(90)}},
    {"T92",     "ABCEFGA",    {cw(135), cw(90), cw(EH), cw(90 - EH), cw(90), cw(135)}},
    {"T93",     "ABEGHOKA",   {ccw(135 + BC), cw(ED), ccw(ED - BC), ccw(90), ccw(90), ccw(90 + KJ), ccw(135 - KJ)}},
};
// clang-format on

} // namespace

// The order matters for codes with several rows. T4 and T4A have rows for a given H and K ahead of
// the plain right-angled row they share, and T11 has its alternateSet row ahead of the
// unconditional one; put first, the plain rows would hide the others. T18 and T25 have separate
// rows for cut and drawing with different bends: at DK 30 the third bend of T25 is 60 for the cut
// length and 30 for the drawing. T38, T39 and T40 have rows for the drawing only.
std::span<const ShapeRow> tieShapes() {
    return rows;
}

} // namespace torvik
