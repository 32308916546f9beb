/*
 * Drives the release list of job 1234 the way its grid does: a cell is entered by line and field,
 * the list holds the change, and updateRelInfo writes it to the headers of the releases concerned.
 * Lines count from 1. Around that stand the operations on a whole list, such as offering defaults,
 * regenerating from the bar lists and making detailing files. Questions are answered by a script
 * set up before the call that asks them.
 */
#include "jobs/releases/release_entry.h"

#include "core/settings/preferences.h"
#include "jobs/releases/job_notes.h"
#include "jobs/releases/release_columns.h"
#include "jobs/releases/release_list.h"
#include "jobs/releases/release_offers.h"
#include "jobs/releases/release_regeneration.h"
#include "support/job_with_releases.h"
#include "support/leaving_store.h"

#include <algorithm>

namespace torvik {
namespace {

using F = ReleaseField;
using ReleaseEntry = JobWithReleases;

TEST_F(ReleaseEntry, EachColumnStoresByItsRule) {
    // The cases run in order on one line, so each finds what the former ones left: 123 empties the
    // order number that dw123 has just stored. A date without a year takes that of the test's
    // clock, which stands at 03/17/26, and the load number keeps its first three characters.
    const struct {
        int field;
        const char* typed;
        const char* shown;
    } cases[] = {{F::DateOrdered, ".", "03/17/26"},  {F::DateOrdered, "4/5", "04/05/26"},
                 {F::DateTagged, "hold", "hold"},    {F::DeliveryDate, "-", "03/17/26"},
                 {F::DeliveryDate, "ASAP", "ASAP"},  {F::FabDate, ".", ""},
                 {F::OrderNumber, "dw123", "123"},   {F::OrderNumber, "123", ""},
                 {F::MaterialCode, "ep", "EP"},      {F::InputBy, "9", "9"},
                 {F::FirstNote + 9, "last", "last"}, {F::LoadNumber, "12345", "123"}};
    settings.companionJobCheck = true;
    ReleaseList list(job, 1, test);
    for (const auto& entry : cases) {
        enterReleaseCell(list, {1, entry.field}, entry.typed, test);
        EXPECT_EQ(releaseCellText(list.at(1), entry.field, test.shop), entry.shown) << entry.typed;
    }
}

TEST_F(ReleaseEntry, ADateTypedWithItsYearInFullKeepsThatYearInEveryDateColumn) {
    // The cell's length limit is part of what is tested. If a column let in eight characters,
    // 12-20-2026 would arrive as 12-20-20 and be stored with the year 2020.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12-20-2026", "12/20/26"}, {"12/20/2026", "12/20/26"}, {"2026-12-20", "12/20/26"},
                 {"1-5-1997", "01/05/97"},   {"12-20-26", "12/20/26"},   {"12/20", "12/20/26"}};
    const std::vector<GridColumn> columns = releaseGridColumns(std::nullopt, settings, test.clock.now());
    ReleaseList list(job, 1, test);
    for (const int field : {F::DateOrdered, F::DateTagged, F::DeliveryDate, F::FabDate}) {
        const GridColumn& column = *std::ranges::find(columns, field, &GridColumn::field);
        for (const auto& date : cases) {
            // What the cell lets the user type is what reaches the record.
            const std::string typed = std::string(date.typed).substr(0, column.maxLength);
            enterReleaseCell(list, {1, field}, typed, test);
            EXPECT_EQ(releaseCellText(list.at(1), field, test.shop), date.kept) << column.title << " " << date.typed;
        }
    }
}

TEST_F(ReleaseEntry, TonsFollowTheCutOption) {
    // With 2000 pounds to the ton, 3100 shipped is 1.55 and shows as 2, 10000 unshipped is 5, and
    // the sum of 13100 is 6.55 and shows as 7. Under the cut option the same 1.55 loses its
    // fraction and shows as 1.
    ReleaseRecord record;
    record.weightTotals.at(20, WeightColumn::ShippedBent) = 3100;
    record.weightTotals.at(20, WeightColumn::UnshippedStraight) = 10000;
    const auto tons = [&](int field) { return trimNulls(releaseCellText(record, field, test.shop)); };

    EXPECT_EQ((Texts{tons(F::Tons), tons(F::ShippedTons), tons(F::UnshippedTons)}), (Texts{"7", "2", "5"}));
    test.shop.cutOptions.cutOptionMode = true;
    EXPECT_EQ(tons(F::ShippedTons), "1");
}

TEST_F(ReleaseEntry, LineNumberUnderByCopiesInitialsAndNotes) {
    std::vector releases{release("1234-1"), release("1234-2")};
    releases[0].inputBy = "JB";
    releases[0].note[9] = "CRANE";
    putReleases(releases);
    ReleaseList list(job, 1, test);

    enterReleaseCell(list, {2, F::InputBy}, "1", test);

    EXPECT_EQ(list.at(2).inputBy.trimmed(), "JB");
    EXPECT_EQ(list.at(2).note[9].trimmed(), "CRANE");
}

TEST_F(ReleaseEntry, CopyCommandFillsSeveralLinesWhoseHeadersFollowThem) {
    putReleases({release("1234-1", "WALL"), release("1234-2", "SLAB"), release("1234-3"), release("1234-4")});
    ReleaseList list(job, 1, test);
    // The first answer, 3, is more than the two lines allowed here, so the number is asked for
    // again.
    prompter.type("Starting from line 1", "3").type("HOW MANY", "2");

    enterReleaseCell(list, {3, F::MaterialUsage}, "*ci1234-1", test);
    // The lines are shifted and then reversed between the edit and the writing. The headers still
    // come out right only if each change is tied to its release and not to the line it was made
    // on.
    list.insertEmptyLine(1);
    list.reorder({4, 3, 2, 1, 0});
    list.updateRelInfo();

    EXPECT_TRUE(prompter.told("Maximum lines you can copy in this case is 2"));
    EXPECT_EQ(headerOf("1234-3"), release("1234-3", "WALL"));
    EXPECT_EQ(headerOf("1234-4"), release("1234-4", "SLAB"));
}

// One Esc leaves the writing of the changed headers: the next release's list is not waited for.
TEST_F(ReleaseEntry, ALeftWaitEndsTheWritingOfTheHeaders) {
    putReleases({release("1234-1"), release("1234-2")});
    LeavingWorkstation leaving(test);
    ReleaseList list(job, 1, leaving);
    list.change(1).grade = "60";
    list.change(2).grade = "60";
    // Set after the list is loaded and changed, so that the writing is what meets the wait.
    leaving.store.leaving = true;
    EXPECT_THROW(list.updateRelInfo(), WaitLeft);
    // Two headers were changed, so a count of 2 would mean that the second was tried after the
    // first wait was left.
    EXPECT_EQ(leaving.store.waitsLeft, 1);
}

TEST_F(ReleaseEntry, AcceptedDefaultsAreSavedAndTheOrderNumberCountsUp) {
    writePreference(test.shop, &Settings::releaseDefaults, true);
    writePreference(test.shop, &Settings::defaultMaterialCode, "f2");
    changePreference(test, &Settings::nextOrderNumber, 5000);
    putReleases({release("1234-1")});
    ReleaseList list(job, 1, test);
    prompter.answer("Material Code: Use F2", Answer::Yes)
        .answer("Default Value for Grade: 100", Answer::Yes)
        .answer("Order Number: Use 5000", Answer::Yes);

    // Grade comes twice with one answer scripted, since the second offer finds the accepted 100
    // already in the cell.
    for (const int field : {F::MaterialCode, F::Grade, F::Grade, F::Revision, F::OrderNumber})
        offerReleaseDefault(list, {1, field}, test);
    list.updateRelInfo();
    // Reading the preferences again makes the check of 5001 one of the stored number, not of the
    // one in memory.
    loadPreferences(test);

    EXPECT_TRUE(list.changed());
    EXPECT_EQ(headerOf("1234-1").grade.trimmed(), "100");
    EXPECT_EQ(headerOf("1234-1").orderNo.trimmed(), "5000");
    EXPECT_EQ(settings.nextOrderNumber, 5001);
}

TEST_F(ReleaseEntry, RegenerationTakesTheDetailingHeadersOfTheJobsProductionLists) {
    putReleases({release("1234-9")});
    // Three traps for the regeneration: 1234-2 has a production list but no detailing list,
    // 12345-1 belongs to a job whose number merely begins with 1234, and 1234-9 stands in the old
    // list without a production list. None of them may appear in the new one.
    for (const char* number : {"1234-1", "1234-2", "12345-1"}) putBarList(release(number, "SHOP"), ".DAT");
    for (const char* number : {"1234-1", "12345-1"}) putBarList(release(number, "DETAILED"));
    ReleaseList list(job, 1, test);
    prompter.answer("This will ERASE", Answer::Yes).answer("sure you are sure", Answer::Yes);

    EXPECT_TRUE(regenerateReleases(list, test));

    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(1), release("1234-1", "DETAILED"));
}

