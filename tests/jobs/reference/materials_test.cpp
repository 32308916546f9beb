/*
 * Checks the material table: how cells take entries, how an imported table is merged, how the
 * table is printed, and how the editor opens, saves and copies it. The first tests work on plain
 * vectors of records built by tableOf and read back by namesOf. The editor tests run against a
 * simulated disk, where open may already save because it fills in missing long names. Saving
 * compares with the last known state and merges other workstations' changes by material, not by
 * line number.
 */
#include "core/error.h"
#include "core/records/record_codec.h"
#include "jobs/reference/material_columns.h"
#include "jobs/reference/material_editor.h"
#include "jobs/reference/material_merge.h"
#include "jobs/reference/material_transfer.h"
#include "jobs/reference/table_listings.h"
#include "support/starter_shop.h"

#include <gmock/gmock.h>

namespace torvik {
namespace {

using namespace material_field;
using Lines = std::vector<MaterialRecord>;

constexpr auto materialsFile = "C:\\QUENRA\\DATA\\MATERIAL\\MATERIAL.TXT";
constexpr auto driveCopy = "F:\\MATERIAL.TXT";
constexpr int price1 = 8;

/// "R/I/5": category, size mode, short name and perhaps a long name, parted by blanks; filled up to `size` lines.
Lines tableOf(std::string_view names, std::size_t size = 0) {
    Lines lines;
    for (const std::string& name : split(names, ' ')) {
        int field = 0;
        lines.emplace_back();
        // Fields count from 1, and an empty piece still takes its place. In "A//BOLT" the size
        // mode stays empty and BOLT is the short name.
        for (const std::string& piece : split(name, '/')) setMaterialCell(lines.back(), ++field, piece);
    }
    // Grows the table only; a size below the number of names given cuts nothing off.
    lines.resize(std::max(size, lines.size()));
    return lines;
}

std::string namesOf(const Lines& lines) {
    std::string names;
    // Short and long name are joined without a gap, so short name 4 with long name B reads "4B".
    for (const MaterialRecord& line : lines) names += line.mat6.trimmed() + line.mat12.trimmed() + " ";
    return trimNulls(names);
}

// Text after a number is dropped, and text without a number gives 0. Decimals are rounded, to four
// places in field 10 and to a whole number in field 16. Fields 17 and 18 turn empty for the values
// they refuse here.
TEST(MaterialColumns, ShowWhatTheyMadeOfAnEntry) {
    const struct {
        int field;
        const char* typed;
        const char* shown;
    } cases[] = {{longName, " gr60", " GR60"}, {6, ".668", "0.6680"}, {price1, "12.5abc", "12.5"}, {9, "abc", "0"},
                 {10, "1.23456", "1.2346"},    {16, "12.6", "13"},    {17, "40000", ""},           {18, "-3", ""}};
    for (const auto& entry : cases) {
        MaterialRecord line;
        setMaterialCell(line, entry.field, entry.typed);
        EXPECT_EQ(materialCellText(line, entry.field), entry.shown) << entry.typed;
    }
}

TEST(MaterialMerge, PlacesNewLinesAndDuplicates) {
    using enum MaterialDuplicates;
    // A new line goes to its place within its category and size mode: 5 lands between 4 and 6, and
    // 8 before BOLT. COIL, which is no number, comes before the numbers, and a line without a
    // category goes last. A line without a short name is left out. Duplicates must agree in size
    // mode too, so R/S/4 is new beside R/I/4. Lines added earlier in the same import count as
    // well: with KeepOwn, 5B is dropped because 5A is already in.
    const struct {
        const char* imported;
        MaterialDuplicates duplicates;
        const char* merged;
    } cases[] = {
        {"R/I/5 R/I/8 R/I/", TreatAsNew, "3 4 5 6 8 BOLT"},
        {"R/I/COIL L//XX //ODD", TreatAsNew, "XX COIL 3 4 6 BOLT ODD"},
        {"R/I/5/A R/I/5/B", TreatAsNew, "3 4 5B 5A 6 BOLT"},
        {"R/I/4/A R/I/5/A R/I/5/B", KeepOwn, "3 4 5A 6 BOLT"},
        {"R/I/4/A R/S/4/B", TakeImported, "4B 3 4A 6 BOLT"},
        {"R/I/4/A R/I/4/B", KeepBoth, "3 4 4B 4A 6 BOLT"},
    };
    for (const auto& merge : cases) {
        // The callback accepts each new line, so only the placing and the handling of duplicates
        // decide the result.
        const MergedMaterials result = mergeMaterials(tableOf("R/I/3 R/I/4 R/I/6 A//BOLT", 10), tableOf(merge.imported),
                                                      merge.duplicates, [](auto&&...) { return true; });
        EXPECT_EQ(namesOf(result.table), merge.merged) << merge.imported;
        // Inserted lines use up empty ones at the end; the table keeps its length.
        EXPECT_EQ(result.table.size(), 10U);
    }
}

TEST(MaterialMerge, PushesNoLineOutOfAFullTable) {
    const MergedMaterials result = mergeMaterials(tableOf("R/I/3 R/I/6", 4), tableOf("R/I/4 R/I/5 R/I/3"),
                                                  MaterialDuplicates::KeepBoth, [](auto&&...) { return true; });
    EXPECT_EQ(namesOf(result.table), "3 4 6");
    // Of the four lines only three get used, since the last one stays empty. After 4 is added
    // there is no room for 5 or for the second 3.
    EXPECT_EQ(result.withoutRoom, 2);
}

TEST(MaterialsListing, WritesFieldsOverEachOtherAndBreaksBeforeLine51) {
    Lines table = tableOf("R/I/5/#5/L/1.043/W/12.5/0/1234567.89 //GAP A//BOLT///0.1234567891", 60);
    table[55].category = "L";
    const std::vector<std::string> lines = materialsListing(table);
    ASSERT_EQ(lines.size(), 15U);
    EXPECT_EQ(lines[3], "R/M/A/L I/S/H SHORT LONG-NAME  WT-FAC   LB/UNT PRUNIT PR-1   PR-2   PR-3   ");
    // The last price is cut off at the edge of the page. GAP has no category and does not appear
    // between this line and the next.
    EXPECT_EQ(lines[5], "R       I     5     #5            L     1.043  W      12.5   0      1234567");
    // The weight is written in full as 0.1234567891, then the empty field after it puts two blanks
    // over the digits 67. What stays of the weight is 0.12345 and 891.
    EXPECT_EQ(lines[6], "A             BOLT                      0.12345  891  0      0      0      ");
    EXPECT_EQ(lines[7], "\f");
    EXPECT_EQ(lines[13], "L                                       0             0      0      0      ");
}

struct MaterialEditorTest : testing::Test {
    MaterialEditorTest() { station.disk.addDrive('F'); }

