/*
 * Saves jobs, releases, bar lists, materials and preferences through SqlStore and checks what
 * comes back, by loading it again and by querying the tables directly. The builder functions fill
 * records with known values, and the stored overloads turn such a record into what a load is
 * expected to return, so that whole records can be compared. Bar list tests save a job and a
 * release first, because a list is found through its release row. Most tests use the bare store of
 * a station; the ones on start-up and named users run a whole workstation on the same database.
 * MissingColumns alters the shared tables and restores them after the test.
 */
#include "database.h"

#include "core/files/data_paths.h"
#include "core/files/shop_tables.h"
#include "core/files/storage_mode_store.h"
#include "core/settings/preference_table.h"
#include "core/settings/preferences.h"
#include "core/text/text_lines.h"
#include "support/starter_shop.h"

#include <fmt/core.h>

namespace torvik {
namespace {

// Both names reduce to release 12345-01 of job 12345, the numbers that makeRelease saves. Only the
// extension differs, and it selects one of two separate bar lists of that release.
constexpr const char* detailingFile = R"(C:\QUENRA\DATA\BARLISTS\12345-01.DET)";
constexpr const char* productionFile = R"(C:\QUENRA\DATA\BARLISTS\12345-01.DAT)";

/// Every text field is filled, since a field of NULs comes back as blanks.
JobRecord job(std::string_view number) {
    JobRecord j;
    j.jobNumber = number;
    // The quotes are here to be lost: the store drops them and closes the gap, which gives the
    // text that stored() expects.
    j.jobName = "North \"Bridge\" deck";
    j.customer = "Acme Concrete";
    j.szIsh = "I";
    j.lenIm = "F";
    j.contractTons = 1200;
    j.startDate = "03/01/26";
    j.bidDate = "02/01/26";
    j.location1 = "Pier 4";
    j.location2 = " ";
    j.cityStZip = "Duluth MN 55802";
    j.poJobNo = "PO-77";
    j.phoneNo = "218-555-0101";
    j.dot = "DOT 5";
    j.idNo = "ID 9";
    j.inspectedBy = "K. Lund";
    j.contact = "M. Berg";
    j.fabRule = "Standard";
    for (std::size_t i = 0; i < j.eNotes.size(); ++i) j.eNotes[i] = fmt::format("note {}", i + 1);
    // A weight, and below it the save mark and count, are set to non-zero values so that a load
    // returning them would differ from the zeros in stored().
    j.weightTotals.at(3, WeightColumn::ShippedBent) = 500;
    j.customerJobNo = "C-1";
    j.highestLoadNumber = 12;
    j.loadColor = "RED";
    j.companyIndex = 2;
    j.saveMark = 2468;
    j.saveCount = 3;
    j.jobColor = "BLUE";
    j.muSwitch = "Y";
    j.mtrRequired = "N";
    j.jobScrap = "2.5";
    j.roundTagLenRoundCu = "Y";
    j.jobCompareToThisEs = "E-12345";
    j.reserved = "kept nowhere";
    return j;
}

/// What the table gives back of a job: no quotes, no weights, nothing of the fields that it has no column for.
JobRecord stored(JobRecord j) {
    j.jobName = "North Bridge deck";
    j.weightTotals = {};
    j.saveMark = j.saveCount = 0;
    // A newly made field, not a text of blanks: what no column fills stays as it is in a new
    // record.
    j.reserved = decltype(j.reserved){};
    return j;
}

// Builds a release in which only the two release numbers depend on the argument, so two releases
// of a test differ in nothing else.
ReleaseRecord release(std::string_view number) {
    ReleaseRecord r;
    // substr clamps its count, so a shorter number such as ab12-01, with seven characters, is
    // taken whole.
    r.oldReleaseNumber = number.substr(0, 8);
    r.materialUsage = "Deck top mat";
    r.matCode = "R";
    r.grade = "60";
    // The braced list compiles only while all these pointers have one type; a field that changes
    // its type has to be set on its own.
    for (auto* date :
         {&r.dateTagged, &r.dwgNo, &r.revision, &r.orderNo, &r.dateOrdered, &r.dateToDeliver, &r.dateToFab})
        *date = "03/17/26";
    r.fabLocation = "Shop 2";
    r.fabInfo = "Bend first";
    r.inputBy = "KL";
    for (std::size_t i = 0; i < r.note.size(); ++i) r.note[i] = fmt::format("release note {}", i + 1);
    // This cell lies outside the total row and is expected to vanish. The four totals below have
    // different values, so two exchanged columns would show.
    r.weightTotals.at(4, WeightColumn::ShippedStraight) = 77;
    r.weightTotals.at(WeightTotals::totalRow, WeightColumn::ShippedStraight) = 1000;
    r.weightTotals.at(WeightTotals::totalRow, WeightColumn::ShippedBent) = 2000;
    r.weightTotals.at(WeightTotals::totalRow, WeightColumn::UnshippedStraight) = 3000;
    r.weightTotals.at(WeightTotals::totalRow, WeightColumn::UnshippedBent) = 4000;
    r.relColor = "GREEN";
    r.shipperNo = "S-1";
    r.relSymbol = "*";
    r.oldShipperLoadNo = "  ";
    r.lastTagNumber = 88;
    r.relDescriptor = "TOP";
    r.relBidItem = "Item 4";
    r.releaseNumber = number;
    r.shipperLoadNo = "L7";
    r.lightBentTotalLbs = 11;
    r.epoxyTotalLbs = 22;
    r.epoxyTotalLbsShipp = 33;
    r.reserved = "kept nowhere";
    return r;
}

/// Of the weights only the totals stay; the older release number has no column.
ReleaseRecord stored(ReleaseRecord r) {
    // Copied before the reset, since the totals are put back from it: of a built release the 77 in
    // row 4 goes, while 1000, 2000, 3000 and 4000 stay.
    const WeightTotals all = r.weightTotals;
    r.weightTotals = {};
    for (const WeightColumn column : {WeightColumn::ShippedStraight, WeightColumn::ShippedBent,
                                      WeightColumn::UnshippedStraight, WeightColumn::UnshippedBent}) {
        r.weightTotals.at(WeightTotals::totalRow, column) = all.at(WeightTotals::totalRow, column);
    }
    r.oldReleaseNumber = decltype(r.oldReleaseNumber){};
    r.oldShipperLoadNo = decltype(r.oldShipperLoadNo){};
    r.reserved = decltype(r.reserved){};
    return r;
}

// Builds a bar line whose line number, quantity, mark, lengths and dimensions follow from the
// number, so that lines which change places in a list do not compare equal.
BarlineRecord barLine(int number) {
    BarlineRecord b;
    b.fab = "F";
    b.lab = "L1";
    b.ep = "E";
    b.adde = "ADD";
    b.structure = "Pier cap";
    b.req = 2;
    b.line = number;
    b.code = number % 7 == 0 ? "COL" : " ";
    b.plusMinus = " ";
    b.times = 3;
    b.qty = number;
    // Neither choice may be blank, because a line without a size is not stored and the counts in
    // the tests would no longer fit.
    b.szGr = number % 2 == 0 ? "#5 GR60" : "#8";
    // Runs from 960 to 1007 and then starts again: number 50 gives 960 + 2 = 962, and a cut length
    // of 966.
    b.tagLen = 48 * 20 + number % 48;
    b.cutLen = b.tagLen + 4;
    b.mark = fmt::format("M{}", number);
    b.typ = "17";
    b.comment = "at \"grid\" 4";
    for (const Dim dim : allDims) b.dim[dim] = slotOf(dim) * 10 + number;
    // Slot 0 gets a value of its own after the loop; stored() expects it back as 0.
    b.dim.slots[0] = 5;
    b.markExists = "Y";
    b.varyGroup = 1;
    b.k9 = 4;
    b.rcCode = "R";
    b.rcShopLen = 480;
    b.lineWeightLbs = 1234;
    for (std::size_t i = 0; i < b.dfInputs.size(); ++i) b.dfInputs[i] = static_cast<std::int32_t>(i) * 3 - number;
    b.noteOnNextLine = true;
    // The two flags are opposite, so reading one in place of the other is caught.
    b.tagLenEntered = true;
    b.cutLenEntered = false;
    b.callNo = 9;
    b.functionGroup = 5;
    b.calloutOnDrawing = true;
    b.fColumnRelease = 102;
    b.holdDims = 305;
    b.accLbs = 15;
    b.accUnits = "EA";
    b.accDesc = "Chairs";
    b.cadEntityHandle = "1F2E";
    b.cadAutoLabelFcnCo = "A";
    // 1.5 has an exact binary form, so the comparison after the round trip needs no tolerance.
    b.estMult = 1.5F;
    b.detLabel = "D1";
    b.commentExpanded = "further inputs";
    return b;
}

BarlineRecord stored(BarlineRecord b) {
    // A fixed text, so this overload fits only lines that still have the comment from barLine. The
    // test that sets its own comments compares that field alone.
    b.comment = "at grid 4";
    b.dim.slots[0] = 0;
    b.dfInputs[0] = 0;
    b.fColumnRelease = 0;
    b.holdDims = 0;
    return b;
}

/// A job with one release, whose bar list the tests save.
void makeRelease(SqlStore& store) {
    const JobRecord jobs[] = {job("12345")};
    store.saveJobs(jobs);
    const ReleaseRecord releases[] = {release("12345-01")};
    store.saveReleases("12345", releases);
}

using Jobs = DatabaseTest;

TEST_F(Jobs, EachKindIsReplacedAloneAndComesBackAsStored) {
    const auto here = station();
    const std::vector<JobRecord> production = {job("100"), JobRecord{}, job("200")};
    const std::vector<JobRecord> estimates = {job("E1")};
    here->store.saveJobs(estimates, ProgramMode::Estimating);
    here->store.saveJobs(production);
    // The same jobs under another mode. If the modes were not kept apart, the load below would
    // return the wrong number of jobs.
    here->store.saveJobs(production, ProgramMode::Barlisting);

    EXPECT_EQ(here->store.loadJobs(), (std::vector{stored(job("100")), stored(job("200"))}));
    EXPECT_EQ(here->store.loadJobs(ProgramMode::Estimating), std::vector{stored(job("E1"))});
    // The blank job takes no line.
    EXPECT_EQ(value("SELECT string_agg(line::text, ',' ORDER BY line) FROM Jobs WHERE barest = 0"), "1,2");

    // With only a blank job saved, a load gives one cleared record and not an empty list. The
    // estimate saved earlier must survive this replacement.
    here->store.saveJobs(std::vector{JobRecord{}});
    EXPECT_EQ(here->store.loadJobs(), std::vector{JobRecord{}});
    EXPECT_EQ(here->store.loadJobs(ProgramMode::Estimating).size(), 1U);
}

using Releases = DatabaseTest;

TEST_F(Releases, KeepOnlyTheirTotalsAndAreFoundWhateverTheCaseOfTheJob) {
    const auto here = station();
    const std::vector<ReleaseRecord> releases = {release("ab12-01"), ReleaseRecord{}, release("ab12-02")};
    here->store.saveReleases("ab12", releases);
    // Saving the releases of a second job must leave those of the first in place.
    here->store.saveReleases("OTHER", std::vector{release("OTHER-1")});

    EXPECT_EQ(here->store.loadReleases("AB12"), (std::vector{stored(release("ab12-01")), stored(release("ab12-02"))}));
    // LIKE respects case, so the match shows that the release number keeps its lower case while
    // the job number is stored in capitals.
    EXPECT_EQ(value("SELECT DISTINCT jobnumber FROM Releases WHERE releasenumber LIKE 'ab12%'"), "AB12");
    EXPECT_EQ(value("SELECT note10 FROM Releases WHERE line = 2 AND jobnumber = 'AB12'"), "release note 10");
    EXPECT_TRUE(here->store.loadReleases("nothing").empty());
    // No bar line has been saved here: the release row alone makes the list exist. The name may be
    // a full path or, as in the next check, a bare release number.
    EXPECT_TRUE(here->store.barListExists(R"(C:\QUENRA\DATA\BARLISTS\ab12-02.DAT)"));
    EXPECT_FALSE(here->store.barListExists("ab12-03"));
}

using BarLists = DatabaseTest;

TEST_F(BarLists, TheLongestListComesBackInOrderWithoutItsLinesWithoutASize) {
    const auto here = station();
    makeRelease(here->store);
    std::vector<BarlineRecord> lines;
    for (int number = 1; number <= maxBarLines; ++number) lines.push_back(barLine(number));
    lines[1].szGr = "  ";
    lines[2].mark = " AB";
    BarListHeader header{job("12345"), release("12345-01")};
    // Differs from the row that makeRelease wrote, so the header check below passes only if saving
    // the list also updates the release.
    header.release.materialUsage = "Changed in the list";
    here->store.saveBarList(detailingFile, header, lines);

    const std::optional<StoredBarList> loaded = here->store.loadBarList(detailingFile);
    ASSERT_TRUE(loaded);
    // Stops the test on a wrong count, since the indexing below relies on exactly one line being
    // left out.
    ASSERT_EQ(loaded->lines.size(), lines.size() - 1);
    EXPECT_EQ(loaded->lines[0], stored(lines[0]));
    EXPECT_EQ(loaded->lines[1].mark.raw(), "AB      ");
    for (std::size_t i = 2; i < loaded->lines.size(); ++i) {
        ASSERT_EQ(loaded->lines[i], stored(lines[i + 1])) << "line " << lines[i + 1].line;
    }
    EXPECT_EQ(loaded->header.release, stored(header.release));
    EXPECT_EQ(loaded->header.job, stored(header.job));
}

TEST_F(BarLists, TextsComeBackAsStoredWhateverCharactersTheyHold) {
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because one case has a NUL inside and needs its
        // length given.
        std::string saved;
        std::string loaded;
    };
    const Case cases[] = {
        {"backslashes, commas and brackets", R"(C:\bars\(a,b) {c})", R"(C:\bars\(a,b) {c})"},
        {"quotes are never stored", R"(say "hi", "")", "say hi, "},
        {"an apostrophe", "it's", "it's"},
        {"the word for a missing value", "NULL", "NULL"},
        {"blanks inside stay, at the ends go", "  two  blanks  ", "two  blanks"},
        {"a tab and a line break", "a\tb\nc", "a\tb\nc"},
        {"Windows-1252 above 127", "\x80 \x93ok\x94 \xE9\xFF", "\x80 \x93ok\x94 \xE9\xFF"},
        {"a text ends at a NUL within it", std::string("AB\0CD", 5), "AB"},
        {"nothing but blanks", "   ", ""},
    };
    const auto here = station();
    makeRelease(here->store);
    std::vector<BarlineRecord> lines;
    for (const Case& c : cases) {
        // Starts from a complete line so that its size keeps it in the list, and the loaded lines
        // match the cases index by index.
        BarlineRecord line = barLine(static_cast<int>(lines.size()) + 1);
        line.comment = c.saved;
        lines.push_back(line);
    }
    here->store.saveBarLines(productionFile, lines);

