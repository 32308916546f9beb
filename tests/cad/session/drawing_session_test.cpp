/*
 * Runs a drawing session from open to close on a disk held in memory, with a CAD back end for
 * tests and a prompter that is given its answers beforehand. The usual path is to put files on the
 * disk, queue the answers, call the session, and then check its result, its messages and the files
 * it left. Session, dialogs and tests share one workstation, so a change to shop.cad or
 * shop.settings takes effect in the calls that follow it. The last tests leave the session aside
 * and drive the text height box, its settings file and the feature notices directly.
 */
#include "cad/adapter/texts.h"
#include "cad/session/new_feature_notices.h"
#include "core/doors/folder_browser.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "support/starter_shop.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

// The members build on each other in this order: folder reads the shop of the base class, path and
// backup read folder, and session refers into cad. Moving one up would make it read a member that
// is not built yet.
struct Session : testing::Test, TestWorkstation {
    const std::string folder = shop.cad.drawingFolder;
    const std::string path = folder + "100-01.DXF";
    // A stem without an extension: the tests add .DXF, .DWX or .DWY to reach the separate copies
    // of one drawing.
    const std::string backup = folder + "BACKDWG\\100-01";
    TestCad cad{workstation};
    DrawingSession& session = cad.session;

    // An empty drawing is put down only where there is none, so a second call opens what the last
    // session saved. A failing ASSERT leaves only this helper; the test that called it runs on.
    void openExisting() {
        if (!disk.has(path)) disk.put(path, emptyDxfDrawing());
        ASSERT_EQ(session.open("100-01"), DrawingOpened::Yes);
    }
};

// With job subfolders on, 100-a is stored as 100\100-A.DXF: the part before the dash names the
// folder and the letters become capitals. The backup does not follow into the subfolder but stays
// in BACKDWG under the drawing folder.
TEST_F(Session, MakesAMissingDrawingAndSetsItUp) {
    shop.cad.jobSubfolders = true;
    shop.cad.textStyleName = "REBAR";
    shop.cad.cadWindowAdjust = 1.5;
    prompter.answer("Browse for Prototype", Answer::No);
    ASSERT_EQ(session.open("100-a"), DrawingOpened::Yes);
    session.finishSetup({{" 4"}}, imperialUnits);
    EXPECT_TRUE(cad.picker.shown);
    EXPECT_EQ(cad.picker.width, 900);
    EXPECT_TRUE(session.saveAndClose());

    // The file is parsed afresh, so the checks see what reached the disk and not what the session
    // held in memory.
    const TestDrawing saved(disk.read(folder + "100\\100-A.DXF"));
    EXPECT_EQ(saved.drawing.activeTextStyle().name, "REBAR");
    EXPECT_EQ(currentTextHeight(saved.drawing), 4);
    EXPECT_EQ(saved.drawing.variable(DrawingVariable::LengthUnits), 4);
    EXPECT_TRUE(disk.has(folder + "BACKDWG\\100-A.DXF"));
}

// Writes fail for the backup folder alone, so the drawing itself still opens. openExisting asserts
// the Yes; the lost copy costs a message and does not stop the user.
TEST_F(Session, OpensWithAWarningWhenTheOpeningCopyCannotBeMade) {
    disk.failWritesTo("BACKDWG");
    openExisting();
    EXPECT_EQ(prompter.messages.back().title, "Drawing Backup NOT Made");
}

TEST_F(Session, OpensAWriteProtectedDrawingWithAWarning) {
    struct ProtectedDisk : MemoryDisk {
        std::optional<FileInfo> info(std::string_view file) const override {
            // Every file on this disk claims to be read-only. value() throws for a file that is
            // not there, so the drawing must be put on the disk before anything asks about it.
            FileInfo found = MemoryDisk::info(file).value();
            found.readOnly = true;
            return found;
        }
    } share;
    // The drawing goes on both disks, because the back end works on share while the workstation
    // keeps its own.
    disk.put(path, emptyDxfDrawing());
    share.put(path, emptyDxfDrawing());
    BuiltInCad onShare(share, cad.picker);
    DrawingSession guarded(onShare, workstation);
    ASSERT_EQ(guarded.open("100-01"), DrawingOpened::Yes);
    EXPECT_THROW(guarded.drawing()->save(), Error);
    EXPECT_THAT(prompter.messages.back().text, testing::HasSubstr("This Drawing is Read-Only"));
}