    MaterialEditor opened() {
        MaterialEditor editor(station);
        editor.open();
        return editor;
    }

    // Reads the file on disk, not the editor's lines, so a test sees what was really written.
    Lines stored() const { return decodeRecords<MaterialRecord>(station.disk.read(materialsFile)); }
    void putCopy(const Lines& lines) { station.disk.put(driveCopy, encodeRecords<MaterialRecord>(lines)); }

    TestWorkstation station;
    ScriptedPrompter& prompter = station.prompter;
};

TEST_F(MaterialEditorTest, ChecksEntries) {
    MaterialEditor editor = opened();
    // Prepares the lines that the cases below refer to: a key code in use, a line that is not
    // rebar, and the accessory line.
    for (const auto& [cell, typed] : {std::pair<GridCell, const char*>{{40, keyCode}, "K5"},
                                      {{200, category}, "L"},
                                      {{201, category}, "A"},
                                      {{201, shortName}, "ACC"}})
        editor.editCell(cell, typed);

    const struct {
        GridCell cell;
        const char* typed;
        const char* shown;
        const char* told;
    } cases[] = {
        {{2, category}, "x", "", "only valid entries"},
        {{98, category}, "r", "R", ""},
        {{99, category}, "r", "R", "past line number 98"},
        {{1500, shortName}, "X", "", "must be left empty"},
        {{7, keyCode}, "k5", "", "duplicated on line # 40"},
        {{40, keyCode}, "k5", "K5", ""},
        {{1, quantityPerTag}, "5", "5", ""},
        {{200, quantityPerTag}, "5", "", "Only REBAR"},
        {{200, quantityPerTag}, "0.4", "", ""},
        {{201, quantityPerTag}, "5", "", "For 'ACC'"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << "line " << entry.cell.line << ": " << entry.typed);
        // Cleared for each case, so that an earlier message cannot satisfy the check.
        prompter.messages.clear();
        editor.editCell(entry.cell, entry.typed);
        EXPECT_EQ(editor.cellText(entry.cell), entry.shown);
        EXPECT_TRUE(*entry.told ? prompter.told(entry.told) : prompter.messages.empty());
    }
}

TEST_F(MaterialEditorTest, TheLockKeepsNamesAndLinesEvenWhenItIsOpen) {
    station.disk.put("C:\\QUENRA\\SYSTEM\\MISC\\QNRSYSM", " Steel\r\nsecond\r\n");
    MaterialEditor editor = opened();
    // A part of the password is not enough; case and outer blanks make no difference, as the
    // second try shows.
    editor.tryPassword("stee");
    editor.insertLine(1);
    editor.editCell({300, category}, "A");
    EXPECT_TRUE(editor.isLocked(longName));
    // With the lock shut, neither the inserted line nor the new category may change the table.
    EXPECT_EQ(editor.lines(), stored());

    editor.tryPassword("STEEL ");
    EXPECT_FALSE(editor.isLocked(longName));
    // Even with the lock open, an existing short name cannot be changed here and an existing line
    // cannot be deleted.
    editor.editCell({1, shortName}, "9");
    EXPECT_FALSE(editor.deleteLine(1));
    EXPECT_EQ(editor.lines(), stored());
    EXPECT_EQ(prompter.errorSounds(), 4);

    editor.insertLine(1);
    editor.editCell({1, category}, "A");
    editor.editCell({2, shortName}, "");
    EXPECT_EQ(editor.cellText({1, category}) + editor.cellText({2, shortName}), "A");
}

TEST_F(MaterialEditorTest, InsertIsRefusedWhileLine1499IsUsed) {
    MaterialEditor editor = opened();
    editor.editCell({1498, shortName}, "LAST");
    editor.insertLine(10);
    editor.insertLine(10);
    EXPECT_EQ(editor.cellText({1499, shortName}), "LAST");
    EXPECT_EQ(prompter.errorSounds(), 1);
}

/// The starter table's accessory line has no long name, which the first opening fills in and saves without a word;
/// its closing then saves again and says so. Opened again, the unchanged table closes without a save or a message.
TEST_F(MaterialEditorTest, AClosingSavesAndSaysSoOnlyWhenTheTableChangedSinceItsOpening) {
    int writes = 0;
    // Used only to count: a write of the table ends in a "replace" of its file, and returning
    // false lets the operation go on.
    station.disk.fails = [&](std::string_view operation, const std::string& path) {
        writes += operation == "replace" && path.ends_with("MATERIAL.TXT");
        return false;
    };
    MaterialEditor editor = opened();
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(prompter.messages.empty());
    const Lines filled = stored();
    EXPECT_EQ(
        std::ranges::find(filled, "ACC", [](const MaterialRecord& m) { return m.mat6.trimmed(); })->mat12.trimmed(),
        "ACC");
    editor.save();
    EXPECT_EQ(writes, 2);
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].text, "The Changes You Made to the Material File have been Saved");