    const std::optional<StoredBarList> loaded = here->store.loadBarList(productionFile);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->lines.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The expected text is put into the same field type, so both sides follow the same rules
        // for width and padding.
        EXPECT_EQ(loaded->lines[i].comment, decltype(lines[i].comment){cases[i].loaded}) << cases[i].name;
    }
}

TEST_F(BarLists, TheDetailingFileAndTheProductionListOfAReleaseAreTwoLists) {
    const auto here = station();
    makeRelease(here->store);
    const BarListHeader header{job("12345"), release("12345-01")};
    here->store.saveBarList(detailingFile, header, std::vector{barLine(1), barLine(2)});
    // Saved second and with other contents: replacing the production list must not touch the
    // detailing list.
    here->store.saveBarLines(productionFile, std::vector{barLine(7)});

    EXPECT_EQ(here->store.loadBarList(detailingFile)->lines.size(), 2U);
    EXPECT_EQ(here->store.loadBarList(productionFile)->lines, std::vector{stored(barLine(7))});
    // Both lists are in one table and are told apart by bardetest.
    EXPECT_EQ(value("SELECT string_agg(DISTINCT bardetest::text, ',') FROM Barlines"), "0,1");

    // A list of a release without rows is missing; one of a release without lines has one cleared line.
    EXPECT_FALSE(here->store.loadBarList(R"(C:\QUENRA\DATA\BARLISTS\99999-01.DET)"));
    here->store.saveBarLines(productionFile, {});
    EXPECT_EQ(here->store.loadBarList(productionFile)->lines, std::vector{BarlineRecord{}});
}