TEST_F(Session, CopiesAPrototype) {
    struct Browser : FolderBrowser {
        std::vector<std::string> choices;
        std::string browse(const FolderSearch&) override { return ""; }
        std::string chooseFile(const FolderSearch& search) override {
            EXPECT_EQ(search.pattern, "*.DXF");
            std::string choice = choices.back();
            choices.pop_back();
            return choice;
        }
    } browser;
    const std::string chosen = folder + "DWGPROTO\\PROTO.DXF";
    // Choices are taken from the back, so the first browse returns the empty text, as if
    // cancelled. "Try again?" is answered Yes, the second browse returns the prototype, and the
    // last Yes confirms the copy to 100-01.DXF.
    browser.choices = {chosen, ""};
    workstation.folderBrowser = &browser;
    TestDrawing prototype;
    prototype.drawing.add(CircleShape{{}, 1});
    disk.put(chosen, prototype.saved());

    prompter.answer("Browse", Answer::Yes).answer("Try again?", Answer::Yes).answer("to 100-01.DXF ?", Answer::Yes);
    ASSERT_EQ(session.open("100-01"), DrawingOpened::Yes);
    // The one entity is the prototype's circle; a drawing started from nothing would have none.
    EXPECT_EQ(session.drawing()->entities().size(), 1U);
}

// A new installation's prototype folder is empty: the browse is not shown, one message says where prototypes go, and
// the release starts with a new drawing. A folder or a file of another kind is no prototype.
TEST_F(Session, AnEmptyPrototypeFolderIsSaidOnceAndANewDrawingIsMade) {
    struct Browser : FolderBrowser {
        std::string browse(const FolderSearch&) override { return ""; }
        std::string chooseFile(const FolderSearch&) override {
            // Records a failure without ending the test, so showing the browse even once is enough
            // to fail it.
            ADD_FAILURE() << "a browse with nothing to choose from";
            return "";
        }
    } browser;
    workstation.folderBrowser = &browser;
    disk.put(folder + "DWGPROTO\\OLD\\TITLE.DXF", emptyDxfDrawing());
    disk.put(folder + "DWGPROTO\\TITLE.DWG", "binary");

    // Yes asks for the browse, so its absence is due to the empty folder and not to the answer.
    prompter.answer("Browse for Prototype", Answer::Yes);
    ASSERT_EQ(session.open("100-01"), DrawingOpened::Yes);
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_THAT(prompter.messages.front().text, testing::HasSubstr(folder + "DWGPROTO\\"));
    EXPECT_EQ(prompter.errorSounds(), 0);
    EXPECT_TRUE(session.drawing()->entities().empty());
    // The new drawing is on the disk as soon as open returns, before a save is asked for.
    EXPECT_TRUE(disk.has(path));
}

// Four names fail for four reasons: a file that is no DXF, a .DWG without a .DXF, a name that
// climbs out of the folder, and a missing drawing that read-only mode keeps from being made. After
// the first three the user may choose again; the fourth ends in MustExit.
TEST_F(Session, TouchesNothingWhenTheDrawingCannotBeUsed) {
    disk.put(path, "junk");
    // If the backups were renewed before the junk drawing had been read, this copy could be pushed
    // out, and the comparison at the end would show it.
    disk.put(backup + ".DWY", "the last good one");
    disk.put(folder + "100-02.DWG", "binary");
    const auto before = disk.files();

    EXPECT_EQ(session.open("100-01"), DrawingOpened::ChooseAgain);
    EXPECT_TRUE(prompter.told("100-01.DXF: line 1"));
    EXPECT_EQ(session.open("100-02"), DrawingOpened::ChooseAgain);
    EXPECT_TRUE(prompter.told("must be saved as DXF"));
    EXPECT_EQ(session.open("..\\100"), DrawingOpened::ChooseAgain);
    shop.settings.readOnlyMode = true;
    EXPECT_EQ(session.open("100-03"), DrawingOpened::MustExit);
    EXPECT_EQ(disk.files(), before);
}

