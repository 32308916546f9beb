/*
 * Exercises the loaders and savers of the shop's table files on a fixture disk, from materials,
 * size names and macros to prices, last choices and drawing companions. The usual path is to put
 * bytes on the disk, call a loader, then compare the parsed table, the bytes left on the disk and
 * the messages the prompter collected. Material tests write and load a file through
 * loadMaterialsOf and look at the result through storedMaterial. State carries over within a test,
 * so later steps often rely on what earlier ones stored or set.
 */
#include "core/files/bundling_file.h"
#include "core/files/companion_files.h"
#include "core/files/data_paths.h"
#include "core/files/estimating_files.h"
#include "core/files/last_used.h"
#include "core/files/macro_files.h"
#include "core/files/shop_tables.h"
#include "core/files/stock_lap_files.h"
#include "core/files/text_file.h"
#include "core/files/unit_price_files.h"
#include "core/lines/line_kinds.h"
#include "core/materials/print_texts.h"
#include "data_files_fixture.h"

namespace torvik {
namespace {

const std::string materialsPath = dataRoot + "MATERIAL\\MATERIAL.TXT";

struct Tables : DataFiles {
    struct Material {
        int line;
        const char* category;
        const char* name;
    };

    // Writes lineCount records, blank except for the given ones, and loads them. Lines count from
    // 1 and index the vector directly, so each must lie between 1 and lineCount.
    void loadMaterialsOf(std::initializer_list<Material> used, std::size_t lineCount = 1500) {
        std::vector<MaterialRecord> lines(lineCount);
        for (const Material& material : used) {
            lines[material.line - 1].category = material.category;
            lines[material.line - 1].mat6 = material.name;
            // Not the real hash: after loading, a size 5 line of category R written with 1 is
            // stored with 530.
            lines[material.line - 1].matHashCode = 1;
        }
        disk.put(materialsPath, encodeRecords<MaterialRecord>(lines));
        loadMaterials(workstation);
    }