TEST_F(BarLists, AHeaderIsWrittenIntoTheRowsThatAreThereAndKeepsTheirPlaces) {
    const auto here = station();
    // The wanted job and release are second in their tables, so a header written to the first row,
    // or added as a new one, would show in the line numbers below.
    here->store.saveJobs(std::vector{job("1"), job("12345")});
    here->store.saveReleases("12345", std::vector{release("12345-00"), release("12345-01")});
    BarListHeader header{job("12345"), release("12345-01")};
    header.job.jobName = "Renamed";
    header.release.fabInfo = "Changed";
    here->store.writeBarListHeader(detailingFile, header);

    EXPECT_EQ(value("SELECT line || ' ' || jobnumber || ' ' || fabinfo FROM Releases WHERE releasenumber = '12345-01'"),
              "2 12345 Changed");
    EXPECT_EQ(value("SELECT line || ' ' || Jobname FROM Jobs WHERE Jobnumber = '12345'"), "2 Renamed");
    // Without a release row nothing is written.
    here->store.writeBarListHeader(R"(C:\QUENRA\DATA\BARLISTS\12345-09.DET)", header);
    EXPECT_EQ(value("SELECT count(*) FROM Releases"), "2");
}

/// Another program of the suite made the tables without some of the columns; each test puts them back.
class MissingColumns : public DatabaseTest {
protected:
    // The type is kept because dropping a column loses it, and TearDown needs it to add the column
    // again.
    struct Column {
        const char* table;
        const char* name;
        const char* type;
    };