// A drawing cut in half cannot be opened; the message names the newest copy in the backup folder that can, and the
// drawing that it is to be copied over. A copy cut as badly is passed over, and none that can be read is named.
TEST_F(Session, NamesTheNewestReadableCopyOfADrawingThatIsCutOff) {
    openExisting();
    session.drawing()->add(LineShape{{0, 0}, {10, 0}});
    ASSERT_TRUE(session.saveAndClose());
    const std::string whole = disk.read(path);
    const std::string cut = whole.substr(0, whole.size() / 2);
    disk.put(path, cut);
    // The three copies differ: .DXF is cut, .DWY is whole, and .DWX can be read but is empty.
    // Naming .DWY shows that the cut copy is passed over and that .DWY goes before .DWX.
    disk.put(backup + ".DXF", cut);
    disk.put(backup + ".DWY", whole);
    disk.put(backup + ".DWX", emptyDxfDrawing());
    const auto before = disk.files();

    EXPECT_EQ(session.open("100-01"), DrawingOpened::ChooseAgain);
    const std::string& text = prompter.messages.back().text;
    EXPECT_NE(text.find("the drawing is cut off here"), std::string::npos) << text;
    EXPECT_NE(text.find("stands in\n" + backup + ".DWY\n\nTo bring it back, copy it over\n" + path), std::string::npos)
        << text;
    // The message only tells the user what to copy; open restores nothing by itself.
    EXPECT_EQ(disk.files(), before);

    disk.remove(backup + ".DWY");
    disk.put(backup + ".DWX", cut);
    EXPECT_EQ(session.open("100-01"), DrawingOpened::ChooseAgain);
    EXPECT_EQ(prompter.messages.back().text.find("can be read"), std::string::npos);
}

// saveAndClose returns true although the added line is lost, so in read-only mode true does not
// mean written. The drawing is put down before the snapshot, as openExisting would otherwise add
// it afterwards and spoil the comparison.
TEST_F(Session, WritesNothingInReadOnlyMode) {
    disk.put(path, emptyDxfDrawing());
    const auto before = disk.files();
    shop.settings.readOnlyMode = true;
    openExisting();
    session.drawing()->add(LineShape{});
    EXPECT_TRUE(session.saveAndClose());
    EXPECT_EQ(disk.files(), before);
}

TEST_F(Session, RenewsTheLargestCopyOnlyForGrowthAndCanRevert) {
    const auto addAndClose = [&](int lines) {
        openExisting();
        for (int i = 0; i < lines; ++i) session.drawing()->add(LineShape{});
        session.saveAndClose();
        return disk.read(path);
    };
    // The sessions leave 1, 2 and then 4 lines. Growth from 1 to 2 is too little to renew .DWX,
    // which keeps the first drawing while .DXF takes the second; at 4 lines .DWX is renewed.
    const std::string first = addAndClose(1);
    const std::string second = addAndClose(1);
    EXPECT_EQ(disk.read(backup + ".DXF"), second);
    EXPECT_EQ(disk.read(backup + ".DWX"), first);
    const std::string third = addAndClose(2);
    EXPECT_EQ(disk.read(backup + ".DWX"), third);
    // Goes back to the drawing as the last session found it: 2 lines instead of 4.
    session.restoreOpeningCopy("100-01");
    EXPECT_EQ(disk.read(path), second);
}

TEST_F(Session, AsksAboutAFailedSaveAndThenLeavesTheBackups) {
    openExisting();
    // This matches the drawing but not its copies, which lie under BACKDWG. A missing .DXF copy is
    // therefore the session's own decision after the failed save, not another failed write.
    disk.failWritesTo("CADDWGS\\100-01");
    // Yes tries the save once more, and No gives it up. The drawing is closed even so, although
    // saveAndClose returns false.
    prompter.answer("100-01.DXF was NOT saved", Answer::Yes).answer("NOT saved", Answer::No);
    EXPECT_FALSE(session.saveAndClose());
    EXPECT_FALSE(session.drawing() || disk.has(backup + ".DXF"));
}

TEST_F(Session, AsksBeforeOverwritingAnotherProgramsChanges) {
    openExisting();
    disk.put(path, "theirs");
    // Two saves use up the two answers. The third has none waiting, because after a save the
    // session takes its own file as the state to compare with.
    prompter.answer("another program", Answer::No).answer("another program", Answer::Yes);
    EXPECT_FALSE(session.save());
    EXPECT_EQ(disk.read(path), "theirs");
    EXPECT_TRUE(session.save());
    EXPECT_TRUE(session.save()) << "our own save is no foreign change";
}

TEST_F(Session, EndsTheProgramWhenTheBackEndCannotBeReached) {
    struct Unreachable : BuiltInCad {
        using BuiltInCad::BuiltInCad;
        // Connecting happens inside open, which must turn this error into a message and MustExit
        // instead of letting it escape.
        void connect() override { throw Error("CAD", "not installed"); }
    } unreachable(disk, cad.picker);
    EXPECT_EQ(DrawingSession(unreachable, workstation).open("100-01"), DrawingOpened::MustExit);
    EXPECT_TRUE(prompter.told("not installed") && prompter.told("Must Terminate Torvik."));
}

