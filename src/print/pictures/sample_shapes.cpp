/*
 * Makes up a sample bend for a type code: a path with lengths that show the shape well, and the
 * measures and captions that go with it. sampleShape() takes one of four ways: the shop's own type
 * through the geometry, a spiral built here, a path written out as text, or a built-in type
 * through the geometry. Lengths start from one common set, a type's row in the proportions
 * replaces some of them, and letters that the type does not use become zero. builtInPictureTypes()
 * gathers codes from the same tables, so a type added to the written paths is listed too.
 */
#include "print/pictures/sample_shapes.h"

#include "bends/catalogue/bend_types.h"
#include "bends/geometry/geometry.h"
#include "bends/letters/letters.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

#include <algorithm>
#include <span>

namespace torvik {
namespace {

/// A sloped leg of 100 rises 60 over 80.
constexpr std::string_view usualDims = "A30 B100 C100 D100 E100 F100 G30 H60 K80 J40 O160 R50";
/// Sample lengths are multiplied, so that whole millimetres are fine enough.
constexpr int sampleUnit = 10;

// The codes are parted by blanks, and the row serves them all. The dims name only what differs
// from usualDims, so a row without any is there for its level alone. The level is the letter of a
// leg, or 0 for none.
struct Proportions {
    std::string_view codes;
    char level;
    std::string_view dims{};
};

// clang-format off
constexpr Proportions proportions[] = {
    {"1 1A 1B 2 8 24 9L T5 T9 T9A T17 A AA AP DTH M 2A 2B", 'B', "A45 B220 G45"},
    {"18 T32 T5A 2D 2E", 'B', "A45 B200 C70 D60 E50 G30"},
    {"3 4 4B 22 22A 23 23A 3E", 'D'},
    {"4A", 'D', "O500 R460 A45 G45"},
    {"4C", 'D', "A50 G50 R25 J25"},
    {"3A 3B 3C 3F 15", 'B', "J360 O820 R0"},
    {"3D", 'B', "J360 O1000 R0"},
    {"S4A", 'B', "J200 O700 R0"}, {"S4B", 'D', "J200 O600 R0"}, {"S4C", 'D', "J200 O500 R0"},
    {"5 5A 6 6A 6D 6E 6F 27 33 33A 33B 44", 'B'},
    {"6B 6C", 0, "A50 G50"},
    {"5B 12C H12 H13 H14 H15 H16 19 34 14 S9T S9U", 'C'},
    {"7 7A 7B 7C 7D 14X 36A 36B 39 S34 83", 'D', "A45 G45"},
    {"36", 'B', "B140"}, {"82 82A", 'D', "D220"},
    {"12 12A 12B 16 21 35 47 46 17 20 20A S10", 'C', "C120"},
    {"42 43 45", 'C', "C160 E70 F45"}, {"48", 'C', "B70 H130"}, {"71", 'C', "K160"},
    {"35A", 'C', "R85"}, {"35B", 'C', "R25"},
    {"46B 46C", 'B', "A100 O60"},
    {"48A 48B 74C 74D 74E", 'A', "A70 G70 H80 K60 J60 R80"},
    {"74 74B", 'B', "B60 E60 H71 K142"}, {"74A", 0, "H190 K120 C200 B70 E70"},
    {"25 25B", 0, "C100 E120 H85 J60 K40"}, {"26 26A", 0, "B70 F70"}, {"26B", 0, "B70 F70 H25"},
    {"S1 S2 S2A S3 S4 S5 S6 S7 S7A S7B S8 S9 S9R", 'C', "C130"},
    {"S2B S2C S3B", 'C', "A50 G50 C150 H30 K40 J30 R40"},
    {"S2D", 'C', "E60 H36 K48"},
    {"S4D S4E S5A 75", 'D', "B60 F60 K40"}, {"45A", 'D', "B45 D160 F45"},
    {"S9C", 'D', "A50 G50 H30 K40 B50 F50 D220"},
    {"S9A S9D S9F", 'B', "B100 C120 H36 K114 D136"},
    {"S9B S9G S9N S9P", 'D'}, {"S9E S9H", 'C', "B70 G70"}, {"S27", 'D', "B70 F70 H42 K56 J42 R56 D240"},
    {"S9K S9L S9M S9Q S5B", 'C', "C160 H80 K60"}, {"S5C", 'D', "B40 F50 H30 K40"},
    {"S9S", 'C', "H95 K30"}, {"S23", 'D', "A60 D220"}, {"S32", 'E', "B60 D60 E220"},
    {"S24 S26", 'B', "B140 K25 H97 J70 R71"}, {"S25", 'B', "B160 K25 H97 J45 R89"},
    {"S28 S29", 0, "B70 E70"},
    {"9 9A", 0, "H70 R200"}, {"37", 0, "H150 R100"},
    {"9B 9C 9D 9E 9G 9H 9M", 0, "A50 G50 B330 R200 D50 E50"},
    {"37A 37B 37C", 0, "B420 R100"},
    {"9F 9FX", 'D', "A50 B70 C130 D60 E50 F0 J3 R80"},
    {"10", 'A', "A150 C150"}, {"10B", 'A', "A150 E150 B45 C100 D45 R45 J88 K45"},
    {"11 32 40 49", 'B', "B150 D70"},
    {"13 13A", 'B', "B160 C125 D160"}, {"13B 13C", 'D', "A60 C110 D160"},
    {"24A", 'B', "B180 C180 H90"}, {"81", 'B', "H25 R100"}, {"SP1", 'B', "H120 D50"},
    {"S11 S12 S16", 0, "H120 K120 O110"},
    {"S19 DTS", 0, "A70 B130 C130 O130"}, {"S20 S21", 0, "C70 H130 K130 B110 D110"},
    {"S22 S30", 0, "C150 E70 H42 K56"}, {"S31", 0, "A50 H30 K40 C130"},
    {"T3 T3A T3B T3G T3H", 0, "K50 A35 G35"}, {"T15", 'O', "A60 G60 H90"}, {"T42", 'K', "H100 O220"},
    {"T37 T56 T57 T66 T67", 'B', "J70"}, {"T26", 'B', "B120 C140 D80 H84 K112 J50"},
    {"T29 T61 T51 T63", 0, "C120 D120 H96 K72"},
    {"T36 T59 T60", 'B', "B140 D140"}, {"T44", 0, "O60 R30 H80 K60"},
    {"T46", 'D', "D140 F50 R25"}, {"T50", 0, "F50 R25"}, {"T48", 'B', "B160 D160 C150 E60 H36 K48"},
    {"T3C T3D T3E T3F T3J T3K T3L T3P", 0, "A50 G50"}, {"T3M", 'B', "A50 G50 B150"}, {"T3N", 'D', "D150"},
    {"T41 T64", 'C', "F60"}, {"T45", 'E', "B400 E120 H80 K60 R95 J31"}, {"T53", 'B', "G90 E70"},
    {"T4 T4A", 0, "H45"}, {"T12 T13", 'C', "C120 H80 K60"},
    {"T1 T2 T6 T10 41 T1A T1B T30 T19", 'B', "B130 D130 F130"},
    {"T7 T7B T7G T8 T35 T7A T7C T14", 'C', "H95 K31 J20 C130"},
    {"T7D", 'B', "H80 K60"}, {"T7E", 'B', "B220 C60 D70 H42 K56 E160 R120 J106"}, {"T7F", 'C', "H95 K31 J90"},
    {"T21 T54", 'B', "B160 C120 D80 E100"},
    {"T22", 'C', "A50 G50 H20 K30"}, {"T23 T24", 'C', "G60 H20 K30"}, {"T25", 'C', "G50"},
    {"T47 T58", 'E', "R30 E200 D70 F130"}, {"T52", 'C', "F50 J25"}, {"T62", 'D', "A60 O30"},
    {"T93", 'H', "C30 R95 D80 F60 G50 H260 O120 K130 J60"},
    // The B series winds several hoops from one bar; unequal sides keep its inner legs apart.
    {"B1", 'B', "B280 C130 D185 E90 F185 G85 H45"}, {"B3", 'B', "B280 C130 D185 E90 F185 G280 H65 K280"},
    {"B2 B2A", 'B', "B120 C130 D240 E85 F45 G90 H120 K30 J35 O25"},
    {"B4", 'B', "B90 C120 D180 E270 F180"}, {"B7", 'B', "B130 C120 D215 E300 F215 G65"},
    {"B5 B5A", 'B', "B240 C65 D130 E120 F45 K30"}, {"B6", 'B', "B150 C120 D240 E120 F150 G60 J35"},
    {"B8", 'B', "B320 C120 D120 E130 F65 G190"}, {"B9", 'B', "B350 C120 D120 E100 F50 G150"},
    {"B10", 'C', "B130 C340 D340 E120 F60 G170 H60 R170 J340 K65"},
    {"B11", 'B', "B90 C120 D180 E270 F120 G180 H30"},
    {"B12", 'B', "B130 C130 D250 E65 F250 G130 H45 K40"},
    {"B13", 'B', "B290 C65 D130 E195 F100 J195 H290 K95"},
    {"B14", 'B', "A45 G45 B130 C120 D230 E130"}, {"B17", 'B', "A45 J45 B130 C120 D230 E230 F120 G130"},
    {"B16", 'B', "B240 C90 D240 E150 F105 G85 H25"}, {"B19", 'B', "B240 C90 D240 E150 F105 H85 G25"},
    {"P RL RR RT RLX RLY", 0, "E50"},
    {"CB DAB DB DPB DT DTB DTF DTT NC NCB NLT U UA UP C D DA DP", 0, "A300 C300 D300"},
    {"G GP GT", 'A', "A250 G45"}, {"N", 'B', "A45 B250"}, {"E W", 'B', "B220 C70"}, {"MT", 0, "A70 B200 G70"},
};

/// Ties, in which the legs between the two hooks make a closed ring.
constexpr std::string_view closedTies =
    "41 T1 T2 T3C T3D T3E T3F T3J T3K T3L T3M T3P T4 T4A T6 T7 T7A T7B T7C T7D T7E T7F T7G T8 T10 T11 T12 T13 T14 "
    "T18 T35 T36 T40 T43 T59 T87 T88 T89 T90 T91 T92 T93";

// One text for several codes parted by blanks, looked up with textOf().
struct TextRow {
    std::string_view codes;
    std::string_view text;
};

constexpr TextRow measures[] = {
    {"3 4 4B 3E 5 5A 6 6A 7 7C 7D 12 12C 33 33A 33B 27 35 35A 35B S9E 3A 3B 3C 3D 3F 15 S4A S4B S4C S24", "O-"},
    {"22 22A 23 23A 14X", "HC KE O-"}, {"4C", "HC KE RA JG O-"}, {"14", "HB KD O-"},
    {"9 9A 37 S11", "H| O-"}, {"39", "HB"}, {"44", "HC"}, {"74 74B", "HC"}, {"82 82A", "HB KF"}, {"83", "HA KC"},
    {"S9C", "HA KG"}, {"S34", "HB JC RE KF O-"}, {"T22", "KB"}, {"T23 T24", "KD"}, {"46B 46C", "OD"},
    {"CX", "B|"},
};

/// Types that the drawing has no geometry for, written as legSequenceText() writes them. A leg that leaves the plane
/// is drawn at a slant.
constexpr TextRow ownPaths[] = {
    {"1A",  "A45 +180 B220 +45 G70"},
    {"1B",  "A45 +180 B220 -135 G70"},
    {"2C",  "A60 +90 B200 +90 C100 +90 D60"},
    {"10A", "A40 +90 B150 +0 R50* +180 D150 +90 G40"},
    {"10C", "A70 +37 B130 +0 R50* +180 B130 +37 A70"},
    {"26C", "A45 +135 C110 -90 D160 -90 E110 +135 G45"},
    {"80",  "A50 +90 B140 +0 R130* +60"},
    {"80A", "A50 +90 B140 +0 R130* +60 D60"},
    {"84",  "R80* +60 B120 +0 J80* -60"},
    {"CU",  "B100 +70 C160 +70 D100"},
    {"CX",  "A60 +0 R60* +360"},
    {"GU",  "B60 -90 C100 +90 E160 +90 F100"},
    {"HJ",  "A60 +90 B100 +90 C160 +90 D100 -90 E60"},
    {"OL",  "A180 +37 B100"},
    {"SR",  "A50 +90 B100 +90 C160 +90 D100"},
    {"ST",  "A30 +90 B100 +90 C140 +53 D100 +37 E40 +90 G30"},
    {"TR1", "B100 -37 C100 +37 D100 +0 E50"},
    {"TR2", "A40 -90 B100 -37 C100 +37 D100 +0 E50"},
    {"UX",  "A100 +90 B160 +90 A100"},
};

// Such a text takes the place of usualArcLengths for its type and is not added to it.
constexpr TextRow unusualArcLengths[] = {{"84", "AC"}, {"CX", "C"}};

// Used both to test a code and as a list that is split at blanks, so keep one blank between codes.
// sampleShape() draws all of these as one straight leg.
constexpr std::string_view straightEndTreatments = "111 112 555 LK9 LKX LKY LKZ";

// sampleShape() puts the label of a special type behind such a caption, with nothing between them.
constexpr TextRow captions[] = {
    {"26C", "HOOKS OUT OF PLANE"}, {"9FX", "J ARCS TOTAL"},
    {"SP T99", "SPIRAL, D TURNS"}, {"SPS", "SPIRAL, D TURNS, HOOKS E AND F"}, {"SPR", "SQUARE SPIRAL"},
};
// clang-format on

std::string textOf(std::span<const TextRow> rows, const BendCode& code, std::string_view otherwise = {}) {
    const TextRow* row = findRow(rows, code);
    return std::string(row ? row->text : otherwise);
}

// Skips the first character, be it a letter or a sign, and reads the whole number behind it:
// "B220" gives 2200, and "R50*" gives 500.
int lengthIn(std::string_view word) {
    return sampleUnit * leadingWholeNumber(word.substr(1));
}

Dimensions sampleDims(const BendCode& code, const Proportions* own, const Shop& shop) {
    Dimensions dims;
    // Later words overwrite earlier ones, so the type's own lengths must follow the usual ones.
    // For S4B, "J200 O600 R0" turns J from 400 into 2000, O from 1600 into 6000 and R from 500
    // into 0, while the rest stay usual. Without a row the joined text ends in a blank, and the
    // empty word is passed over.
    for (const std::string& word : split(std::string(usualDims) + ' ' + std::string(own ? own->dims : ""), ' ')) {
        if (!word.empty()) dims[dimOfLetter(word.front()).value()] = lengthIn(word);
    }
    // J counts arcs on this type and is no length: "J3" was read as 30 and goes back to 3.
    if (own && code.is("9FX")) dims[Dim::J] /= sampleUnit;
    const std::string letters = bendTypeLetters(code, shop);
    for (const Dim dim : allDims) {
        // Without this, a type would carry usual lengths for letters it does not have.
        // bendTypeLetters() gets the shop as well, so the letters can depend on it.
        if (!contains(letters, letterOf(dim))) dims[dim] = 0;
    }
    return dims;
}

// The text must not be empty, must start with a leg and must have single blanks. An angle belongs
// to the leg before it: "A45 +180 B220" makes a leg A of 450 that ends in a turn of 180
// counterclockwise, and then a leg B of 2200.
PlanarPath parsePath(std::string_view text) {
    PlanarPath path;
    for (const std::string& word : split(text, ' ')) {
        if (word.front() == '+' || word.front() == '-') {
            // lengthIn() has multiplied the angle too, so it is divided back to degrees: "+37"
            // gives 370 and then 37. The angle stays positive, and the sign goes into the turn.
            path.legs.back().angle = lengthIn(word) / sampleUnit;
            path.legs.back().turn = word.front() == '+' ? Turn::Counterclockwise : Turn::Clockwise;
        } else {
            // A star at the end marks an arc, so "R50*" is an arc with the length 500. The last
            // leg keeps its default angle and turn unless an angle follows it.
            path.legs.push_back({.letter = word.front(), .length = lengthIn(word), .arc = word.back() == '*'});
        }
    }
    return path;
}

/// A spiral from the side. Its zigzag carries no letter of its own.
SampleShape spiral(const BendCode& code) {
    constexpr int turns = 6;
    constexpr int across = 100 * sampleUnit;
    constexpr int halfPitch = 22 * sampleUnit;
    // The first step goes 1000 across, with no advance along the spiral.
    SpatialPath path{{{'?', 0, across, 0}}};
    // Twelve half turns advance 220 each, 2640 in all, and swing between 1000 and 0 across. As
    // their number is even, the last one ends at 1000 again.
    for (int half = 0; half < 2 * turns; ++half)
        path.steps.push_back({'?', halfPitch, half % 2 == 0 ? -across : across, 0});
    // Brings the path from 1000 back to 0 across, the side on which it began. With an odd number
    // of half turns this step would overshoot.
    path.steps.push_back({'?', 0, -across, 0});
    return {
        .path = path, .dims = {}, .measures = code.is("SPR") ? "H|" : "A- B| C^", .caption = textOf(captions, code)};
}

} // namespace

std::optional<SampleShape> sampleShape(const BendCode& typed, const Shop& shop) {
    const BendCode code = typed.upper();
    // The shop's own type comes before the tables: a code that is also in proportions gets no
    // lengths from there, and neither a written path nor a spiral is tried for it.
    const bool custom = findCustomType(code, shop) != nullptr;
    const Proportions* own = custom ? nullptr : findRow(proportions, code);
    const Dimensions dims = sampleDims(code, own, shop);
    const ShapeInput shape{code, dims, "", sampleUnit};
    if (custom) {
        // The other members of the shape keep their defaults, so such a type has a path and
        // lengths but no measures or caption from the tables here.
        const std::optional<BarPath> path = pathOfShape(shape, hardMetricUnits, shop);
        return path ? std::optional(SampleShape{*path, dims}) : std::nullopt;
    }
    // A spiral needs none of the sample lengths, and its shape carries empty dims.
    if (isRoundSpiralType(code) || code.is("SPR")) return spiral(code);

    // A straight bar becomes a single leg of 3000. For other codes the text is empty unless
    // ownPaths has a row, and an empty text sends the type to the geometry below.
    const std::string ownPath = code.is(straightEndTreatments) || code.is("STR") ? "A300" : textOf(ownPaths, code);
    const std::optional<BarPath> path =
        ownPath.empty() ? pathOfShape(shape, hardMetricUnits, shop) : parsePath(ownPath);
    // The geometry may have no path for a type, and then there is no sample. A written path does
    // not end here.
    if (!path) return std::nullopt;
    // The level is handed on only with a path from the geometry; a written one is drawn as its
    // text turns it. Type 1A, for example, has the level B in its row but also a path of its own,
    // so its level is dropped.
    return SampleShape{*path,
                       dims,
                       own && ownPath.empty() ? own->level : '\0',
                       code.is(closedTies),
                       textOf(measures, code),
                       textOf(captions, code) + std::string(specialTypeLabel(code)),
                       textOf(unusualArcLengths, code, usualArcLengths)};
}

std::vector<std::string> builtInPictureTypes() {
    std::vector<std::string> types = builtInTypesWithPath();
    // Begins with the end treatments and takes on the codes of each written path, with one blank
    // before each row so that the split below finds whole codes.
    std::string others(straightEndTreatments);
    for (const TextRow& row : ownPaths) others += ' ' + std::string(row.codes);
    // SPS is added by hand, as it stands neither among the end treatments nor in ownPaths.
    for (std::string& code : split(others + " SPS", ' ')) {
        // Some of these codes may be in the list from the geometry already, and each must show up
        // once. The new ones follow at the end, in the order of the tables.
        if (std::ranges::find(types, code) == types.end()) types.push_back(std::move(code));
    }
    // The plain straight bar is left out of the list, though sampleShape() can draw it.
    std::erase(types, "STR");
    return types;
}

} // namespace torvik