    // Drops the columns at once and remembers them for TearDown. Call it after the rows are saved,
    // since a list of releases is refused when its table lacks a column.
    void drop(std::vector<Column> columns) {
        for (const Column& column : columns)
            server().sql(fmt::format("ALTER TABLE {} DROP COLUMN {};", column.table, column.name));
        dropped_.insert(dropped_.end(), columns.begin(), columns.end());
    }

    // Runs after a failed assertion too, so later tests find the full tables. IF NOT EXISTS lets a
    // column pass that is already back.
    void TearDown() override {
        for (const Column& column : dropped_)
            server().sql(
                fmt::format("ALTER TABLE {} ADD COLUMN IF NOT EXISTS {} {};", column.table, column.name, column.type));
    }

private:
    // GoogleTest makes a new fixture object for each test, so this holds only what the current
    // test dropped.
    std::vector<Column> dropped_;
};

// The rows are read without them, with no word: the fields of those columns stay cleared, every other field is read.
TEST_F(MissingColumns, AreSkippedAndTheOtherFieldsRead) {
    const auto here = station();
    makeRelease(here->store);
    here->store.saveBarLines(detailingFile, std::vector{barLine(1), barLine(2)});
    drop({{"Releases", "relcolor", "VARCHAR(8)"},
          {"Jobs", "jobcolor", "VARCHAR(8)"},
          {"Barlines", "detlabel", "VARCHAR(4)"}});

    // The expected records lose just the field of the dropped column; the same records are then
    // compared through the list loads and through the bar list header.
    ReleaseRecord withoutColor = stored(release("12345-01"));
    withoutColor.relColor = decltype(withoutColor.relColor){};
    JobRecord withoutJobColor = stored(job("12345"));
    withoutJobColor.jobColor = decltype(withoutJobColor.jobColor){};
    std::vector<BarlineRecord> withoutLabels{stored(barLine(1)), stored(barLine(2))};
    for (BarlineRecord& line : withoutLabels) line.detLabel = decltype(line.detLabel){};

    EXPECT_EQ(here->store.loadReleases("12345"), std::vector{withoutColor});
    EXPECT_EQ(here->store.loadJobs(), std::vector{withoutJobColor});
    const std::optional<StoredBarList> list = here->store.loadBarList(detailingFile);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->header.release, withoutColor);
    EXPECT_EQ(list->header.job, withoutJobColor);
    EXPECT_EQ(list->lines, withoutLabels);
    // Reading around a missing column must not put any message to the user.
    EXPECT_TRUE(here->prompter.messages.empty());
}

