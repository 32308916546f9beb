/*
 * A constant table describes the inputs of one function, and a single accessor returns it as a
 * view. Two local helpers give stock, lap and hook rows a default that depends on a bar size, and
 * the direction of the bar decides which inputs may supply that size.
 */
#include "barlist/functions/prompts/prompt_rows.h"

namespace torvik::prompt_rows {
namespace {

/// The vertical bars have the line's size unless input 8 names another.
constexpr Prompt vertical(int input, std::string_view label, InputDefault::Rule rule, int hookChosenBy = 0) {
    // The order counts: input 8 comes first and the line's own size is the fallback. A nonzero
    // `hookChosenBy` names the input that holds the hook choice.
    return length(input, label).byDefault({rule, {8, ownSize}, hookChosenBy});
}

// Horizontal bars ignore input 8, so their defaults follow the line's own size alone.
constexpr Prompt horizontal(int input, std::string_view label, InputDefault::Rule rule, int hookChosenBy = 0) {
    return length(input, label).byDefault({rule, {ownSize}, hookChosenBy});
}

// Each row carries its own input number, and the numbers have gaps: input 26 is the 25th row, so a
// position in the table is no input number. Edge hooks take their angle from input 20, opening
// hooks from 22 and 24.
constexpr Prompt rang[] = {
    length(1, "Horz bars SPACING"),
    horizontal(2, "Horz STOCK Length", InputDefault::Stock),
    horizontal(3, "Horz LAP Length", InputDefault::Lap),
    horizontal(4, "Hor Hk#1 (left) Len", InputDefault::Hook, 20),
    horizontal(5, "Hor Hk#2 (rt)   Len", InputDefault::Hook, 20),
    vertical(6, "Vrt Hk#1 (bot)  Len", InputDefault::Hook, 20),
    vertical(7, "Vrt Hk#2 (top)  Len", InputDefault::Hook, 20),
    barSize(8, "Vrt Size, if differ"),
    length(9, "Vrt SPAC, if differ"),
    vertical(10, "Vert STOCK Length", InputDefault::Stock),
    vertical(11, "Vert LAP Length", InputDefault::Lap),
    length(12, "Clr (L,R,B,T,Opgs)").clearance(),
    length(13, "Clr Left, Optional").clearance(),
    length(14, "Clr Rt,   Optional").clearance(),
    length(15, "Clr Bot,  Optional").clearance(),
    length(16, "Clr Top,  Optional").clearance(),
    whole(17, "1=V only, 2=H only").only(oneOrTwo),
    length(18, "Horz Lap Max Length"),
    length(19, "Vert Lap Max Length"),
    whole(20, "Hk:0=90 1=180 2=135").only(oneOrTwo),
    horizontal(21, "Opg Hook Horz, Len", InputDefault::Hook, 22),
    whole(22, "Opg Hk Horz, 0 1 2").only(oneOrTwo),
    vertical(23, "Opg Hook Vert, Len", InputDefault::Hook, 24),
    whole(24, "Opg Hk Vert, 0 1 2").only(oneOrTwo),
    whole(26, "1=R-L  2=T-B  3=BOTH"),
    length(29, "Hor shortbar Len MAX"),
    length(30, "Vrt shortbar Len MAX"),
    whole(32, "Sym H=1 V=2 both=3  "),
    whole(34, "1=allow hk on stock "),
    whole(35, "1=Qtr inch precision"),
};

} // namespace

std::span<const Prompt> rangPrompts() {
    // The array has static storage, so the view stays valid after the call.
    return rang;
}

} // namespace torvik::prompt_rows
