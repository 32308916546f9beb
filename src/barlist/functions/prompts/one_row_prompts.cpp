/*
 * Holds the question tables of the codes with shorter lists, and hands out the right one by
 * function code. Small builders give recurring questions the same label, kind and dash rule in
 * each table. The input numbers are a contract with other code: the spacing search and the macro
 * lap both refer to them by number, so inserting or moving a question affects more than its own
 * table.
 */
#include "barlist/functions/prompts/prompt_rows.h"

namespace torvik::prompt_rows {
namespace {

// Called without a size, `stock()` uses the line's own size, as `lap()` does below.
constexpr Prompt stock(int input, std::string_view label = "Stock") {
    return length(input, label).stock();
}
constexpr Prompt lap(int input, std::string_view label = "Lap") {
    return length(input, label).lap();
}
constexpr Prompt clearance(int input, std::string_view label = "Clrance") {
    return length(input, label).clearance();
}
// `chosenBy` must be the number of the hook choice in the same table: in `line`, hooks 7 and 8
// both name input 10.
constexpr Prompt hook(int input, std::string_view label, int chosenBy) {
    return length(input, label).hook(ownSize, chosenBy);
}
// `elementHookEntry` reads this answer back, and takes a blank as 0, a 90 degree hook.
constexpr Prompt hookChoice(int input) {
    return whole(input, "Hk=0to2").only(oneOrTwo);
}
constexpr Prompt sector(int input) {
    return whole(input, "Deg<360").checked(InputCheck::SectorDegrees);
}
constexpr Prompt span(int input) {
    return length(input, "Span");
}
// There is no dash rule, so "-" gives nothing here. A quantity such as "Q10" is resolved through
// `spacedSpans`, which lists these inputs by number.
constexpr Prompt spacing(int input) {
    return length(input, "Spacing");
}
constexpr Prompt quantity(int input) {
    return whole(input, "Qty");
}

// clang-format off
constexpr Prompt line[] = {
    length(1, "Length"), span(2), spacing(3), stock(4), lap(5), quantity(6),
    hook(7, "Hook #1", 10), hook(8, "Hook #2", 10), clearance(9), hookChoice(10),
    stock(11, "StkRnd"), whole(12, "HkStk=1"),
};
// One choice, input 11, governs all four hooks, and one spacing serves both directions.
constexpr Prompt grid[] = {
    length(1, "Length"), length(2, "Width"), spacing(3), stock(4), lap(5),
    hook(6, "LenHk#1", 11), hook(7, "LenHk#2", 11), hook(8, "WidHk#1", 11), hook(9, "WidHk#2", 11),
    clearance(10), hookChoice(11), whole(12, "Layers"),
};
// Each direction has its own spacing, at inputs 3 and 11, and so its own row in `spacedSpans`.
constexpr Prompt grix[] = {
    length(1, "Length"), length(2, "Width"), length(3, "LenSpac"), stock(4, "LenStk"), lap(5, "LenLap"),
    hook(6, "LenHk#1", 15), hook(7, "LenHk#2", 15), hook(8, "WidHk#1", 15), hook(9, "WidHk#2", 15),
    barSize(10, "WidSize"), length(11, "WidSpac"), stock(12, "WidStk"), lap(13, "WidLap"),
    clearance(14), hookChoice(15), whole(16, "Layers"),
};
constexpr Prompt vary[] = {
    length(1, "Length1"), length(2, "Length2"), span(3), spacing(4), stock(5), lap(6), quantity(7),
    clearance(8), hook(9, "Hook #1", 11), hook(10, "Hook #2", 11), hookChoice(11),
};
constexpr Prompt dnut[] = {
    length(1, "Radius1"), length(2, "Radius2"), spacing(3), stock(4), lap(5), clearance(6), sector(7),
    clearance(8, "Clr<360"), whole(9, "BndALL1"),
};
// For "E.W.= 2" the list "0= 2" stores nothing for 0 and 2 for 2.
constexpr Prompt circ[] = {
    length(1, "Diametr"), spacing(2), stock(3), lap(4), clearance(5), hook(6, "Hook", 7), hookChoice(7),
    whole(8, "E.W.= 2").only("0= 2"), whole(9, "Layers"), whole(10, "CtrBar1").only(onlyOne),
};
// `netSpanOf` reads the radius and the clearance by their fixed numbers 1 and 5.
constexpr Prompt radi[] = {
    length(1, "Radius"), spacing(2), stock(3), lap(4), clearance(5),
    length(6, "InRad#1"), length(7, "InRad#2"), length(8, "InRad#3"), sector(9),
};
constexpr Prompt sprl[] = {
    length(1, "Diametr"), length(2, "Height"), length(3, "Pitch"), whole(4, "Turns"), stock(5), clearance(6),
    code(7, "+-Turns").checked(InputCheck::ExtraTurns),
};
// The last row asks nothing, but it raises the highest input number from 4 to 5, which
// `questionCount` goes by.
constexpr Prompt mesh[] = {
    length(1, "Length"), length(2, "Width"), whole(3, "Scrap"), clearance(4), note(5, "-"),
};
// The first six inputs have the same numbers as in `tieSet`, so the rows of both in `spacedSpans`
// read spacing 4, span 3 and clearance 6.
constexpr Prompt rectangularTie[] = {
    length(1, "Length"), length(2, "Width"), span(3), spacing(4), quantity(5), clearance(6),
    clearance(7, "LS Clr"), clearance(8, "RS Clr"), clearance(9, "Top Clr"), clearance(10, "Bot Clr"),
};
constexpr Prompt tieSet[] = {
    length(1, "Length"), length(2, "Width"), span(3), spacing(4), quantity(5), clearance(6),
};
constexpr Prompt circularTie[] = {
    length(1, "Diametr"), span(2), spacing(3), stock(4), lap(5), quantity(6), clearance(7),
};
constexpr Prompt colv[] = {
    length(1, "Length"), span(2), spacing(3), stock(4), lap(5), quantity(6), clearance(7),
};
constexpr Prompt mlen[] = {
    span(1), spacing(2), quantity(3), length(4, "Len 1"), length(5, "Len 2"), length(6, "Len 3"),
    length(7, "Len 4"), length(8, "Len 5"), length(9, "Len 6"), clearance(10), hook(11, "Hook", 0),
    whole(12, "L=2,H=3").only("2 3"),
};
// HEXA asks all but the last two.
constexpr Prompt octa[] = {
    length(1, "Radi-OR"), length(2, "LenSide"), clearance(3), spacing(4), stock(5), lap(6),
    whole(7, "MatLayrs"), barSize(8, "EdgSize"), whole(9, "EdgLayrs"), lap(10, "EdgLap"),
    length(11, "Out-Out"), whole(12, "Typ14=1").only("1 14=1"), whole(13, "CtrBar1"),
};
constexpr Prompt cmuv[] = {
    length(1, "WallHt"), clearance(2, "Clr-top"), span(3), spacing(4), quantity(5), length(6, "LiftHt"),
    lap(7), whole(8, "1or2bar").only(oneOrTwo), hook(9, "TopHook", 10), hookChoice(10),
};
// L1 must stay at input 5, because `defaultOf` counts four inputs before it. The lengths have no
// dash rule of their own; the shop's setting can make one of them a lap.
constexpr Prompt macr[] = {
    span(1), spacing(2), quantity(3), code(4, "MacroID"), length(5, "L1 or ?"), length(6, "L2"),
    length(7, "L3"), length(8, "L4"), length(9, "L5"), length(10, "L6"), length(11, "L7"), length(12, "L8"),
};
constexpr Prompt elli[] = {
    length(1, "RadLong"), length(2, "RadShrt"), span(3), spacing(4), stock(5), lap(6), clearance(7),
};
// clang-format on

} // namespace

// Codes that ask the same questions share a table, so a change to `tieSet` reaches four codes at
// once.
std::span<const Prompt> oneRowPrompts(FunctionCode function) {
    using enum FunctionCode;
    // clang-format off
    switch (function) {
    case Line: return line;
    case Grid: return grid;
    case Grix: return grix;
    case Vary: return vary;
    case Dnut: return dnut;
    case Circ: return circ;
    case Radi: return radi;
    case Sprl: return sprl;
    case Mesh: return mesh;
    case Rti: case Rtis: return rectangularTie;
    case Cti: case Ctis: return circularTie;
    case ThreeRt: case ThreeRts: case Bdt: case Bdts: return tieSet;
    case Colv: return colv;
    case Mlen: return mlen;
    case Octa: return octa;
    // Of the 13 rows the first 11 remain, up to "Out-Out". A row added at the end of `octa` would
    // move this cut.
    case Hexa: return std::span(octa).first(std::size(octa) - 2);
    case Cmuv: return cmuv;
    case Macr: return macr;
    case Elli: return elli;
    // An empty list makes `findPrompt` return null and `questionCount` return 0.
    default: return {};
    }
    // clang-format on
}

} // namespace torvik::prompt_rows