// A bar list's save writes its header into the columns that the release and job rows have. A list of releases is
// not written into a table without one of its columns, where every row would lose that field: it is refused by name,
// and the rows stay as they were.
TEST_F(MissingColumns, ABarListIsSavedWithoutThemAndAListOfRowsIsRefused) {
    const auto here = station();
    makeRelease(here->store);
    drop({{"Releases", "relcolor", "VARCHAR(8)"}, {"Jobs", "jobcolor", "VARCHAR(8)"}});

    BarListHeader header{job("12345"), release("12345-01")};
    header.release.fabInfo = "Changed";
    header.job.jobName = "Renamed";
    here->store.saveBarList(detailingFile, header, std::vector{barLine(1), barLine(2)});
    EXPECT_EQ(value("SELECT fabinfo || ' ' || line FROM Releases"), "Changed 1");
    EXPECT_EQ(value("SELECT Jobname || ' ' || line FROM Jobs"), "Renamed 1");
    EXPECT_EQ(value("SELECT string_agg(line::text, ',' ORDER BY line) FROM Barlines"), "1,2");

    // Loading asks nothing about the missing column, as the test before shows, so this answer is
    // for the save. The message names the table and the column, and No ends in an Error.
    here->prompter.answer("the table Releases has no column relcolor", Answer::No);
    here->store.loadReleases("12345");
    // One release that is stored and one that is new: after the refusal the first still reads
    // Changed and the second is absent, so nothing was half replaced.
    std::vector<ReleaseRecord> releases{release("12345-01"), release("12345-02")};
    EXPECT_THROW(here->store.saveReleases("12345", releases), Error);
    EXPECT_EQ(value("SELECT string_agg(releasenumber || ' ' || fabinfo, ',') FROM Releases"), "12345-01 Changed");
}

