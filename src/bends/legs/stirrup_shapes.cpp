// The stirrups with straight legs.

#include "bends/legs/angles.h"

namespace torvik {
namespace {

// Guards S24 and S26, which both bend by DJ - CK. With CK 20 and DJ 50 that bend is 30, and S24
// comes out as 30 counterclockwise, 70 and 70 clockwise, 30 counterclockwise. With the two slopes
// swapped it would be -30, which layOutLegs turns into a straight joint, so the bar would get legs
// of a different shape instead of being refused. S25 adds the two slopes and needs no such test.
bool flaresOut(const MeasuredBar& bar) {
    // Both slopes are in whole degrees, and equal ones fail as well: the bend would be 0, and the
    // legs C and D would run on in one line.
    return CK.of(bar) < DJ.of(bar);
}

// clang-format off
constexpr ShapeRow rows[] = {
    {"S1",  "ABCDG",     {cw(135), ccw(90), ccw(90), cw(135)}},
    {"S2",  "ABCDG",     {ccw(135), ccw(90), ccw(90), cw(135)}},
    {"S2A", "ABCDG",     {ccw(135), ccw(90), ccw(90), cw(90)}},
    {"S2B", "ABCDG",     {cw(AK), ccw(90), ccw(90), cw(90)}},
    {"S2C", "ABCDG",     {cw(AK), ccw(90), ccw(90), cw(180 - GR)}},
    {"S2D", "ABCDE",     {cw(90), ccw(90), ccw(90), cw(180 - EK)}},
    {"S3",  "ABCDG",     {ccw(135), ccw(90), ccw(90), ccw(135)}},
    {"S3B", "ABCDG",     {ccw(180 - AK), ccw(90), ccw(90), ccw(180 - AK)}},
    {"S4",  "ABCDG",     {cw(90), ccw(90), ccw(90), cw(90)}},
    {"S4D", "BCDEFGK",   {cw(90), cw(90), ccw(90), ccw(90), cw(90), cw(90)}},
    {"S4E", "ABCDEFG",   {ccw(180), cw(90), ccw(90), ccw(90), cw(90), ccw(180)}},
    {"S5",  "ABCDG",     {ccw(90) * 3, cw(90)}},
    {"S5A", "ABCDEF",    {ccw(90) * 4, cw(90)}},
    {"S5B", "BCDEF",     {ccw(90), ccw(DK), ccw(90 - DK), cw(90)}},
    {"S5C", "BCDEFG",    {ccw(90) * 3, cw(FK), ccw(90)}},
    {"S6",  "ABCDG",     {ccw(90) * 4}},
    {"S7",  "ABCDG",     {cw(180), ccw(90), ccw(90), cw(180)}},
    {"S7A", "ABCDG",     {cw(180), ccw(90), ccw(90), cw(90)}},
    {"S7B", "ABCDG",     {cw(180), ccw(90), ccw(90), ccw(90)}},
    {"S8",  "ABCDG",     {ccw(180), ccw(90), ccw(90), cw(180)}},
    {"S9",  "ABCDG",     {ccw(180), ccw(90), ccw(90), ccw(180)}},
    {"S9A", "ABCDG",     {ccw(180), ccw(90 - CH), ccw(90 + CH), ccw(180)}},
    {"S9B", "ABCDEG",    {ccw(135), ccw(90 - CH), ccw(CH), ccw(90), ccw(135)}},
    {"S9C", "ABCDEFG",   {ccw(AH), ccw(90) * 4, ccw(GK)}},
    {"S9D", "ABCDG",     {ccw(90), ccw(90 - CH), ccw(90 + CH), ccw(90)}},
    {"S9E", "ABCDEFGJR", {cw(90), cw(90), cw(DH), ccw(DH), ccw(DH), cw(DH), cw(90), cw(90)}},
    {"S9F", "ABCDG",     {cw(90), ccw(90 - CH), ccw(90 + CH), cw(90)}},
    {"S9G", "ABCDEG",    {ccw(180), ccw(90 - CH), ccw(CH), ccw(90), ccw(180)}},
    {"S9H", "ABCDEFG",   {cw(90), cw(90), cw(DH), ccw(DH), ccw(FJ), cw(FJ)}},
    {"S9J", "ACDG",      {cw(CH), ccw(90 + CH), cw(90)}},
    {"S9K", "ABCDG",     {cw(90), ccw(90), ccw(180 - DH), ccw(DH)}},
    {"S9L", "ABCDG",     {ccw(135), ccw(90), ccw(180 - DH), cw(270 - DH)}},
    {"S9M", "ABCDG",     {cw(90), ccw(90), ccw(DH), ccw(180 - DH)}},
    {"S9N", "ABCDEF",    {ccw(90), ccw(CK), ccw(90 - CK), ccw(90), cw(90)}},
    {"S9P", "ABCDEG",    {ccw(BH), ccw(90 - BH), ccw(90), ccw(EJ), cw(EJ)}},
    {"S9Q", "ABCDG",     {ccw(90), ccw(90), ccw(DH), cw(DH)}},
    {"S9R", "ABCDEG",    {cw(90), ccw(90), ccw(90), cw(90), cw(180)}},
    {"S9S", "ABCDEG",    {ccw(90 + BK), ccw(BK), ccw(90), ccw(90), ccw(135)}},
    {"S9T", "ABCD",      {cw(BH), cw(180 - BH), cw(DJ)}},
    {"S9U", "ABCD",      {ccw(180 - BH), ccw(BH), ccw(DJ)}},
    {"S10", "BCD",       {ccw(90), ccw(90)}},
    {"S23", "ABCDCBA",   {ccw(BH), cw(BH), cw(90), cw(90), cw(BH), ccw(BH)}},
    {"S24", "DCBCD",     {ccw(DJ - CK), cw(90 - CK), cw(90 - CK), ccw(DJ - CK)}, {.when = flaresOut}},
    {"S25", "DCBCD",     {ccw(DJ + CK), cw(90 + CK), cw(90 + CK), ccw(DJ + CK)}},
    {"S26", "EDCB",      {cw(90 + DJ), ccw(DJ - CK), cw(90 - CK)}, {.when = flaresOut}},
    {"S27", "ABCDEFG",   {ccw(BH), ccw(90 - BH), ccw(90), ccw(90), ccw(90 - FJ), ccw(FJ)}},
    {"S28", "ABCDEG",    {ccw(135), ccw(CH), ccw(90 - CH + DR), ccw(90 - DR), ccw(135)}},
    {"S29", "ABCDEG",    {ccw(180), ccw(CH), ccw(90 - CH + DR), ccw(90 - DR), ccw(180)}},
    {"S32", "ABCDEDCBA", {cw(180), ccw(CH), cw(CH), cw(90), cw(90), cw(CH), ccw(CH), cw(180)}},
    {"S34", "ABCDEFG",   {ccw(90 - BH), ccw(BH - CJ), ccw(CJ), ccw(ER), ccw(FK - ER), ccw(90 - FK)}},
};
// clang-format on

} // namespace

// No code has a second row in this table, so the order of the rows does not matter here, and an
// S24 or S26 whose condition fails finds no other row among the stirrups. The span covers a static
// array, so pointers to its rows stay valid after the call. A new row needs one bend fewer than it
// has legs, counting repeats: S5 has five legs and writes its four bends as ccw(90) * 3 and
// cw(90). layOutLegs drops surplus bends without a word.
std::span<const ShapeRow> stirrupShapes() {
    return rows;
}

} // namespace torvik