    // Asks the store for the lines instead of looking at shop.materials, so a test sees what
    // loading wrote back. Takes the same 1-based number as Material::line.
    MaterialRecord storedMaterial(int line) { return store.loadMaterialLines().at(line - 1); }
};

TEST_F(Tables, TheStarterInstallationHasItsMaterialsAndLaps) {
    // 1500 records of 150 bytes each.
    EXPECT_EQ(disk.read(materialsPath).size(), 225'000U);
    EXPECT_EQ(shop.materials.count(), 12 + 11 + 8 + 4 + 1);
    const MaterialRecord five = storedMaterial(4);
    EXPECT_EQ(five.mat12.trimmed(), "#5 GR60");
    EXPECT_EQ(five.lbsPerUnit, 1.043);
    EXPECT_EQ(five.matHashCode, 530);
    EXPECT_EQ(storedMaterial(15).mat6.trimmed(), "16");
    EXPECT_EQ(storedMaterial(15).lbsPerUnit, 1.043);

    // Imperial lengths are counted in quarter-inches, 48 to the foot and 4 to the inch: a stock
    // bar of 60 feet with a lap of 25 inches.
    EXPECT_EQ(shop.stockLap.row(4), (StockLap{60 * 48, 25 * 4}));
    EXPECT_EQ(shop.stockLap.row(13).lap, 90 * 4);
    EXPECT_EQ(shop.stockLap.row(21), (StockLap{18000, 2200}));
}

TEST_F(Tables, AnOlderMaterialsFileIsExpandedOnce) {
    // A file of 100 lines grows to the full 1500 with one message. The second load finds the full
    // size and adds no message.
    loadMaterialsOf({{40, "R", "5"}}, 100);
    loadMaterials(workstation);
    EXPECT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(disk.read(materialsPath).size(), 225'000U);
    EXPECT_EQ(storedMaterial(40).matHashCode, 530);

    // 1000 lines are accepted at their own size, so being shorter than 1500 is not in itself a
    // reason to expand.
    loadMaterialsOf({{1, "R", "5"}}, 1000);
    EXPECT_EQ(disk.read(materialsPath).size(), 150'000U);
    // A file with no material at all is refused with an error naming it, and the shop is not left
    // with an empty table.
    EXPECT_THAT([&] { loadMaterialsOf({}); }, failsNaming("MATERIAL.TXT"));
    EXPECT_EQ(shop.materials.count(), 2);
}

TEST_F(Tables, MaterialLinesWrittenOverWithOtherBytesAreNamedAtLoad) {
    std::string bytes = disk.read(materialsPath);
    loadMaterials(workstation);
    EXPECT_FALSE(prompter.told("cannot be read"));

    // Overwrites bytes 150 to 749, which are records 2 to 5 exactly. Record 1 stays whole and must
    // not appear in the list.
    for (std::size_t at = 150; at < 5 * 150; ++at) bytes[at] = static_cast<char>(at * 37 % 251);
    disk.put(materialsPath, bytes);
    loadMaterials(workstation);
    EXPECT_TRUE(prompter.told("cannot be read: 2, 3, 4, 5\n"));
}

TEST_F(Tables, SmoothBarsAreNamedByTheirDiameter) {
    settings.altSizeNames = true;
    // The same name in two categories: the R line is named by its diameter, 5 eighths of an inch,
    // while the A line keeps the name it was given.
    loadMaterialsOf({{1, "R", "5S"}, {2, "A", "5S"}});
    EXPECT_EQ(storedMaterial(1).mat12.trimmed(), "5/8\"");
    EXPECT_EQ(storedMaterial(2).mat6.trimmed(), "5S");
}

TEST_F(Tables, TheFreeAccessoryFindsALineAndPushesNothingOut) {
    loadMaterialsOf({{40, "R", "5"}});
    ensureAccMaterial(workstation);
    EXPECT_EQ(storedMaterial(41).mat6.trimmed(), "ACC");

    loadMaterialsOf({{300, "A", "CHAIR"}, {301, "L", "CUT"}, {1500, "L", "LAST"}});
    ensureAccMaterial(workstation);
    for (const auto& [line, name] : {std::pair{301, "ACC"}, {302, "CUT"}, {1500, "LAST"}})
        EXPECT_EQ(storedMaterial(line).mat6.trimmed(), name);

    loadMaterialsOf({{1, "A", "CHAIR"}, {1499, "L", "CUT"}});
    ensureAccMaterial(workstation);
    EXPECT_EQ(storedMaterial(2).mat6.trimmed(), "ACC");
    EXPECT_EQ(storedMaterial(1499).mat6.trimmed(), "CUT");
}

TEST_F(Tables, SizeNamesComeFromTheNamedFileOrElseTheMaterials) {
    EXPECT_EQ(shop.sizeNames.entries(SizeMode::HardMetric).size(), 3U);
    EXPECT_FALSE(shop.sizeNames.find("SW1.4", SizeMode::Imperial));

    settings.nameTableFile = "C:\\NAMES.CSV";
    loadNameTable(workstation);
    EXPECT_TRUE(shop.sizeNames.find("sw1.4", SizeMode::Imperial));

    // Only the first row yields an entry: its third field is ignored, and both CH rows are skipped
    // because they have no name. The new table replaces the old one instead of adding to it.
    disk.put(settings.nameTableFile, "\"TW\",\"Tie wire\",9\r\nCH,\r\n\"CH\",\"\"\r\n");
    loadNameTable(workstation);
    EXPECT_EQ(shop.sizeNames.entries(SizeMode::Imperial), (std::vector<SizeName>{{"TW", "Tie wire"}}));
    EXPECT_EQ(sizeGradePrintText("tw", imperialUnits, shop), "Tie wire");
    // Nothing but the size is set, so TW alone makes this line an accessory.
    BarlineRecord wire;
    wire.szGr = "TW";
    EXPECT_TRUE(lineIsAccessory(wire, imperialUnits, shop));

    settings.nameTableFile = "C:\\QUENRA";
    loadNameTable(workstation);
    EXPECT_TRUE(shop.sizeNames.find("SW1.4", SizeMode::Imperial)) << "a folder is no name file";
}

TEST_F(Tables, CustomBendTypesAreWholeRecordsWithADailyBackup) {
    EXPECT_TRUE(loadShapes(workstation).empty());
    // Two records of 831 bytes and four bytes over. The incomplete tail yields no type, yet the
    // backup must hold it, being a copy of the file and not of the parsed records.
    const std::string file = padRight("Q1", 831) + padRight("Q2", 831) + "tail";
    disk.put(dataRoot + "BENDING\\PLIVANE.DAT", file, yesterday);
    const std::vector<CustomBendTypeRecord> types = loadShapes(workstation);
    ASSERT_EQ(types.size(), 2U);
    EXPECT_EQ(types[1].typeCode.trimmed(), "Q2");
    EXPECT_EQ(disk.read(dataRoot + "BENDING\\PLIVANE.BAK"), file);
}

TEST_F(Tables, ARunNamesItsReleases) {
    // Release numbers start at byte 62 and are 12 wide, so the text at byte 74 is the second one.
    // The file ends inside that field and is still read.
    disk.put(dataRoot + "vtrunid\\R1.INP", std::string(62 + 12, '\0') + "12-B");
    EXPECT_EQ(readRunRecord("r1 ", settings, disk).value().releaseNumbers[1].trimmed(), "12-B");
    // The last name would lead to the file that exists, so it is turned down for containing a path
    // and not because nothing is there.
    for (const char* none : {"", "R2", "..\\vtrunid\\R1"}) EXPECT_FALSE(readRunRecord(none, settings, disk)) << none;
}

TEST_F(Tables, MacrosAreWrittenBackOnlyWhenThatIsSafe) {
    const std::string path = dataRoot + "MACROS\\12";
    // Fields start at columns 0, 40 and 80; X1 is the third code, which lookupCode3 searches in
    // any case.
    const std::string line = padRight("NOTE", 40) + padRight("A+B", 40) + "X1";
    EXPECT_EQ(loadMacroFile("12", settings, disk).macroFileName, "DEFAULT");

    disk.put(path, "\r\n" + line);
    settings.readOnlyMode = true;
    EXPECT_EQ(loadMacroFile("12  ", settings, disk).lookupCode3("x1"), 2);
    EXPECT_EQ(disk.read(path), "\r\n" + line);
    settings.readOnlyMode = false;
    loadMacroFile("12", settings, disk);
    // Once writing is allowed, the load itself rewrites the file with each line padded to 100
    // characters.
    EXPECT_EQ(disk.read(path), padRight("", 100) + "\r\n" + padRight(line, 100) + "\r\n");

    const std::string tooLong = std::string(900, '\n') + line;
    disk.put(path, tooLong);
    loadMacroFile("12", settings, disk);
    EXPECT_EQ(disk.read(path), tooLong);
}

TEST_F(Tables, StockAndLapFallBackFromJobToCompanyToShop) {
    StockLapTable table;
    table.row(13) = {40 * 48, 30 * 4};
    table.row(14) = {12000, 0};
    saveStockLap(shopStockLapPath(settings, 7), table, shop, disk);
    const Texts lines = readLines(settings.systemFolder + "Stocklap.c7", disk).value();
    ASSERT_EQ(lines.size(), 42U);
    // Each of the 21 rows takes two lines, stock then lap, so row 13 is at indexes 24 and 25 and
    // row 14 at 26 and 27. Row 13 is written in feet and inches, row 14 as a plain number, and a
    // zero as an empty line.
    EXPECT_EQ((Texts{trimNulls(lines[25]), trimNulls(lines[26]), lines[27]}), (Texts{"2-06", "12000", ""}));

    EXPECT_EQ(loadStockLap(7, "12", shop, disk), table);
    EXPECT_EQ(loadStockLap(8, "12", shop, disk), shop.stockLap);
    // A job's file replaces the company's table as a whole: its single line gives 20 x 48 = 960
    // for the first stock, and the other rows are zero, not filled from company 7.
    disk.put(dataRoot + "STOCKLAP\\12", "20-00");
    EXPECT_EQ(loadStockLap(7, "12", shop, disk), StockLapTable{{StockLap{960}}});

    StockLapSets sets = loadStockLap3(shop, disk);
    EXPECT_EQ(sets[2], shop.stockLap);
    sets[1] = table;
    saveStockLap3(sets, shop, disk);
    EXPECT_EQ(loadStockLap3(shop, disk), sets);
}

TEST_F(Tables, AnEmptyPricingFileIsOfferedTheNamesOfOneSizeMode) {
    // A missing file simply gives no table; only one that exists but is empty leads to the
    // question.
    EXPECT_FALSE(loadUnitPrices("12", "S", workstation));
    disk.put(dataRoot + "UNITPRIC\\12", "");
    prompter.answer("12: File is empty", Answer::Yes).type("Enter Size Mode", "s");
    const UnitPriceTable table = loadUnitPrices("12", "S", workstation).value();
    EXPECT_EQ(prompter.inputs.at(0).proposal, "S");
    // The eleven bar sizes from 10 to 57 fill rows 0 to 10, and the names from SW1.4 on follow
    // directly.
    EXPECT_EQ((Texts{table[0][0], table[10][0], table[11][0], table[15][0]}), (Texts{"10", "57", "SW1.4", ""}));
    EXPECT_EQ(readLines(dataRoot + "UNITPRIC\\12", disk)->size(), 36U * 20);
    EXPECT_EQ(loadUnitPrices("12", "S", workstation), table);
}

TEST_F(Tables, BundlingRowsAreFiledByBarSize) {
    Texts lines(540);
    // The file holds blocks of 18 lines in the order of the sizes, while the table is indexed by
    // the size itself: block 3 is size 5 and block 11 is size 18.
    lines[3 * 18 + 9] = "20-00";
    lines[11 * 18 + 3] = "4000";
    writeLines(dataRoot + "BUNDLING\\default", lines, disk);
    const BundlingTable table = loadBundlingTable("default", shop, disk);
    EXPECT_EQ(table[5].quantities[0].length, 960);
    EXPECT_EQ(table[18].limits[1].weight, 4000);
}

TEST_F(Tables, EstimatingFilesPickTheirVariant) {
    disk.put(dataRoot + "ESTIMATE\\SACCODES.TXT", "\"a1\",\"Deck\"\r\n\r\nB2 wall\r\n");
    disk.put(dataRoot + "ESTIMATE\\SACCODES-12.TXT", "OWN");
    // With 0 the job's own file is read; with 3 the general one is, although the job's file is
    // still there. Its quoted fields are joined by a space, the text is capitalised and the blank
    // line dropped.
    EXPECT_EQ(loadSacCodes(0, "12", settings, disk), Texts{"OWN"});
    EXPECT_EQ(loadSacCodes(3, "12", settings, disk), (Texts{"A1 DECK", "B2 WALL"}));

    disk.put(settings.systemFolder + "pricparm.TXT", "a\r\nb\r\nc\r\nd");
    // Three values make a row, so the fourth opens the second row.
    EXPECT_EQ(loadPriceParameters(settings, disk).rows[1][0], "d");
    // A stored 7 is not taken as a set number; set 1 is used instead.
    for (const auto& [stored, set] : {std::pair{" 2", 2}, {"7", 1}}) {
        disk.put(settings.systemFolder + "ppptr.TXT", stored);
        EXPECT_EQ(loadPriceParameters(settings, disk).set, set);
    }
}

TEST_F(Tables, LastUsedValuesStayOnTheLocalDrive) {
    settings.miscFolder = "F:\\QUENRA\\SYSTEM\\misc\\";
    // The order matters: writing a blank keeps the 12 left by the pair before it. An unquoted
    // comma ends the value on reading, a quoted one belongs to it.
    for (const auto& [written, read] : {std::pair{" 12 ", "12"}, {" ", "12"}, {"A,B", "A"}, {"\"A,B\"", "A,B"}}) {
        writeLastUsed(LastUsed::Job, written, settings, disk, prompter);
        EXPECT_EQ(readLastUsed(LastUsed::Job, settings, disk, prompter), read);
    }
    EXPECT_TRUE(disk.has("C:\\QUENRA\\SYSTEM\\misc\\lastjob.TXT"));
    EXPECT_TRUE(prompter.messages.empty());
}

// A value is replaced or cleared only where it is the one named, in any case; another value stays.
TEST_F(Tables, ALastChoiceIsReplacedOrClearedOnlyWhereItIsTheOneNamed) {
    struct Case {
        const char* kept;
        const char* from;
        const char* to;
        const char* left;
    };
    // An empty replacement clears the value. The whole value is compared, so 501-2 does not touch
    // 501-20.
    for (const auto& [kept, from, to, left] :
         {Case{"501-2", "501-2", "", ""}, Case{"501-2", "501-2", "501-9", "501-9"}, Case{"abc-1", "ABC-1", "", ""},
          Case{"501-20", "501-2", "", "501-20"}, Case{"501-3", "501-2", "501-9", "501-3"}}) {
        writeLastUsed(LastUsed::DetailedRelease, kept, settings, disk, prompter);
        replaceLastUsed(LastUsed::DetailedRelease, from, to, settings, disk, prompter);
        EXPECT_EQ(readLastUsed(LastUsed::DetailedRelease, settings, disk, prompter), left) << kept << " " << from;
    }
    replaceLastUsed(LastUsed::Estimate, "12", "", settings, disk, prompter); // none kept: nothing to do
    EXPECT_FALSE(disk.has(settings.miscFolder + "lastest.TXT"));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Tables, ALastChoiceThatCannotBeKeptOrReadIsToldAndStopsNothing) {
    writeLastUsed(LastUsed::Job, "12", settings, disk, prompter);
    disk.failWritesTo("LASTJOB");
    writeLastUsed(LastUsed::Job, "34", settings, disk, prompter);
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].title, "Last Choice Not Kept");
    EXPECT_TRUE(contains(prompter.messages[0].text, "lastjob.TXT"));

    // Takes the place of the write failure set above: from here on only reading fails.
    disk.fails = [](std::string_view operation, const std::string& path) {
        return operation == "read" && contains(path, "LASTJOB");
    };
    EXPECT_EQ(readLastUsed(LastUsed::Job, settings, disk, prompter), "");
    ASSERT_EQ(prompter.messages.size(), 2U);
    EXPECT_EQ(prompter.messages[1].title, "Last Choice Not Read");

    disk.fails = nullptr;
    // The failed write of 34 left the earlier 12 intact.
    EXPECT_EQ(readLastUsed(LastUsed::Job, settings, disk, prompter), "12");
    EXPECT_EQ(readLastUsed(LastUsed::Estimate, settings, disk, prompter), ""); // missing: nothing to tell
    EXPECT_EQ(prompter.messages.size(), 2U);
}

TEST_F(Tables, AnOlderJobsLayoutGainsTheEstimateColumn) {
    // A layout with 38 columns of seven lines gains the 39th by name, whereas one with only 20
    // columns leaves it blank.
    writeLines("C:\\rmjob.dat", Texts(1 + 38 * 7, "x"), disk);
    EXPECT_EQ(readGridLayout("C:\\rmjob.dat", 39, disk).columns[38][0], "EstCompar");
    writeLines("C:\\rmjob.dat", Texts(20 * 7, "x"), disk);
    EXPECT_EQ(readGridLayout("C:\\rmjob.dat", 39, disk).columns[38][0], "");
}

TEST_F(Tables, CompanionsDropDeletedLinksButNoCall) {
    const std::string stem = dataRoot + "BARLISTS\\12-1";
    saveCompanions(stem + ".DET", loadCompanions(stem + ".DET", disk), disk);
    // Saving companions loaded from nothing still writes both files, 292 zero bytes together.
    EXPECT_EQ(disk.read(stem + ".DEE") + disk.read(stem + ".DEC"), std::string(34 + 258, '\0'));

    DrawingCompanions companions;
    // Call number 0 marks a deleted link: the middle one is dropped on the way through the files,
    // and the others keep their order.
    for (const int call : {5, 0, 7}) companions.entityLinks.push_back({.callNumber = call});
    companions.call(3).calloutX = 1.5;
    saveCompanions(stem + ".DET", companions, disk);
    const DrawingCompanions loaded = loadCompanions(stem + ".DET", disk);
    EXPECT_EQ(loaded.entityLinks, (std::vector{companions.entityLinks[0], companions.entityLinks[2]}));
    EXPECT_EQ(loaded.findCall(3)->calloutX, 1.5);
    EXPECT_FALSE(loaded.findCall(0) || loaded.findCall(4));
}

} // namespace
} // namespace torvik