using Materials = DatabaseTest;

TEST_F(Materials, LinesInUseAreStoredInOrderWithExactPrices) {
    const auto here = station();
    // The save takes only a list of the full length; the three lines at the end of the test are
    // refused.
    std::vector<MaterialRecord> lines(materialLineCount);
    for (std::size_t i = 0; i < 6; ++i) {
        MaterialRecord& m = lines[i];
        m.category = "R";
        m.ish = "I";
        // The fifth line gets no mat6 and so counts as unused, although its other fields are
        // filled.
        m.mat6 = i == 4 ? "" : fmt::format("#{}", i + 3);
        m.mat12 = "#4 \"G\" 60";
        m.wtFactor = "L";
        m.lbsPerUnit = 0.668;
        m.priceUnits = "CW";
        // Prices are whole numbers of ten-thousandths: 123456 is stored as 12.3456.
        m.price1 = 123'456;
        m.price2 = -5;
        // Too large for 32 bits; in the table it must read 900000000.0000 with no digit lost.
        m.price3 = 9'000'000'000'000;
        m.fabCode = "F";
        m.keyCode = "      ";
        m.tagSizeToPrint = "4";
        m.tagGradeToPrint = "60";
        m.millCertToPrint = "ASTM A615";
        m.sqFtPer = 1;
        m.matHashCode = 987654;
        m.qtyPerBag = 25;
        m.tagQtyPerBundle = 50;
        m.qbiItemName = "Rebar4";
        m.reserved = "kept nowhere";
    }
    here->store.saveMaterials(lines);

    const std::vector<MaterialRecord> loaded = here->store.loadMaterialLines();
    ASSERT_EQ(loaded.size(), materialLineCount);
    // The sixth saved line, expected at index 4 because the unused fifth was left out.
    MaterialRecord expected = lines[5];
    expected.mat12 = "#4 G 60";
    expected.reserved = decltype(expected.reserved){};
    EXPECT_EQ(loaded[4], expected);
    EXPECT_EQ(loaded[0].mat6.raw(), "#3    ");
    // The load fills up to the full count with cleared records, here right after the five stored
    // lines.
    EXPECT_EQ(loaded[5], MaterialRecord{});
    EXPECT_EQ(value("SELECT price1 || ' ' || price3 FROM Materials WHERE line = 1"), "12.3456 900000000.0000");
    EXPECT_THROW(here->store.saveMaterials(std::vector<MaterialRecord>(3)), Error);
}

