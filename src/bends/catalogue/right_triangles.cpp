/*
 * Lists the right triangles formed by a bend type's dimensions, each as a sloped leg with its two
 * offsets. The letters come from the custom type if there is one, otherwise from built-in tables
 * that two shop settings can override. Either way appendTriangle turns three letters into a
 * triangle, and the order of the entries is kept.
 */
#include "bends/catalogue/right_triangles.h"

#include "bends/catalogue/bend_types.h"
#include "core/shop.h"
#include "core/text/text.h"

namespace torvik {
namespace {

struct TriangleRow {
    CodeList codes;
    std::string_view triangles; ///< three letters each, the sloped leg first
};

// Kept apart from the table because it is used twice: these types have the triangle CHK in the
// standard set and CHK with AHK in the alternate one.
constexpr CodeList slopedCTypes =
    "5 5A 6 6A 6B 6C 6D 6E 6F 7 7A 7B 27 33 36 36A 3A 3B 3C 3D 3F 15 4A S9A S9B S9D S9F S9G S9J S9N "
    "T18 T26 T29 T3C T3D T3E T3F T3J T3K T3L T3M T3N T3P RLY";

// Several triangles in a row are parted by exactly one space, which the reading loop relies on. A
// triangle may be named twice, as for T51, and then appears twice in the result.
constexpr TriangleRow standardTriangles[] = {
    {"T48 S2D T92", "EHK"},
    {"S2B S31 10C", "AHK"},
    {"S2C", "AHK GJR"},
    {"3E TR1 TR2 S32 36B T9B T56 T57 T66 T67 T61", "CHK"},
    {"T62", "BOE CHK DRJ"},
    {"T93", "EFD BCR"},
    {"5B 12C S23 S9S H12 H13 H14 H15 H16 T46 T50 T52", "BHK"},
    {"S3B", "AHK GHK"},
    {"S9H T91", "DHK FJR"},
    {"46B 46C", "AHK EJR"},
    {"48A 48B 74C 74D 74E T47 T58", "BHK CJR"},
    {"48C S9P", "BHK EJR"},
    {"33A 33B", "CHK EJR"},
    {"3 4 4B 25", "CHK EHK"},
    {slopedCTypes, "CHK"},
    {"S27", "BHK FJR"},
    {"T7D T43 T45 T53 S24 S25 S26 S28 S29", "CHK DJR"},
    {"T7F S9T S9U", "BHK DJR"},
    {"T7E", "DHK EJR"},
    {"12 12A 16 21 P RL RLX RT RR T7 T7A T7B T7C T7G T8 T12 T13 T14 T25 T35 T41 T64 26B S5B S9K S9L "
     "S9M S9Q",
     "DHK"},
    {"19", "BHF DKJ"},
    {"T90", "CHK FJR"},
    {"T37", "CHK DHK"},
    {"7C 7D", "CHK EHJ"},
    {"34", "BHK DJF"},
    {"35 35A 35B", "DHK ERF"},
    {"46", "EHK"},
    {"T11", "EHK"},
    {"72A T89 S5C T38", "FHK"},
    {"T88 T87 S9E", "DHK FHK"},
    {"T39 T40", "EHK FJR"},
    {"S22 S30", "EHK BJR"},
    {"T44", "CHK BJR"},
    {"T51 T63", "CHK CHK"},
};

// The alternate bend set letters these shapes differently.
constexpr TriangleRow alternateTriangles[] = {
    {"35 35A 35B", "DJO ERK"},
    {"46", "DHK"},
    {"T11", "CHK"},
};

// Adds a triangle only when all three letters name a dimension. Blank or malformed entries of a
// custom type are dropped, so places in the result need not match places in the record.
void appendTriangle(std::vector<RightTriangle>& triangles, std::string_view letters) {
    if (letters.size() != 3) return;
    const auto slope = dimOfLetter(letters[0]);
    const auto first = dimOfLetter(letters[1]);
    const auto second = dimOfLetter(letters[2]);
    if (slope && first && second) triangles.push_back({*slope, *first, *second});
}

// The setting for type 19 is asked first, so it holds with either bend set. The alternate set
// overrides only the types it names: 46 changes from EHK to DHK, while S27 falls through to the
// standard table.
std::string_view builtInTriangles(const BendCode& code, const Shop& shop) {
    if (code.is("19") && shop.settings.customerStyle101) return "BHK BHK";
    if (shop.settings.alternateBendSet) {
        if (code.is(slopedCTypes)) return "CHK AHK";
        if (const TriangleRow* row = findRow(alternateTriangles, code)) return row->triangles;
    }
    const TriangleRow* row = findRow(standardTriangles, code);
    // A type without a row gives an empty text, which leads to an empty list.
    return row ? row->triangles : "";
}

} // namespace

std::vector<RightTriangle> rightTrianglesOfCustomType(const CustomBendTypeRecord& custom) {
    std::vector<RightTriangle> triangles;
    for (const auto& entry : custom.rightTriangles) appendTriangle(triangles, trimUpper(entry));
    return triangles;
}

std::vector<RightTriangle> rightTrianglesOfType(const BendCode& code, const Shop& shop) {
    // A custom type replaces the built-in triangles altogether: if its entries name none, the list
    // is empty and the tables are not asked.
    if (const CustomBendTypeRecord* custom = findCustomType(code, shop)) return rightTrianglesOfCustomType(*custom);

    const std::string_view letters = builtInTriangles(code.upper(), shop);
    std::vector<RightTriangle> triangles;
    // Each step passes three letters and a space: "CHK EHK" is read at 0 and at 4.
    for (std::size_t start = 0; start < letters.size(); start += 4) appendTriangle(triangles, letters.substr(start, 3));
    return triangles;
}

} // namespace torvik
