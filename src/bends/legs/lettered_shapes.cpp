// The continuous ties of the B series, the H series, the two-letter types and the bars with an end treatment.

#include "bends/legs/angles.h"

namespace torvik {
namespace {

using enum Dim;
using enum ShapeUse;

/// The threaded length E carries straight on from leg D.
int legWithThread(const MeasuredBar& bar) {
    // Stands in for the letter R in the rows TR1 and TR2, where no entered R is read. MeasuredBar
    // caps both dimensions at longestMeasurable, so the sum stays within 20,000,000 and fits an
    // int.
    return bar[D] + bar[E];
}

// clang-format off
constexpr ShapeRow rows[] = {
    {"B1",  "ABCBCDCECFGBHBJ",      {ccw(135), ccw(90) * 12, ccw(135)}},
    {"B2",  "ABCDEDFDGHCJ",         {ccw(135), ccw(90) * 9, ccw(135)}},
    {"B2A", "AKBCDEDFDGHCJO",       {ccw(90) * 13}},
    {"B3",  "ABCBCDCECFCGHKJ",      {ccw(135), ccw(90) * 12, ccw(135)}},
    {"B4",  "ABCDCECFCG",           {ccw(135), ccw(90) * 7, ccw(135)}},
    {"B5",  "ABCBDBDEDG",           {ccw(135), ccw(90) * 7, ccw(135)}},
    {"B5A", "AKBCBDBDEDFG",         {ccw(90) * 11}},
    {"B6",  "ABCDEFGJ",             {ccw(90) * 7}},
    {"B7",  "ABCDCECFCGCA",         {ccw(135), ccw(90) * 9, ccw(135)}},
    {"B8",  "ABCBDEDFDGDFDEDA",     {ccw(135), ccw(90) * 13, ccw(135)}},
    {"B9",  "ABCBDEDFDGDFDGDFDA",   {ccw(135), ccw(90) * 15, ccw(135)}},
    {"B10", "ABCBDBEBFBGBHBRBJKJA", {ccw(135), ccw(90) * 17, ccw(135)}},
    {"B11", "ABCDCEFGFH",           {ccw(135), ccw(90) * 7, ccw(135)}},
    {"B12", "ABCDEFEDGDHK",         {cw(135), cw(90) * 10}},
    {"B13", "ABCBDBDEDFDJDHKBG",    {ccw(135), ccw(90) * 14, ccw(135)}},
    {"B14", "ABCDCDCEG",            {ccw(180), ccw(90) * 6, ccw(180)}},
    {"B15", "ABCDEFGJOHK",          {cw(90) * 10}},
    {"B16", "ABCDEDFBGH",           {ccw(135), ccw(90) * 7, ccw(135)}},
    {"B17", "ABCDCEFGJ",            {cw(180), ccw(90) * 6, cw(180)}},
    {"B18", "ABCDEFGJOHKR",         {ccw(90) * 11}},
    {"B19", "ABCDEDFBHG",           {ccw(135), ccw(90) * 7, ccw(135)}},

    {"H12", "ABCDE",  {ccw(180), ccw(BH), ccw(90), ccw(90)}},
    {"H13", "ABCDE",  {ccw(180), ccw(BH), cw(90), cw(90)}},
    {"H14", "ABCDE",  {ccw(90), ccw(BH), cw(90), cw(90)}},
    {"H15", "ABCDEG", {cw(90 - BK), cw(BK), ccw(90), ccw(90), ccw(180)}},
    {"H16", "ABCDEG", {ccw(180), ccw(BK), ccw(90) * 3}},

    {"CU",  "BCD",    {ccw(90) * 2}, {.use = Cut}},
    {"GU",  "BCEF",   {ccw(90) * 3}, {.use = Cut}},
    {"HJ",  "ABCD",   {ccw(90) * 3}, {.use = Cut}},
    {"ST",  "ABCDEG", {ccw(90), ccw(90), ccw(BK), ccw(90 - BK), ccw(90)}, {.use = Cut}},
    {"UX",  "AAB",    {ccw(90) * 2}, {.use = Cut}},

    {"STR CB DAB DB DPB DT DTB DTF DTT NC NCB NLT U UA UP", "AB", {ccw(0)}, {.use = Drawing}},
    {"A AA AP DTH M", "ABG", {ccw(90), ccw(90)}, {.use = Drawing}},
    {"C",        "CD",    {ccw(0)}, {.use = Drawing}},
    {"D DA DP",  "DE",    {ccw(0)}, {.use = Drawing}},
    {"E",        "BC",    {ccw(90)}, {.use = Drawing}},
    {"G GP GT",  "AG",    {ccw(180)}, {.use = Drawing}},
    {"MT",       "ABG",   {ccw(0), ccw(0)}, {.use = Drawing}},
    {"N",        "AB",    {ccw(180)}, {.use = Drawing}},
    {"P",        "BCD",   {ccw(90), ccw(DH)}},
    {"RL RR RT", "BCD",   {ccw(0), ccw(DH)}},
    {"RLX",      "BCDE",  {ccw(0), ccw(DH), cw(DH)}},
    {"RLY",      "ABCDE", {ccw(90), ccw(CH), cw(CH), ccw(0)}},
    {"TR1",      "BCR",   {cw(CH), ccw(CH)}, {.use = Drawing, .derived = {{'R', legWithThread}}}},
    {"TR2",      "ABCR",  {cw(90), cw(CH), ccw(CH)}, {.use = Drawing, .derived = {{'R', legWithThread}}}},
    {"W",        "BC",    {ccw(135)}, {.use = Drawing}},
};
// clang-format on

} // namespace

// Each row names one or more type codes, split by spaces, then the legs in bending order and the
// bends between them, so a row needs one bend fewer than it has letters. B1 has 15 letters and 1 +
// 12 + 1 = 14 bends. A letter comes back wherever the bar runs along a side of the same length
// again, as the two A legs of UX do. A bend of 0 joins two legs in a straight line. Pairs such as
// BK and 90 - BK in H15 and ST always add up to a right angle, and cw(CH) with ccw(CH) in TR1
// brings the bar back to its first heading.
std::span<const ShapeRow> letteredShapes() {
    // The table has static storage, so the span stays valid for the whole run. It is private to
    // this file and can be reached only through this function.
    return rows;
}

} // namespace torvik