TEST_F(ReleaseEntry, NoBarListIsMadeForTheForbiddenSuffix) {
    settings.barListForbiddenSuffix = "RS";
    // The releases are saved in the list alone, so that their detailing files are still to be
    // offered. 1234-1R ends in the first letter of the suffix, which is not enough to forbid it.
    test.store.saveReleases("1234", std::vector{release("1234-1RS", "RETURNS"), release("1234-1R", "WALLS")});
    prompter.answer("1234-1RS?", Answer::Yes).answer("NOT ALLOWED", Answer::Ok).answer("1234-1R?", Answer::Yes);

    offerDetailingFiles(ReleaseList(job, 1, test), test);

    EXPECT_FALSE(test.disk.has(R"(C:\QUENRA\DATA\BARLISTS\1234-1RS.DET)"));
    EXPECT_TRUE(test.disk.has(R"(C:\QUENRA\DATA\BARLISTS\1234-1R.DET)"));
}

TEST_F(ReleaseEntry, JobNotesComeFromTheTemplateOnce) {
    prompter.answer("Browse", Answer::Yes).answer("Browse", Answer::No);
    EXPECT_FALSE(provideJobNotes("12a", test));
    EXPECT_TRUE(prompter.told("Job Notes not copied!"));
    EXPECT_TRUE(prompter.told("Template file missing"));

    test.disk.put(settings.miscFolder + "TEMPLATEJOBNOTES.DOC", "notes");
    prompter.answer("Browse", Answer::No).answer("Create from Template", Answer::Yes);
    EXPECT_EQ(test.disk.read(provideJobNotes("12a", test).value()), "notes");
    // No answer is scripted for this call, because the notes made by the one before are found and
    // their path is returned.
    EXPECT_EQ(provideJobNotes("12a", test), R"(C:\QUENRA\DATA\REL\12A.DOC)");
}

} // namespace
} // namespace torvik
