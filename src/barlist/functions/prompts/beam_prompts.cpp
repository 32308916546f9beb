/*
 * Holds the questions of the beam pop-up in one constant table, with each row giving the label,
 * the kind of answer, where it is kept and which bar size stands behind it. The rows must stay in
 * rising order of input number, because `findPrompt` searches them by halves. The number of a row
 * is also its link to the others: `lap(9)` or `sizedBy(13)` refers to the input with that number,
 * so renumbering a row means changing the rows that name it.
 */
#include "barlist/functions/prompts/prompt_rows.h"

namespace torvik::prompt_rows {
namespace {

// A beam has more spans than a line has room for, so two lengths share each dimension slot.
constexpr auto low = InputStorage::DimensionLow;
// A slot with 1200144 holds 144 in its low part and 120 in its high part. The low part has only
// four digits, so a value above 9999 would run into its neighbour.
constexpr auto high = InputStorage::DimensionHigh;

// `sizedBy(10, 9)` takes the size of the bottom bars, or that of the top bars when input 10 is
// blank. `stock`, `lap` and `hook` set the formula size too, so `sizedBy` has to come after them:
// at input 11 a "-" uses the size in input 9, while a formula tries input 10 first. In the lists
// of answers, "T4=4" stores 4 for T4.
constexpr Prompt beam[] = {
    whole(1, "GB#Style# (Ex. 52)"),
    length(2, "End Clr (0=Central)").sizedBy(10, 9),
    length(3, "Outer/Cntr Supp Wid").sizedBy(10, 9),
    length(4, "This Clear Span Wid").sizedBy(10, 9),
    length(5, "Central Support Wid").sizedBy(10, 9),
    length(6, "Top Bar Lap Length").lap(9),
    length(7, "Bot Lap / Embed Len").lap(10),
    length(8, "T Len Override Calc").sizedBy(9),
    barSize(9, "Top Bar SZ 0=None"),
    barSize(10, "Bottom Bar SIZE"),
    length(11, "Hook Len (Optional)").hook(9).sizedBy(10, 9),
    length(12, "Next Clear Span Wid"),
    barSize(13, "Tie Bar SIZE"),
    length(14, "GB Width (Tie Calc)"),
    length(15, "GB Depth (Tie Calc)"),
    length(16, "L.S. Tie Clearance").sizedBy(13),
    length(17, "R.S. Tie Clearance").sizedBy(13),
    length(18, "Top  Tie Clearance").sizedBy(13),
    length(19, "Bot. Tie Clearance").sizedBy(13),
    whole(20, "(OUTER) Tie QTY"),
    length(21, "(OUTER) Tie Spacing").sizedBy(13),
    whole(22, "NEXT Tie QTY"),
    length(23, "NEXT Tie Spacing").sizedBy(13),
    length(24, "REMAINING Ties Spac"),
    length(25, "Xtnd cont max ex 40"),
    whole(26, ">Span%, Ex 33 or 50"),
    length(27, "   PRIOR Clear Span"),
    whole(28, "(Outer RT) Tie QTY"),
    length(29, "(Outer RT) Tie Spac").sizedBy(13),
    code(30, "     Beam ID number").checked(InputCheck::BeamId),
    whole(31, "  Top Bars QUANTITY"),
    whole(32, "  Bot Bars QUANTITY"),
    whole(33, "Centr Bar Lap Mid=1"),
    length(34, " Hook Bot .001=none").hook(10),
    grade(35),
    whole(36, "Centr Bars QUANTITY"),
    barSize(37, "   Center Bars SIZE"),
    length(38, "Center Len Override").sizedBy(37),
    length(39, "Cntr Bar LapLength").lap(37),
    whole(40, "NEXT Tie QTY     RT"),
    length(41, "NEXT Tie Spacing RT").sizedBy(13),
    whole(42, "Tie QTY over Lt sup"),
    whole(43, "Tie QTY over Rt sup"),
    length(44, "Tie Dst Lt sup face").sizedBy(13),
    length(45, "Tie Dst Rt sup face").sizedBy(13),
    whole(46, "1-5: T5 T9 2 1 T17").only("1 2 3 4 5"),
    whole(47, "Not T2,T? 1,4,6,7,8").only("1 4 6 7 8 T= T1=1 T4=4 T6=6 T7=7 T8=8"),
    whole(48, "Not T2,S? 1 thru 9").checked(InputCheck::StirrupNumber),
    drawChoice(49),
    length(51, "Span #2 Rt Supp Wid").inSlot(1, low),
    length(52, "Span #3  Clear Span").inSlot(1, high),
    length(53, "Span #3 Rt Supp Wid").inSlot(2, low),
    length(54, "Span #4  Clear Span").inSlot(2, high),
    length(55, "Span #4 Rt Supp Wid").inSlot(3, low),
    length(56, "Span #5  Clear Span").inSlot(3, high),
    length(57, "Span #5 Rt Supp Wid").inSlot(4, low),
    length(58, "Span #6  Clear Span").inSlot(4, high),
    length(59, "Span #6 Rt Supp Wid").inSlot(5, low),
    length(60, "Span #7  Clear Span").inSlot(5, high),
    length(61, "Span #7 Rt Supp Wid").inSlot(6, low),
    length(62, "Span #8  Clear Span").inSlot(6, high),
    length(63, "Span #8 Rt Supp Wid").inSlot(7, low),
    length(64, "Span #9  Clear Span").inSlot(7, high),
    length(65, "Span #9 Rt Supp Wid").inSlot(8, low),
    length(66, "Span#10  Clear Span").inSlot(8, high),
    length(67, "Span#10 Rt Supp Wid").inSlot(9, low),
    length(68, "Span#11  Clear Span").inSlot(9, high),
    length(69, "Span#11 Rt Supp Wid").inSlot(10, low),
    length(70, "Span#12  Clear Span").inSlot(10, high),
    length(71, "Span#12 Rt Supp Wid").inSlot(11, low),
    length(72, "Span#13  Clear Span").inSlot(11, high),
    length(73, "Span#13 Rt Supp Wid").inSlot(12, low),
    note(74, "See Manual 6.45"),
};

} // namespace

// The view points at a constant table that lives as long as the program, so pointers to its rows
// stay valid.
std::span<const Prompt> beamPrompts() {
    return beam;
}

} // namespace torvik::prompt_rows
