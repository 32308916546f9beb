/*
 * Spells out a new, empty drawing from a table of rows, each a run of groups parted by bars. The
 * rows are written in the order they stand, so the table must keep the order of a DXF file.
 * Handles are written out by hand and named again by other rows, as the text style 11 is by the
 * dimension style, so a changed handle must be changed wherever it is named.
 */
#include "cad/dxf/empty_drawing.h"

#include "core/text/text.h"

namespace torvik {
namespace {

/// One record to a row: each group is its code, a blank and its value.
constexpr std::string_view records[] = {
    "0 SECTION|2 HEADER|9 $ACADVER|1 AC1015|9 $DWGCODEPAGE|3 ANSI_1252|9 $TEXTSTYLE|7 Standard|9 $HANDSEED|5 30",
    "0 ENDSEC",
    "0 SECTION|2 CLASSES",
    "0 ENDSEC",

    "0 SECTION|2 TABLES",
    "0 TABLE|2 VPORT|5 8|330 0|100 AcDbSymbolTable|70 0",
    "0 ENDTAB",
    "0 TABLE|2 LTYPE|5 5|330 0|100 AcDbSymbolTable|70 3",
    "0 LTYPE|5 14|330 5|100 AcDbSymbolTableRecord|100 AcDbLinetypeTableRecord|2 ByBlock|70 0|3 |72 65|73 0|40 0",
    "0 LTYPE|5 15|330 5|100 AcDbSymbolTableRecord|100 AcDbLinetypeTableRecord|2 ByLayer|70 0|3 |72 65|73 0|40 0",
    "0 LTYPE|5 16|330 5|100 AcDbSymbolTableRecord|100 AcDbLinetypeTableRecord|2 Continuous|70 0|3 |72 65|73 0|40 0",
    "0 ENDTAB",
    "0 TABLE|2 LAYER|5 2|330 0|100 AcDbSymbolTable|70 1",
    "0 LAYER|5 10|330 2|100 AcDbSymbolTableRecord|100 AcDbLayerTableRecord|2 0|70 0|62 7|6 Continuous|390 F",
    "0 ENDTAB",
    "0 TABLE|2 STYLE|5 3|330 0|100 AcDbSymbolTable|70 1",
    "0 STYLE|5 11|330 3|100 AcDbSymbolTableRecord|100 AcDbTextStyleTableRecord|2 Standard|70 0",
    "40 0|41 1|50 0|71 0|42 0.2|3 txt|4 ",
    "0 ENDTAB",
    "0 TABLE|2 VIEW|5 6|330 0|100 AcDbSymbolTable|70 0",
    "0 ENDTAB",
    "0 TABLE|2 UCS|5 7|330 0|100 AcDbSymbolTable|70 0",
    "0 ENDTAB",
    "0 TABLE|2 APPID|5 9|330 0|100 AcDbSymbolTable|70 1",
    "0 APPID|5 12|330 9|100 AcDbSymbolTableRecord|100 AcDbRegAppTableRecord|2 ACAD|70 0",
    "0 ENDTAB",
    "0 TABLE|2 DIMSTYLE|5 A|330 0|100 AcDbSymbolTable|70 1|100 AcDbDimStyleTable",
    "0 DIMSTYLE|105 27|330 A|100 AcDbSymbolTableRecord|100 AcDbDimStyleTableRecord|2 Standard|70 0|340 11",
    "0 ENDTAB",
    "0 TABLE|2 BLOCK_RECORD|5 1|330 0|100 AcDbSymbolTable|70 2",
    "0 BLOCK_RECORD|5 1F|330 1|100 AcDbSymbolTableRecord|100 AcDbBlockTableRecord|2 *Model_Space",
    "0 BLOCK_RECORD|5 1B|330 1|100 AcDbSymbolTableRecord|100 AcDbBlockTableRecord|2 *Paper_Space",
    "0 ENDTAB",
    "0 ENDSEC",

    "0 SECTION|2 BLOCKS",
    "0 BLOCK|5 20|330 1F|100 AcDbEntity|8 0|100 AcDbBlockBegin|2 *Model_Space|70 0|10 0|20 0|30 0|3 *Model_Space|1 ",
    "0 ENDBLK|5 21|330 1F|100 AcDbEntity|8 0|100 AcDbBlockEnd",
    "0 BLOCK|5 1C|330 1B|100 AcDbEntity|8 0|100 AcDbBlockBegin|2 *Paper_Space|70 0|10 0|20 0|30 0|3 *Paper_Space|1 ",
    "0 ENDBLK|5 1D|330 1B|100 AcDbEntity|8 0|100 AcDbBlockEnd",
    "0 ENDSEC",

    "0 SECTION|2 ENTITIES",
    "0 ENDSEC",

    "0 SECTION|2 OBJECTS",
    "0 DICTIONARY|5 C|330 0|100 AcDbDictionary|281 1|3 ACAD_GROUP|350 D|3 ACAD_PLOTSTYLENAME|350 E",
    "0 DICTIONARY|5 D|330 C|100 AcDbDictionary|281 1",
    "0 ACDBDICTIONARYWDFLT|5 E|330 C|100 AcDbDictionary|281 1|3 Normal|350 F|100 AcDbDictionaryWithDefault|340 F",
    "0 ACDBPLACEHOLDER|5 F|330 E",
    "0 ENDSEC",
    "0 EOF",
};

} // namespace

// The header's seed of 30 lies above the highest handle in the rows, 27, both hexadecimal. A
// DxfFile made from these bytes therefore gives out 30 first.
std::string emptyDxfDrawing() {
    std::string bytes;
    // Rows are simply joined, so a long record may run on in the next row, as the STYLE record
    // does.
    for (const std::string_view record : records) {
        for (const std::string& group : split(record, '|')) {
            // Only the first blank parts code and value. A group with an empty value still needs
            // its blank, as in "4 ": without one, the code would be written again as the value.
            const std::size_t blank = group.find(' ');
            // "70 3" becomes a line with 70 after one blank and a line with 3. The first line ends
            // in CR LF, so DxfFile will save the drawing with the same line ends.
            bytes += padLeft(group.substr(0, blank), 3) + "\r\n" + group.substr(blank + 1) + "\r\n";
        }
    }
    return bytes;
}

} // namespace torvik