using Preferences = DatabaseTest;

TEST_F(Preferences, PromptsAreTheFirstFortyCharactersOfEveryLine) {
    const auto here = station();
    std::vector<std::string> lines(800, std::string(100, ' '));
    // 12 characters and 28 blanks make the 40 of the prompt; the value C: begins at offset 40 and
    // must not get into the prompts table.
    lines[0] = std::string("System drive").append(28, ' ') + "C:";
    lines[467] = "Database storage";
    here->store.savePreferencePrompts(lines);
    // The second save must replace the first, or the load would find 1600 prompts.
    here->store.savePreferencePrompts(lines);

    const std::vector<std::string> prompts = here->store.loadPreferencePrompts();
    ASSERT_EQ(prompts.size(), 800U);
    EXPECT_EQ(prompts[0], std::string("System drive").append(28, ' '));
    // A line shorter than the prompt is filled up: 16 characters and 24 blanks.
    EXPECT_EQ(prompts[467], std::string("Database storage").append(24, ' '));
}

TEST_F(Preferences, ATemplateTakenInAtStartUpSendsItsPromptsToTheDatabase) {
    DatabaseShop shop(server().connectionText());
    TestWorkstation& computer = shop.computer;
    Workstation& workstation = shop.workstation;
    const std::string folder = R"(C:\QUENRA\SYSTEM\)";
    // The table has to be empty here, so that the rows counted later can only come from
    // loadPreferences.
    ASSERT_EQ(value("SELECT count(*) FROM SetupPrompts"), "0");

    // The template has just two lines, yet 800 prompts are expected afterwards: the whole set is
    // sent, not only the lines of the template.
    computer.disk.put(folder + "PARMS.que", textFromLines(std::vector<std::string>(2, padRight("New prompt", 40))));
    loadPreferences(workstation);
    EXPECT_EQ(value("SELECT count(*) FROM SetupPrompts"), "800");
    EXPECT_EQ(value("SELECT prompt FROM SetupPrompts WHERE line = 2"), padRight("New prompt", 40));
}

