/*
 * Holds the question tables of FCON and FPAD. Rows refer to each other by input number, for a bar
 * size, a hook choice or a value to copy, and must stay in rising order for `findPrompt`. FCON
 * keeps some answers in the line's expanded comment, while FPAD lets many bottom inputs copy the
 * top ones.
 */
#include "barlist/functions/prompts/prompt_rows.h"

namespace torvik::prompt_rows {
namespace {

// Both tables use this list: 26A is stored as 3, and a plain 3 is accepted as it is.
constexpr std::string_view standeeTypes = "1 2 3 25=1 26=2 26A=3";

// Inputs 51 to 58 share the expanded comment in fields of six characters, starting at columns 1,
// 7, 13 and so on to 43. Widening one field means moving all that follow. The hooks at 29 and 39
// read input 40 as a bend type, so 1 means 180 degrees, and 2 or 8 means 90. Input 38 takes its
// lap from the dowel size in input 27, but the later `sizedBy` leaves formulas there without a
// size.
constexpr Prompt fcon[] = {
    whole(1, "Style A,B,C (1,2,3)"),
    code(2, "Footing ID number"),
    length(3, "Footing Width"),
    length(4, "Footing Depth"),
    whole(6, "Top bars Cont  QTY"),
    barSize(7, "Top bars Cont  SIZE"),
    length(8, "Top bars Cont STOCK").stock(7),
    length(9, "Top bars Cont   LAP").lap(7),
    whole(11, "Bot bars Cont  QTY"),
    barSize(12, "Bot bars Cont  SIZE"),
    length(13, "Bot bars Cont STOCK").stock(12),
    length(14, "Bot bars Cont   LAP").lap(12),
    length(15, "Piece off round LEN").sizedBy(12),
    whole(16, "If Ties, T?  1 or 2").checked(InputCheck::FootingTie),
    barSize(17, "Tie or Top Trans SZ"),
    length(18, "Tie or Top Tran SPA").sizedBy(17),
    barSize(19, "Bot bars Trans SIZE"),
    length(20, "Bot bars Trans SPAC").sizedBy(19),
    length(22, "Clearance at Top"),
    length(23, "Clearance at Sides"),
    length(24, "Clearance at Bot"),
    whole(26, "Dowels 1 face or 2"),
    barSize(27, "Dowel bars     SIZE"),
    length(28, "Dowel bars     SPAC").sizedBy(27),
    length(29, "Dwl hk A dim LENGTH").hook(27, 40, HookSpelling::BendType),
    length(30, "Dwl B dim  OVERRIDE").sizedBy(27),
    length(31, "Optional Wall THICK"),
    length(32, "Length of Wall"),
    length(33, "Length of Footing"),
    length(34, "Wall Dist from Rt"),
    length(35, "*A Top of Slab ELEV"),
    length(36, "*A Top of Ftg  ELEV"),
    length(37, "Optional:   Wall HT"),
    length(38, "*B*C dowel Project").lap(27).sizedBy(SizeInput::none),
    length(39, "Dwl hk G dim LENGTH").hook(27, 40, HookSpelling::BendType),
    whole(40, "Dwl bnd typ (1,2,8)"),
    barSize(41, "Standee        SIZE"),
    length(42, "Standee        SPAC").sizedBy(41),
    whole(43, "25,26,26A   (1,2,3)").only(standeeTypes),
    length(44, "Type 25 Enter K dim").sizedBy(41),
    length(45, "Height     OVERRIDE").sizedBy(41),
    length(46, "B,F Dim    OVERRIDE").sizedBy(41),
    length(47, "D dim 8\"def OVERRIDE").sizedBy(41),
    grade(48),
    drawChoice(49),
    length(51, "Keyway Dist from Rt").inComment(1, 6),
    length(52, "Keywy  Depth").inComment(7, 6),
    whole(53, "Keywy bars Cont QTY").inComment(13, 6),
    barSize(54, "Keywy bars Cont  SZ").inComment(19, 6),
    length(55, "Keywy  Cont   STOCK").stock(54).inComment(25, 6),
    length(56, "Keywy  Cont     LAP").lap(54).inComment(31, 6),
    barSize(57, "Keywy  DOWEL bar SZ").inComment(37, 6),
    length(58, "Keywy  DOWEL   SPAC").inComment(43, 6).sizedBy(57),
    note(62, "For the purpose of"),
    note(63, "DRAWING the slab,"),
    note(64, "Top of Slab ELEV &"),
    note(65, "Top of Ftg EL apply"),
    note(66, "to all styles A,B,C"),
    note(69, "*A = for style A"),
    note(70, "*B = for style B"),
    note(71, "*C = for style C"),
    note(73, "See Manl. 6.70-6.72"),
};

// Copies form a chain: "-" at input 22 reads input 21, and "-" at 21 reads input 20, so they have
// to be answered in that order to pass a clearance on. At input 17 "-" finds the hook from the top
// bar size in input 8 and the choice in input 15, while a formula there tries the bottom size in
// input 10 first, because `sizedBy` comes after `hook`.
constexpr Prompt fpad[] = {
    code(1, "Name, ex A or F4,0").checked(InputCheck::FootingName),
    length(3, "Footing Width").sizedBy(10, 8),
    length(4, "Footing Length").sizedBy(10, 8),
    length(5, "Footing Depth").sizedBy(10, 8),
    whole(7, "Top bars       QTY"),
    barSize(8, "Top bars       SIZE"),
    whole(9, "Bot bars       QTY").copies(7),
    barSize(10, "Bot bars       SIZE").copies(8),
    length(12, "Top bars       SPAC").sizedBy(10, 8),
    length(13, "Bot bars       SPAC").copies(12).sizedBy(10, 8),
    length(14, "1st Mat Bar Clr + ?").sizedBy(10, 8),
    whole(15, "Top Hk Type= 0 to 2"),
    whole(16, "Bot Hk Type= 0 to 2").copies(15),
    length(17, "Top hk       LENGTH").hook(8, 15).sizedBy(10, 8),
    length(18, "Bot hk       LENGTH").hook(10, 16).sizedBy(10, 8),
    length(20, "Clearance at Top").sizedBy(10, 8),
    length(21, "Clearance at Sides").copies(20).sizedBy(10, 8),
    length(22, "Clearance at Bot").copies(21).sizedBy(10, 8),
    barSize(26, "Standee        SIZE"),
    length(27, "Standee        SPAC").sizedBy(26),
    whole(28, "25,26,26A   (1,2,3)").only(standeeTypes),
    length(29, "Type 25 Enter K dim").sizedBy(26),
    length(30, "Height     OVERRIDE").sizedBy(26),
    length(31, "B,F Dim    OVERRIDE").sizedBy(26),
    length(32, "D dim 8\"def OVERRIDE").sizedBy(26),
    grade(34),
    drawChoice(49),
};

} // namespace

std::span<const Prompt> fconPrompts() {
    return fcon;
}

// This table ends at input 49, so its pop-up has 50 cells; the other ends at 73 and gets 75.
std::span<const Prompt> fpadPrompts() {
    return fpad;
}

} // namespace torvik::prompt_rows
