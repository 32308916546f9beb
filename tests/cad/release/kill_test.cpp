/*
 * Forks a process that saves a release again and again in a real folder, kills it with SIGKILL
 * after a random wait, and opens what is left to see whether list, companions, drawing and copies
 * agree. A run works on a disk in memory that makes its changes again in the folder, so the folder
 * is all that passes from the killed process to the checking one. The folder has to be laid down
 * first; then each save puts one rising number, the stamp, in the list, in a call's heading and in
 * the drawing, and stamps that differ betray a mix of two saves. The folder is carried from round
 * to round, so a run starts from what the last kill left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "cad/adapter/tags.h"
#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "cad/release/release_drawing_link.h"
#include "cad/release/release_session.h"
#include "core/doors/folder_browser.h"
#include "core/files/companion_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/file_store.h"
#include "core/install/load_shop.h"
#include "core/install/starter_installation.h"
#include "core/settings/drawing_folders.h"
#include "core/text/text.h"
#include "support/bent_line.h"
#include "support/fixed_clock.h"
#include "support/memory_disk.h"
#include "support/picked_releases.h"
#include "support/scripted_picker.h"
#include "support/scripted_prompter.h"
#include "support/stored_release.h"

// A save killed at any moment leaves the release's files of one save: the one before, or the new one.
namespace torvik {
namespace {

namespace fs = std::filesystem;

/// A disk in memory whose every change is made again, in one step, in a real folder: a process killed at any moment
/// leaves there what a disk that replaces and renames in one step would hold.
class FolderBackedDisk : public MemoryDisk {
public:
    explicit FolderBackedDisk(fs::path root) : root_(std::move(root)) {}

    void loadFolder() {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_)) {
            const std::string relative = fs::relative(entry.path(), root_).string();
            // A kill during mirror can leave a half-written .draft in the root, which belongs to
            // no drive.
            if (relative.starts_with(".")) continue;
            std::string path = replaceAll(relative, "/", "\\");
            // The first folder under the root is the drive letter: C/DWG/A.DXF has become
            // C\DWG\A.DXF and now becomes C:\DWG\A.DXF, the reverse of placeOf.
            path.insert(1, ":");
            if (entry.is_directory()) {
                MemoryDisk::makeFolder(path);
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            put(path, std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }

    // While false, changes stay in memory and the folder keeps what it has.
    bool mirrored = true;

    // Memory changes first, because mirror reads the bytes to write back out of it;
    // createExclusively and copy keep the same order.
    void replace(std::string_view path, std::string_view bytes) override {
        MemoryDisk::replace(path, bytes);
        mirror(path);
    }
    bool createExclusively(std::string_view path, std::string_view bytes) override {
        const bool made = MemoryDisk::createExclusively(path, bytes);
        if (made) mirror(path);
        return made;
    }
    void copy(std::string_view from, std::string_view to) override {
        MemoryDisk::copy(from, to);
        mirror(to);
    }
    void rename(std::string_view from, std::string_view to) override {
        MemoryDisk::rename(from, to);
        // On POSIX this takes the place of an existing target in one step, so a kill leaves either
        // the old name or the new one.
        if (mirrored) fs::rename(placeOf(from), placeOf(to));
    }
    void remove(std::string_view path) override {
        MemoryDisk::remove(path);
        if (mirrored) fs::remove(placeOf(path));
    }
    void makeFolder(std::string_view path) override {
        MemoryDisk::makeFolder(path);
        if (mirrored) fs::create_directories(placeOf(path));
    }

private:
    // Upper case brings two spellings of a path to one file where the real file system tells case
    // apart: c:\dwg\a.dxf goes to C/DWG/A.DXF under the root. The path has to begin with its
    // drive; one that began with a backslash would turn absolute and replace the root.
    fs::path placeOf(std::string_view path) const {
        return root_ / replaceAll(replaceAll(upperCase(path), ":", ""), "\\", "/");
    }

    void mirror(std::string_view path) {
        if (!mirrored) return;
        const fs::path place = placeOf(path);
        // The real folder may not be there yet, and the rename below would fail without it.
        fs::create_directories(place.parent_path());
        // The draft lies under the same root as its target, since a rename in one step needs both
        // on one file system.
        const fs::path draft = root_ / ".draft";
        {
            // The inner block closes the stream before the rename, or bytes still in its buffer
            // would be missing from the renamed file. Bytes handed to the system outlive the
            // killed process, so no sync is needed.
            std::ofstream out(draft, std::ios::binary | std::ios::trunc);
            const std::string bytes = read(path);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        fs::rename(draft, place);
    }

    fs::path root_;
};

struct LibraryFile : FolderBrowser {
    std::string browse(const FolderSearch&) override { return {}; }
    std::string chooseFile(const FolderSearch&) override { return file; }
    std::string file;
};

constexpr int calledOut = 6;      ///< Lines 4 to 9 each have a callout of their own.
constexpr LineNo firstCalled = 4; ///< After the library's line, which took the empty one's place, and two empty lines.
constexpr LineNo bentLineNo = 10; ///< In the bend schedule.
constexpr LineNo stampLine = 11;  ///< Its quantity says which save the list is of.
constexpr auto release = "1234-1";
constexpr auto stampPrefix = "STAMP ";

/// One run of Torvik on the release, on the disk that the folder backs.
struct ReleaseRun : PickedReleases {
    explicit ReleaseRun(const fs::path& root) : disk(root) {
        picks = {release};
        // Off while loading, so that what is read from the folder is not written back to it; on
        // again before the run changes anything.
        disk.mirrored = false;
        disk.loadFolder();
        disk.mirrored = true;
        loadShop(workstation);
        // The stamp in the drawing is compared with the list's, so both have to go in the same
        // save.
        shop.cad.saveDrawingWithList = true;
        shop.cad.jobLocking = false; // a killed run would hold it
        shop.cad.weightCheckOnLeave = false;
        shop.cad.drawingFolder = "C:\\DWG\\";
        workstation.folderBrowser = &browser;
    }

    // The answers are scripted before newRelease asks. The prototype question is expected only
    // when the release has no drawing yet.
    bool open(bool newDrawing = false) {
        prompter.type("Text Height", "4").type("Width Scale Factor", "1");
        if (newDrawing) prompter.answer("Browse for Prototype", Answer::No);
        session.newRelease();
        return session.release() != nullptr && cad.session.drawing() != nullptr;
    }
    Drawing& drawing() { return *cad.session.drawing(); }

    void callOut(LineRange lines, int format, Point at) {
        // The screen captures its values by copy, so the link may keep it after this method has
        // returned.
        link.setCalloutScreens(
            [=](CalloutChoices& choices) {
                choices.format = 0;
                setUpCalloutFormat(choices, format, CadSettings{});
                choices.startLine = lines.first;
                choices.endLine = lines.last;
            },
            {}, {});
        // The click has to be waiting before makeCallout asks for the point.
        cad.picker.click(at);
        link.makeCallout(lines);
    }

    // Finds the stamp by the start of its text, as its number changes with each save. Callers use
    // the result unchecked, so the drawing must hold the text that layDown adds.
    std::optional<Handle> stampText() {
        for (const Handle& handle : drawing().entities()) {
            const Entity entity = drawing().find(handle).value();
            if (const auto* text = std::get_if<TextShape>(&entity.shape); text && text->text.starts_with(stampPrefix))
                return handle;
        }
        return std::nullopt;
    }

    /// A save of its own: one callout drawn again, and the stamp in the list, a call record and the drawing.
    void saveRound(int stamp) {
        const LineNo line = firstCalled + stamp % calledOut;
        // The old callout goes first, so that the line has one callout again, at the point where
        // layDown put it.
        link.deleteCallouts({line, line}, CalloutPart::Everything);
        callOut({line, line}, 1, {0, 100.0 * line});
        // The three stamps are set before the one saveFile; a save between them would store
        // numbers that differ.
        contents.list[stampLine].qty = stamp;
        contents.companions.call(1).calloutHeading = stampPrefix + std::to_string(stamp);
        drawing().setText(*stampText(), stampPrefix + std::to_string(stamp));
        session.saveFile();
    }

    // The order of the members counts: those below are built with references to those above.
    FolderBackedDisk disk;
    FixedClock clock;
    ScriptedPrompter prompter;
    Shop shop;
    FileStore store{shop, disk, prompter, clock};
    Workstation workstation{shop, disk, store, prompter, clock};
    LibraryFile browser;
    TestCad cad{workstation};
    ReleaseContents contents;
    ReleaseSession session{contents, cad.session, workstation, *this};
    ReleaseDrawingLink link{contents, cad.session, workstation, [](bool) {}};
};

/// A library drawing of one call, and the release brought in with it, called out line by line and in a bend
/// schedule, and saved.
void layDown(const fs::path& root) {
    {
        // This disk writes the installation to the folder, from which the run below loads it.
        FolderBackedDisk disk(root);
        installOnFirstStart(disk);
    }
    ReleaseRun run(root);
    const std::string folder = drawingLibraryFolder(run.shop.cad);
    ensureFolder(folder, run.disk);
    run.disk.put(folder + "WALLS.DXF", emptyDxfDrawing());
    {
        ScriptedPicker picker;
        DxfDrawing library(folder + "WALLS.DXF", false, run.disk, picker);
        // The tagged entities enter their links in these tables through the index, so the tables
        // are saved after the entities are added.
        DrawingCompanions tables;
        CallIndex calls(tables);
        Drafting drafting{library, calls, run.shop.cad, run.prompter};
        // An export marks each entity with its handle, by which an import finds its links.
        for (const Handle& entity : {addTagged(drafting, TextShape{.text = "4 #5", .at = {0, 0}}, {1, true}),
                                     addTagged(drafting, LineShape{{0, 5}, {10, 5}}, {1, false})})
            addLibraryText(library, entity, "WALLS");
        library.save();
        BarlineRecord wall = tenFootBars(4);
        wall.callNo = 1;
        run.store.saveBarList(folder + "WALLS.DET", {}, std::vector{wall});
        saveCompanions(folder + "WALLS.DET", tables, run.disk);
    }
    run.browser.file = folder + "WALLS.DXF";
    storeRelease(release, {BarlineRecord{}}, run.workstation);
    ASSERT_TRUE(run.open(true));

    run.prompter.answer("Browse for Library Drawing to Import?", Answer::Yes)
        .answer("Import Library Drawing File WALLS ?", Answer::Yes);
    run.cad.picker.click({500, 500});
    ASSERT_EQ(run.link.library(false, barListFilePath(release, run.shop.settings)), 2);

    std::vector<BarlineRecord> lines = countingLines(calledOut);
    BarlineRecord hook = bentLine("17", {{Dim::A, 48}, {Dim::B, 24}}, "4");
    hook.tagLen = 72;
    lines.push_back(hook);
    lines.push_back(tenFootBars(0));
    run.contents.list.resetTotalLines(firstCalled - 1);
    run.contents.list.insertLines(firstCalled, std::move(lines));
    for (LineNo line = firstCalled; line < firstCalled + calledOut; ++line)
        run.callOut({line, line}, 1, {0, 100.0 * line});
    run.prompter.answer("Lap Schedule", Answer::No);
    run.callOut({bentLineNo, bentLineNo}, 2, {400, 0});
    // Stamp 0 stands in the drawing and the heading from the start, so a first run killed before
    // its first save is done still leaves stamps to compare.
    run.drawing().add(TextShape{.text = std::string(stampPrefix) + "0", .at = {-100, -100}});
    run.contents.companions.call(1).calloutHeading = std::string(stampPrefix) + "0";
    ASSERT_TRUE(run.session.closeRelease());

    // Opened and left once, as a detailer would, before the saves that are killed.
    ReleaseRun again(root);
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(again.session.closeRelease());
}

/// Saves round after round until it is killed; tells `ready` when the first begins.
[[noreturn]] void saveUntilKilled(const fs::path& root, int ready, int firstStamp) {
    // Leaves by _exit on failure, so the forked copy never goes on with the test or its clean-up.
    // Codes 2, 3 and 4 mean a release not opened, a pipe not written and an exception.
    try {
        ReleaseRun run(root);
        if (!run.open()) _exit(2);
        // Sent after the opening, so that the kill falls among the saves and not in the start.
        if (write(ready, "r", 1) != 1) _exit(3);
        for (int stamp = firstStamp;; ++stamp) run.saveRound(stamp);
    } catch (...) {
        _exit(4);
    }
}

TEST(KilledSaves, EachLeavesTheFilesOfOneSaveWithEveryLinkOnItsOwnCall) {
    const fs::path root = fs::temp_directory_path() / ("torvik-kills-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    layDown(root);
    // An ASSERT in layDown leaves that function alone, so the test has to stop here itself.
    if (HasFatalFailure()) return;

    // The fixed seed repeats the waits from run to run, though where in a save each kill falls
    // still depends on the machine.
    std::mt19937 random(20240611);
    int lastStamp = 0;
    for (int round = 1; round <= 200; ++round) {
        int ready[2] = {};
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            // Round 1 counts from 1000 and round 2 from 2000, so stamps keep rising across rounds
            // as long as a run makes fewer than 1000 saves.
            saveUntilKilled(root, ready[1], round * 1000);
        }
        // With the parent's own write end closed, a child that dies before its byte makes the read
        // below return 0 instead of waiting for ever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "round " << round << ": the run did not start";
        close(ready[0]);
        // Waits 0 to 15 milliseconds from the ready byte.
        usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(random));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the folder is loaded, or it could still be changing it.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the run ended by itself";

        // What the next start finds, opened on a copy in memory.
        ReleaseRun after(root);
        // Switched off before the opening, so that anything the opening mends, and the erase
        // further down, stays in memory; the next child meets the folder just as the kill left it.
        after.disk.mirrored = false;
        ASSERT_TRUE(after.open()) << "round " << round;
        EXPECT_FALSE(after.prompter.told("did not agree")) << "round " << round;
        Drawing& drawing = after.drawing();
        const int stamp = after.contents.list[stampLine].qty;
        EXPECT_EQ(after.contents.companions.call(1).calloutHeading.trimmed(), stampPrefix + std::to_string(stamp))
            << "round " << round << ": the calls are of another save than the list";
        EXPECT_EQ(std::get<TextShape>(drawing.find(*after.stampText())->shape).text,
                  stampPrefix + std::to_string(stamp))
            << "round " << round << ": the drawing is of another save than the list";
        // If round 1 left 1007, round 2 may show 1007 again when no save of its own got through,
        // or 2000 and above, but nothing lower.
        EXPECT_GE(stamp, lastStamp) << "round " << round << ": a finished save was lost";
        lastStamp = stamp;

        const std::string list = barListFilePath(release, after.shop.settings);
        const auto bytes = [&](std::string_view extension) { return after.disk.read(withExtension(list, extension)); };
        const std::string back = dataFolder(after.shop.settings, "DETBACK") + fileNamePart(list);
        // These pairs must hold the same bytes whichever save is found; a kill between a file and
        // its copy would show here as a difference.
        EXPECT_EQ(bytes(".DEZ"), bytes(".DEE")) << "round " << round;
        EXPECT_EQ(bytes(".DEX"), bytes(".DEC")) << "round " << round;
        EXPECT_EQ(after.disk.read(withExtension(back, ".DET2")), bytes(".DET")) << "round " << round;
        EXPECT_EQ(after.disk.read(withExtension(back, ".DEE2")), bytes(".DEE")) << "round " << round;

        // Links are checked both ways: each must lead to an entity that bears its call number, and
        // each tagged entity must be among those linked.
        std::set<Handle> linked;
        for (const EntityLinkRecord& link : after.contents.companions.entityLinks) {
            const Handle handle = link.entityHandle.trimmed();
            ASSERT_TRUE(drawing.find(handle)) << "round " << round << ": a link to " << handle;
            EXPECT_EQ(callNoOfEntity(drawing, handle), link.callNumber) << "round " << round << ": " << handle;
            linked.insert(handle);
        }
        for (const Handle& handle : drawing.taggedEntities())
            EXPECT_TRUE(linked.contains(handle)) << "round " << round << ": " << handle << " has no link";

        // The erase of one callout's text leaves every entity of the other calls.
        const LineNo line = firstCalled + round % calledOut;
        // Both the call number and the list of other entities are taken before the erase, to
        // compare with what remains.
        const int callNo = after.contents.list[line].callNo;
        std::vector<Handle> others;
        for (const Handle& handle : drawing.entities())
            if (callNoOfEntity(drawing, handle) != callNo) others.push_back(handle);
        const std::size_t before = drawing.entities().size();
        after.link.deleteCallouts({line, line}, CalloutPart::Text);
        // Something must have gone, or an erase that did nothing would pass the check below.
        EXPECT_LT(drawing.entities().size(), before) << "round " << round;
        for (const Handle& handle : others) EXPECT_TRUE(drawing.find(handle)) << "round " << round << ": " << handle;
        // Later rounds would start from the same folder and could repeat the failure, so the first
        // bad round ends the test.
        if (HasFailure()) break;
    }
    fs::remove_all(root);
}

} // namespace
} // namespace torvik