    prompter.messages.clear();
    MaterialEditor again = opened();
    again.save();
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(prompter.messages.empty());
}

/// Lines 2 and 3 (150 bytes each) written over by something else. The save that fills in the accessory's long name
/// at opening writes them back as they were, and the opening names them once.
TEST_F(MaterialEditorTest, OpeningCarriesLinesThatCannotBeReadOverByteForByte) {
    std::string bytes = station.disk.read(materialsFile);
    // Fills bytes 150 to 449, which are records 2 and 3, with values that cannot be read as
    // materials.
    for (std::size_t at = 150; at < 3 * 150; ++at) bytes[at] = static_cast<char>(at * 37 % 251);
    station.disk.put(materialsFile, bytes);

    MaterialEditor editor = opened();
    const std::string written = station.disk.read(materialsFile);
    // Shows that the opening really did save. Without this the next check would pass on a file
    // that nobody had touched.
    EXPECT_NE(written, bytes);
    EXPECT_EQ(written.substr(150, 2 * 150), bytes.substr(150, 2 * 150));
    EXPECT_EQ(std::ranges::count_if(
                  prompter.messages,
                  [](const Message& m) { return m.text.find("cannot be read: 2, 3\n") != std::string::npos; }),
              1);
}

TEST_F(MaterialEditorTest, AValueChangedBackAfterASaveIsWritten) {
    opened().save(); // the starter table's accessory line is given its long name
    prompter.messages.clear();
    MaterialEditor editor = opened();
    editor.save();
    EXPECT_TRUE(prompter.messages.empty());

    editor.editCell({1, price1}, "7");
    editor.saveIfChanged();
    // Prices are kept as whole numbers in ten-thousandths, so 7 is stored as 70,000.
    EXPECT_EQ(station.shop.materials.lines()[0].price1, 70'000);
    // Zero is what the table held when it was opened. The save has to compare with the last saved
    // state, or it would see no change and leave the 7 on disk.
    editor.editCell({1, price1}, "0");
    editor.save();
    EXPECT_EQ(stored()[0].price1, 0);
}

TEST_F(MaterialEditorTest, OpeningKeepsWhatAnotherWorkstationSavedSinceTheStart) {
    std::vector<MaterialRecord> table = stored();
    table[0].mat12 = "";
    // The shop's copy in memory lacks this long name while the disk has THEIRS. An opening that
    // relied on the memory would fill in the name and save it over the other workstation's.
    station.shop.materials = MaterialTable(table);
    table[0].mat12 = "THEIRS";
    station.store.saveMaterials(table);

    opened().save();

    EXPECT_EQ(stored()[0].mat12.trimmed(), "THEIRS");
}

TEST_F(MaterialEditorTest, NothingIsCalledSavedThatWasNot) {
    MaterialEditor editor = opened();
    editor.editCell({1, price1}, "7");
    station.disk.failWritesTo("MATERIAL.TXT");
    EXPECT_THROW(editor.save(), Error);
    // A failed save leaves the edit in the editor, so it can be tried again.
    EXPECT_EQ(editor.cellText({1, price1}), "7");

    // In read-only mode the save neither throws, though the disk still refuses writes, nor claims
    // success.
    station.shop.settings.readOnlyMode = true;
    editor.save();
    EXPECT_FALSE(prompter.told("have been Saved"));
}

TEST_F(MaterialEditorTest, ImportAsksItsWayThroughAndSaves) {
    MaterialEditor editor = opened();
    // A duplicate, a new line without a long name, one to be turned down and one to be accepted.
    putCopy(tableOf("R/I/4/OTHER R/I/12 A//NO A//YES"));
    prompter.type("import and merge", driveCopy).answer("Are you SURE", Answer::Yes);
    // The choice has to lie between 1 and 4. After 9 the question comes again with a text that
    // names the wrong answer, and 2.5 is then let through.
    prompter.answer("Total Duplicated Lines = 1.", Answer::Yes)
        .type("(1 to 4)", "9")
        .type("1, 2, 3 or 4, please: 9 is none of them.", "2.5");
    // Refusing to import all new lines at once keeps the questions coming line by line, so NO can
    // be declined and YES accepted.
    prompter.answer("Short Name = 12", Answer::Yes).answer("Import ALL new", Answer::No);
    prompter.answer("Short Name = NO", Answer::No).answer("Short Name = YES", Answer::Yes);
    EXPECT_TRUE(importAndMergeMaterials(editor, station));

    EXPECT_EQ(stored()[2].mat12.trimmed(), "OTHER");
    // The imported line had no long name; it takes its short name instead.
    EXPECT_EQ(stored()[10].mat12.trimmed(), "12");
    EXPECT_EQ(station.shop.materials.linesNamed("YES").size(), 1U);
    EXPECT_EQ(station.shop.materials.linesNamed("NO").size(), 0U);
    EXPECT_TRUE(prompter.told("just added: Category = R  Size Mode = I  Short Name = 12"));
    EXPECT_TRUE(prompter.told("Successfully Imported"));
}

TEST_F(MaterialEditorTest, AnUnreadableImportIsNoSuccess) {
    MaterialEditor editor = opened();
    putCopy(tableOf("R/I/12"));
    // All reads fail from here on, after the editor has already been opened.
    station.disk.fails = [](std::string_view operation, const std::string&) { return operation == "read"; };
    prompter.type("import and merge", driveCopy).answer("Are you SURE", Answer::Yes);
    EXPECT_THROW(importAndMergeMaterials(editor, station), Error);
    EXPECT_FALSE(prompter.told("Successfully"));
}

TEST_F(MaterialEditorTest, CopiesToADriveWithTheEditsAndRetriesAtWish) {
    MaterialEditor editor = opened();
    editor.editCell({1, price1}, "7");
    // With no letter typed the copy fails. Retry makes a second attempt, which fails as well, and
    // Cancel ends it without a success message.
    prompter.type("drive letter", "").answer("SURE", Answer::Yes);
    prompter.answer("File Copy Error", Answer::Retry).answer("File Copy Error", Answer::Cancel);
    copyMaterialsToDrive(editor, station);
    EXPECT_FALSE(prompter.told("Has Been Copied"));

    // The letter is accepted with a blank, in lower case and with a colon.
    prompter.type("drive letter", " f:").answer("SURE", Answer::Yes);
    copyMaterialsToDrive(editor, station);
    // The copy includes the price typed above, which the test itself never saved.
    EXPECT_EQ(decodeRecords<MaterialRecord>(station.disk.read(driveCopy)), editor.lines());
}

TEST_F(MaterialEditorTest, OnlyASoundCopyReplacesTheTable) {
    MaterialEditor editor = opened();
    const Lines before = stored();
    // The first copy has a material but one line too few, the second has enough lines but no short
    // name. Both count as empty, and the table stays as it is.
    for (const Lines& copy : {tableOf("R/I/5", 19), tableOf("R/I/", 1500)}) {
        putCopy(copy);
        prompter.type("drive letter", "F");
        EXPECT_FALSE(copyMaterialsFromDrive(editor, station));
        EXPECT_EQ(prompter.messages.back().text, "Material File Empty On Drive F:");
    }

    // Twenty lines with one named material are just enough.
    putCopy(tableOf("R/I/5", 20));
    // Only writes to the shop's own folder fail, so the copy on the drive can be read and the
    // failure comes at the replacing.
    station.disk.failWritesTo("DATA\\MATERIAL");
    prompter.type("drive letter", "F").answer("SURE", Answer::Yes).answer("SURE you are SURE", Answer::Yes);
    prompter.answer("File Copy Error", Answer::Cancel);
    EXPECT_FALSE(copyMaterialsFromDrive(editor, station));
    EXPECT_EQ(stored(), before);

    station.disk.fails = nullptr;
    prompter.type("drive letter", "F").answer("SURE", Answer::Yes).answer("SURE you are SURE", Answer::Yes);
    EXPECT_TRUE(copyMaterialsFromDrive(editor, station));
    // The copy held only material 5. Its missing long name is filled in, hence 55, and an ACC line
    // that the copy lacked is added.
    EXPECT_EQ(namesOf(stored()), "55 ACC");
}

TEST(MaterialEditors, KeepEachOthersChangesThoughLinesHaveMoved) {
    TestWorkstation station;
    station.store.saveMaterials(tableOf("R/I/3/A R/I/4/A R/I/5/A A//ACC/A", 1500));
    MaterialEditor first(station);
    MaterialEditor second(station);
    const auto add = [](MaterialEditor& editor, int line, const char* name) {
        editor.editCell({line, category}, "A");
        editor.editCell({line, shortName}, name);
        editor.editCell({line, longName}, "N");
    };
    // Both editors open the same table before either changes it, so each has to merge the other's
    // work when it saves.
    first.open();
    second.open();

    station.prompter.answer("Are you SURE", Answer::Yes);
    first.deleteLine(1);
    first.editCell({1, longName}, "B");
    add(first, 4, "TIE");
    first.save();
    second.editCell({3, longName}, "C");
    add(second, 5, "BOLT");
    second.save();
    // Material 3 stays deleted although the second editor still held it. The changes to 4 and 5
    // are both kept, and BOLT, saved later, follows TIE.
    EXPECT_EQ(namesOf(station.store.loadMaterialLines()), "4B 5C ACCA TIEN BOLTN");

    second.insertLine(1);
    add(second, 1, "NUT");
    second.save();
    first.editCell({1, longName}, "D");
    first.save();
    EXPECT_EQ(namesOf(station.store.loadMaterialLines()), "NUTN 4D 5C ACCA TIEN BOLTN");
}

} // namespace
} // namespace torvik