TEST_F(Session, AsksForTheTextHeightAndKeepsTenLines) {
    const std::string file = withExtension(barListFilePath("100-01", shop.settings), ".DES");
    // The first two lines are the text height and the scale factor, both blank here. The file has
    // eleven lines, and the settings keep ten, so the "11" is gone when they are written back.
    disk.put(file, "\r\n\r\nthird\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n");
    DrawingSettings settings = getDwgSettings("100-01", shop.settings, disk);
    const auto ask = [&] {
        return textHeightDialog(settings, TextHeightMode::AskOrCancel, nullptr, imperialUnits, shop, prompter);
    };
    shop.cad.calloutHeight = 12;
    // The blank height takes the shop's callout height, 12. The factor 4.01 is refused with a
    // sound and asked again, and .2 is taken.
    prompter.type("Text Height", "").type("Scale Factor", "4.01").type("Scale Factor", " .2");
    EXPECT_TRUE(ask());
    EXPECT_EQ(settings.textHeight(), " 12");
    EXPECT_EQ(shop.cad.textWidthFactor, 0.2);

    // Height 0 is refused, the second sound of the two counted below. Then 4" is read as 4 and the
    // blank factor keeps .2, which ends the first call; the missing text is Cancel in the second
    // call and leaves those values alone.
    prompter.type("Text Height", "0")
        .type("Text Height", "4\"")
        .type("Scale Factor", "")
        .type("Text Height", std::nullopt);
    EXPECT_TRUE(ask());
    EXPECT_FALSE(ask());
    EXPECT_EQ(prompter.errorSounds(), 2);
    putDwgSettings("100-01", settings, shop.settings, disk);
    const std::string written = "4\r\n.2\r\nthird\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";
    EXPECT_EQ(disk.read(file), written);
    shop.settings.readOnlyMode = true;
    settings.textHeight() = "9";
    putDwgSettings("100-01", settings, shop.settings, disk);
    EXPECT_EQ(disk.read(file), written) << "read-only";
}

// Where neither the release nor the program has a text height, the box proposes none, as it would refuse it: a blank
// is asked again, and Cancel gives up what asked for it rather than asking once more.
TEST_F(Session, WithNoTextHeightToKeepTheBoxProposesNoneAndCancelGivesUp) {
    DrawingSettings settings;
    settings.textHeight() = "0";
    shop.cad.calloutHeight = 0;
    // The blank is refused because there is no proposal to fall back on, and the second box opens
    // with the reason in front of its text.
    prompter.type("Text Height", "").type("Text Height", std::nullopt);
    EXPECT_FALSE(textHeightDialog(settings, TextHeightMode::AskOnTheWay, nullptr, imperialUnits, shop, prompter));
    ASSERT_EQ(prompter.inputs.size(), 2U);
    EXPECT_EQ(prompter.inputs.front().proposal, "");
    EXPECT_TRUE(prompter.inputs.back().text.starts_with("A text height, please: nothing was typed."));
    EXPECT_EQ(prompter.inputs.back().typedOn, droppedAt(Answer::Cancel, Buttons::OkCancel));
}

TEST_F(Session, ShowsEachNoticeOnceAndNeverOverwritesADrawing) {
    // A file mx1 to mx16 marks each notice as shown, number 6 in another folder than the rest.
    // Removing them makes all sixteen due again.
    for (int number = 1; number <= 16; ++number)
        disk.remove((number == 6 ? shop.settings.miscFolder : shop.settings.cadSystemFolder) + "mx" +
                    std::to_string(number));
    // 6789-02 can move into its job folder, but 6789-03 already has a current drawing there, which
    // the stale one must not replace.
    for (const char* name : {"6789-02.DXF", "6789-03.DXF", "PLAN.DXF"}) disk.put(folder + name, "stale");
    disk.put(folder + "6789\\6789-03.DXF", "current");

    prompter.messages.clear();
    prompter.answer("LINE 36", Answer::Yes).answer("move dwg files now", Answer::Yes);
    newFeatureNotices(".DXF", workstation);
    // The second call finds the marks of the first and adds no message, so the count stays at 16.
    newFeatureNotices(".DXF", workstation);
    EXPECT_EQ(prompter.messages.size(), 16U);
    EXPECT_TRUE(shop.cad.jobSubfolders && disk.has(shop.settings.miscFolder + "mx6"));
    EXPECT_EQ(disk.read(folder + "6789\\6789-02.DXF"), "stale");
    EXPECT_EQ(disk.read(folder + "6789\\6789-03.DXF"), "current");
}

} // namespace
} // namespace torvik