TEST_F(Preferences, AUsersValuesAreKeptUnderTheirNameAndComeBackUnderTheSharedPrompts) {
    const auto here = station();
    std::vector<std::string> lines(800, std::string(100, ' '));
    lines[0] = padRight("System drive", 40) + "C:";
    // The value is longer than the 40 characters that are kept, so the last five D and the tail
    // are lost.
    lines[4] = padRight("Drawing folder", 40) + std::string(45, 'D') + "tail";
    // The values of this line and the next are expected back blank, with only their prompts left.
    lines[467] = padRight("Database storage", 40) + "EDBUSING";
    lines[468] = padRight("Held off", 40) + "XEDBONETIMECREATE";
    here->store.savePreferencePrompts(lines);

    // A blank name belongs to no user: the save reports false and writes no rows, and a load under
    // an empty name gives no lines.
    EXPECT_FALSE(here->store.savePreferenceValues("  ", lines));
    EXPECT_EQ(here->store.loadPreferenceLines(""), std::nullopt);
    EXPECT_EQ(value("SELECT count(*) FROM UsersSetupPref"), "0");

    std::vector<std::string> bobs = lines;
    bobs[0].replace(40, 2, "D:");
    EXPECT_TRUE(here->store.savePreferenceValues("bob", bobs));
    // Brackets, quotes, blanks and case do not make another user. Three saves under two users
    // therefore leave 1600 rows, not 2400.
    EXPECT_TRUE(here->store.savePreferenceValues(R"( "alice" )", lines));
    EXPECT_TRUE(here->store.savePreferenceValues("ALICE", lines));
    EXPECT_EQ(value("SELECT count(*) FROM UsersSetupPref WHERE name = 'bob'"), "800");
    EXPECT_EQ(value("SELECT count(*) FROM UsersSetupPref"), "1600");

    const auto alice = here->store.loadPreferenceLines("alice");
    ASSERT_TRUE(alice);
    ASSERT_EQ(alice->size(), 800U);
    EXPECT_EQ((*alice)[0], padRight(padRight("System drive", 40) + "C:", 100));
    EXPECT_EQ((*alice)[4], padRight(padRight("Drawing folder", 40) + std::string(40, 'D'), 100));
    EXPECT_EQ((*alice)[467], padRight("Database storage", 100));
    EXPECT_EQ((*alice)[468], padRight("Held off", 100));
    EXPECT_EQ(here->store.loadPreferenceLines("bob")->at(0).substr(40, 2), "D:");

    // Fewer rows and no prompts: what the database lacks stays blank.
    server().sql("DELETE FROM UsersSetupPref WHERE line > 1; DELETE FROM SetupPrompts;");
    const auto shortened = here->store.loadPreferenceLines("alice");
    EXPECT_EQ((*shortened)[0], padRight(std::string(40, ' ') + "C:", 100));
    EXPECT_EQ((*shortened)[4], std::string(100, ' '));
}

TEST_F(Preferences, ANamedUsersPreferencesAreLoadedAndSavedThroughTheDatabase) {
    DatabaseShop shop(server().connectionText());
    TestWorkstation& computer = shop.computer;
    SqlStore& database = shop.database;
    Workstation& workstation = shop.workstation;
    const std::string parms = R"(C:\QUENRA\SYSTEM\PARMS.TXT)";
    const auto prompts = textLines(computer.disk.read(parms));
    // Values are stored without their prompts, so the shared prompts must be in the database
    // before a user's lines can be put together again.
    database.savePreferencePrompts(prompts);
    const std::string fileBefore = computer.disk.read(parms);

    Settings& settings = computer.shop.settings;
    settings.edbUserName = "alice";
    writePreference(computer.shop, &Settings::panelNoteText, "Kept by user");
    // With a user named, the save goes to that user's rows and leaves PARMS.TXT as it was.
    savePreferences(workstation);
    EXPECT_EQ(computer.disk.read(parms), fileBefore);
    EXPECT_EQ(value("SELECT count(*) FROM UsersSetupPref WHERE name = 'alice'"), "800");

    // Changes the row behind the program's back, so the text found after the load can have come
    // only from the database.
    server().sql(fmt::format("UPDATE UsersSetupPref SET parmsline = 'From the server' WHERE line = {}",
                             preferenceLine(&Settings::panelNoteText)));
    loadPreferences(workstation);
    EXPECT_EQ(preferenceText(computer.shop, &Settings::panelNoteText), "From the server");
    EXPECT_TRUE(settings.edbInUse());

    // This switch makes the load read the file again, which never received the text from the
    // server.
    settings.edbReadFromFlatFiles = true;
    loadPreferences(workstation);
    EXPECT_NE(preferenceText(computer.shop, &Settings::panelNoteText), "From the server");

    settings.edbReadFromFlatFiles = false;
    // With this text applied before the save, the save also changes PARMS.TXT, which the first one
    // left alone.
    writePreference(computer.shop, &Settings::edbDualWrite, "EDBDUALWRITEMODE");
    reapplyPreferences(workstation);
    savePreferences(workstation);
    EXPECT_NE(computer.disk.read(parms), fileBefore);
}

} // namespace
} // namespace torvik
