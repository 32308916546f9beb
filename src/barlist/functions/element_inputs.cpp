/*
 * Turns the numbered answers of a function line into structs with named fields, through one
 * unpacking function for each of four elements. Most answers are read by number through
 * inputValue() and inputText(); the standees and clearances of both footings, and the figures of
 * fpadInputsUnpack(), come straight from dfInputs. Blanks are then filled or dependent figures
 * worked out on the unpacked copy. Only fpadInputsUnpack() writes to the caller's line, and it
 * must do so before it reads the clearances.
 */
#include "barlist/functions/element_inputs.h"

#include "barlist/functions/inputs.h"
#include "bends/catalogue/standard_hooks.h"
#include "core/numbers/rounding.h"

namespace torvik {
namespace {

// Both footings ask for their standees and clearances in the same order, from the input `first` on.

Standees standeesAt(const BarlineRecord& line, int first) {
    // Reads the array itself, so the seven numbers must lie among inputs 1 to 49: from 41 they are
    // 41 to 47, from 26 they are 26 to 32.
    const auto in = [&](int offset) { return line.dfInputs[first + offset]; };
    return {in(0), in(1), in(2), in(3), in(4), in(5), in(6)};
}

// Top, sides and bottom follow each other: 22 to 24 in one footing, 20 to 22 in the other.
FootingClearances clearancesAt(const BarlineRecord& line, int first) {
    return {line.dfInputs[first], line.dfInputs[first + 1], line.dfInputs[first + 2]};
}

// Changes the unpacked copy alone, so the line still holds these answers as blank.
void fillBlanks(FconInputs& footing, Units units, const Shop& shop) {
    FconInputs::Dowels& dowels = footing.dowels;
    // Any number but 1 and 8 becomes 2, a blank included. The hook below is looked up by bend
    // type, so this has to be settled first.
    if (dowels.bendType != 1 && dowels.bendType != 8) dowels.bendType = 2;
    // A blank style becomes A where the top of slab is above zero and C otherwise; B has to be
    // typed.
    if (footing.style == 0) footing.style = footing.topOfSlab > 0 ? 1 : 3;
    if (dowels.size > 0 && dowels.spacing > 0) {
        if (dowels.faces == 0) dowels.faces = 1;
        // A typed hook stays. The standard one is looked up only for dowels with both a size and a
        // spacing.
        if (dowels.hookA == 0)
            dowels.hookA = standardHookDim(Dim::A, std::to_string(dowels.bendType), dowels.size, false, units, shop);
    }
    Standees& standees = footing.standees;
    if (standees.type == 0 && standees.size > 0 && standees.spacing > 0) standees.type = 1;
    if (footing.wall.length == 0) footing.wall.length = footing.length;
}

// The T may be left out: "3A" gives "T3A". A blank answer becomes a bare "T", which matches no
// type and so comes back empty.
std::string pierTieType(std::string typed) {
    if (!typed.starts_with('T')) typed.insert(0, "T");
    return sameAsAny(typed, {"T1", "T2", "T3", "T3A", "T3B", "T4", "T12", "T99"}) ? typed : "";
}

} // namespace

FconInputs fconInputsUnpack(const BarlineRecord& line, Units units, const Shop& shop) {
    const auto in = [&](int input) { return inputValue(line, input, units, shop); };
    // The fields stand in the order of their declaration, as designated initializers must, so the
    // input numbers jump: 33 comes between 4 and 6.
    FconInputs footing{
        .style = in(1),
        .id = inputText(line, 2),
        .width = in(3),
        .depth = in(4),
        .length = in(33),
        .top = {in(6), in(7), in(8), in(9)},
        .bottom = {in(11), in(12), in(13), in(14)},
        .pieceRounding = in(15),
        .tieType = in(16),
        .topTransverse = {in(17), in(18)},
        .bottomTransverse = {in(19), in(20)},
        .clearance = clearancesAt(line, 22),
        .dowels = {in(26), in(27), in(28), in(29), in(30), in(38), in(39), in(40)},
        .wall = {in(31), in(32), in(34), in(37)},
        .topOfSlab = in(35),
        .topOfFooting = in(36),
        .standees = standeesAt(line, 41),
        .keyway = {in(51), in(52), {in(53), in(54), in(55), in(56)}, {in(57), in(58)}},
    };
    // Comes last because the defaults depend on other answers, such as the top of slab and the
    // footing's length.
    fillBlanks(footing, units, shop);
    return footing;
}

FpadInputs fpadInputsUnpack(BarlineRecord& line, Units units) {
    auto& in = line.dfInputs;
    // A footing without both a width and a length keeps its blank clearances, as does one in an
    // estimate.
    if (!units.estimating() && in[3] > 0 && in[4] > 0) {
        const Length inch = units.imperial() ? quartersPerInch : 25;
        // Top 2 inches, sides and bottom 3: in metric 50, 75 and 75. A typed 0 counts as blank and
        // is replaced too.
        for (const auto& [input, inches] : {std::pair(20, 2), std::pair(21, 3), std::pair(22, 3)}) {
            if (in[input] == 0) in[input] = inches * inch;
        }
    }
    return {
        .name = inputText(line, 1),
        .width = in[3],
        .length = in[4],
        .depth = in[5],
        .top = {in[7], in[8], in[12], in[15], in[17]},
        .bottom = {in[9], in[10], in[13], in[16], in[18]},
        .firstBarSetIn = in[14],
        .clearance = clearancesAt(line, 20),
        .standees = standeesAt(line, 26),
    };
}

ColmInputs colmInputsUnpack(const BarlineRecord& line, Units units, const Shop& shop) {
    const auto in = [&](int input) { return inputValue(line, input, units, shop); };
    ColmInputs column{
        .x = in(1),
        .y = in(2),
        .tieClearance = in(3),
        .nextX = in(4),
        .nextY = in(5),
        .nextOffset = {in(6), in(7), in(8), in(9)},
        .floorToFloor = in(10),
        .first = {in(11), in(12), in(13), in(15), in(16)},
        .second = {in(20), in(21), in(22), in(23), in(24)},
        .crankBelowNextFloor = in(14),
        .n = in(17),
        .m = in(18),
        .secondQuantity = in(19),
        .nextN = in(25),
        .nextM = in(26),
        .nextSecondQuantity = in(27),
        .dowelEmbedment = in(28),
        .topClearance = in(29),
        .projection = in(31),
        .topHook = in(30),
        .bottomHook = in(32),
        .ties = {in(33), inputText(line, 34), in(35), in(36), in(37), in(38), in(39), in(40), in(41), in(42), in(43),
                 in(44), in(45), in(46), in(47), in(54)},
        .wBeam = inputText(line, 51),
        .wBeamClearance = in(52),
        .noCrank = inputText(line, 53) == "N",
    };
    // The worked-out number replaces the one typed in input 47.
    if (column.noCrank && column.ties.zoneSpacing > 0) {
        // The projection is the length to tie when given; otherwise it is the first verticals'
        // lap.
        const double tied = column.projection > 0 ? column.projection : column.first.lap;
        // Taking 1 off leaves out a tie that would fall exactly at the end: 24 at a spacing of 6
        // gives 4 ties, 25 gives 5. A length of 0 gives none.
        column.ties.alignmentQuantity = floorToInt((tied - 1) / column.ties.zoneSpacing + 1);
    }
    return column;
}

DrprInputs drprInputsUnpack(const BarlineRecord& line, Units units, const Shop& shop) {
    const auto in = [&](int input) { return inputValue(line, input, units, shop); };
    // Each group takes twelve answers in a row, so the three start at 7, 19 and 31 and end at 42.
    const auto groupAt = [&](int first) -> DrprInputs::BarGroup {
        const auto item = [&](int offset) { return in(first + offset); };
        return {item(0),
                item(1),
                item(2),
                item(3),
                item(4),
                item(5) == 1,
                item(6),
                item(7),
                {item(8), item(9)},
                {item(10), item(11)}};
    };
    return {
        .length = in(1),
        .topClearance = in(2),
        .bottomClearance = in(3),
        .diameter = in(4),
        .sideClearance = in(5),
        .capDepth = in(6),
        .groups = {groupAt(7), groupAt(19), groupAt(31)},
        .top = {in(43), in(44)},
        .middle = {in(45), in(46)},
        .bottom = {in(47), in(48)},
        .capSpacing = in(51),
        .capQuantity = in(52),
        .tieType = pierTieType(inputText(line, 53)),
        .tieSets = in(54),
        .tieSize = in(55),
        .dowels = {in(56), in(57), in(58), in(59), {in(60), in(61)}, {in(62), in(63)}},
        .alignmentBars = in(64),
    };
}

} // namespace torvik
