/*
 * Runs the saves, renames, deletions and imports of a detailing shop on a disk that fails, from
 * one stock of jobs and releases laid down by the fixture. A scenario prepares a bench and returns
 * the user's action; what it does before returning is not repeated when the action is tried again.
 * The action therefore holds its Detailer, JobsClerk or editor by shared pointer, and their state
 * carries over from one try to the next. Where a step must not be done twice, such as placing a
 * callout, the action first looks whether it is done.
 */
#include "cad/callout/callout_choices.h"
#include "cad/release/release_drawing_link.h"
#include "cad/release/release_opener.h"
#include "core/doors/folder_browser.h"
#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/settings/drawing_folders.h"
#include "core/settings/preferences.h"
#include "fault_bench.h"
#include "jobs/job_entry.h"
#include "jobs/job_fields.h"
#include "jobs/job_master_editing.h"
#include "jobs/preference_editing.h"
#include "jobs/reference/material_editor.h"
#include "jobs/releases/release_list.h"
#include "jobs/releases/release_number.h"
#include "support/job_lines.h"
#include "support/scripted_picker.h"
#include "support/stored_release.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Ends in its separator, so folder names are appended bare. In a raw string the last backslash
// does not escape the closing quote.
const std::string dataRoot = R"(C:\QUENRA\DATA\)";

/// Job 10 has two releases and job 30 one. The parameter says whether the shop shares its drive, with locks and zips.
class FailingDisk : public testing::TestWithParam<bool> {
protected:
    FailingDisk() {
        changePreference(start, &CadSettings::drawingFolder, dataRoot + "CADDWGS\\");
        changePreference(start, &CadSettings::jobLocking, GetParam());
        // These settings and the job locking above all follow the one parameter, so a test runs
        // with all of them on or all of them off, never a mixture.
        for (const auto setting : {&Settings::rivavivirLocking, &Settings::zipSpeedup, &Settings::keepDeletedFiles})
            changePreference(start, setting, GetParam());

        start.store.saveJobs(std::vector{harbor, school});
        layDown(harbor, {{"10-1", "FOOTINGS"}, {"10-2", "WALLS"}});
        layDown(school, {{"30-1", "SLAB"}});
        // Only job 10 gets a macro file of its own, with the contents of DEFAULT.
        start.disk.put(dataRoot + "MACROS\\10", start.disk.read(dataRoot + "MACROS\\DEFAULT"));
    }

    // Each list is one line longer than the one before, so lists can be told apart by their
    // length. The fixture lays down 4 and 5 lines for 10-1, 6 and 7 for 10-2, and 8 and 9 for
    // 30-1, the .DAT before the .DET.
    BarListHeader putList(const std::string& path, const JobRecord& job, std::string_view name, const char* usage) {
        BarListHeader header{job, headerOfRelease(name, usage).release};
        start.disk.put(path, "");
        start.store.saveBarList(path, header, countingLines(++lineCount));
        return header;
    }

    // Gives each release its two lists, an empty .DEC and a drawing, then stores the job's release
    // records. The records come from the headers that the .DET lists were saved with, so the two
    // agree.
    void layDown(const JobRecord& job, const std::map<std::string, const char*>& usages) {
        std::vector<ReleaseRecord> releases;
        for (const auto& [name, usage] : usages) {
            const std::string stem = dataRoot + "BARLISTS\\" + name;
            putList(stem + ".DAT", job, name, usage);
            releases.push_back(putList(stem + ".DET", job, name, usage).release);
            start.disk.put(stem + ".DEC", "");
            TestCad(start).cad.create(dataRoot + "CADDWGS\\" + name + ".DXF");
        }
        start.store.saveReleases(job.jobNumber.trimmed(), releases);
    }

    // The state that the scenarios set out from. A test that needs more files adds them here
    // before it hands this over.
    TestWorkstation start;
    const JobRecord harbor = jobNumbered("10", "HARBOR");
    const JobRecord school = jobNumbered("30", "SCHOOL");
    // The length of the last list put down; it is raised before use, so the first list has 4
    // lines.
    int lineCount = 3;
};

// Each test runs twice, as Alone with false and as Shared with true.
INSTANTIATE_TEST_SUITE_P(Shop, FailingDisk, testing::Bool(),
                         [](const auto& shared) { return shared.param ? "Shared" : "Alone"; });

// A user at the detailing screen, with one release and its drawing session. Building one replaces
// all the typed answers of the bench's prompter, so a scenario adds its own answers afterwards.
struct Detailer {
    explicit Detailer(FaultBench& bench) : station(bench.workstation) {
        bench.prompter.types = {{"Text Height", "4"}, {"Width Scale", "1"}};
    }

    // Lets go of the release and the drawing that an earlier try may have left open, then opens
    // anew. The entry is given out once: if the number is asked for again, the answer is nothing,
    // which keeps a refused entry from being typed over and over.
    void open(std::optional<std::string> entry) {
        release.reset();
        cad.session.abandon();
        const auto once = [&](const std::string&) { return std::exchange(entry, std::nullopt); };
        release = chooseAndOpenRelease(once, "", contents, establishRelease, cad.session, station);
    }

    /// Lines 1 to 3 as a boxed callout headed BARS, placed at (10, 100).
    void drawCallout() {
        link.setCalloutScreens(
            [](CalloutChoices& choices) {
                // The format is set up first, from default settings and not the bench's, so the
                // heading and the lines set after it stand whatever the format fills in.
                choices.format = 0;
                setUpCalloutFormat(choices, 1, CadSettings{});
                choices.heading = "BARS";
                choices.startLine = 1;
                choices.endLine = 3;
            },
            {}, {});
        // The click must be waiting before the callout is made, since makeCallout asks for its
        // point while it runs.
        clickOnce({10, 100});
        link.makeCallout({1, 3});
    }
    /// A click for the next point that is asked for, unless one is still waiting from a try that failed before it.
    void clickOnce(Point at) {
        // Fewer requests than clicks means that a click is still unused. After a try that failed
        // before its pick there are 0 requests and 1 click, so none is added; once the point was
        // asked for, 1 and 1 let the next click through.
        if (cad.picker.pointRequests.size() < clicksGiven) return;
        cad.picker.click(at);
        ++clicksGiven;
    }
    // A call that exists but was not placed counts as no callout, so the next try draws it.
    bool hasCallout() const {
        const CallRecord* call = contents.companions.findCall(1);
        return call && call->calloutPlaced;
    }

    /// The detailing screen's Save: the list with its companions, then the drawing.
    void save() {
        release->saveBarList(TrailingLines::DropUnlessBegun);
        // The session reports a failed save by returning false. Thrown as an error, it ends the
        // action as a failed save of the list does.
        if (!cad.session.save()) throw Error("The drawing", "it was not saved");
    }

    Workstation& station;
    TestCad cad{station};
    ReleaseContents contents;
    std::string establishRelease;
    std::unique_ptr<OpenRelease> release;
    // Built from contents and cad.session, so it has to be declared after both: members are
    // initialised in the order of their declaration and destroyed in reverse.
    ReleaseDrawingLink link{contents, cad.session, station, [](bool) {}};
    std::size_t clicksGiven = 0;
};

/// The file search, which always finds the one library drawing.
struct LibraryChoice : FolderBrowser {
    std::string browse(const FolderSearch&) override { return {}; }
    // Empty until the scenario sets the file, which it does after the export.
    std::string chooseFile(const FolderSearch&) override { return file; }
    std::string file;
};

/// The jobs screen, with the permission to modify.
struct JobsClerk {
    // Asks for the permission only if opening did not already make the list editable. The answers
    // set here replace the prompter's earlier ones, and the import tests in turn replace these
    // once their clerk is built.
    explicit JobsClerk(FaultBench& bench) : editing(order, bench.workstation) {
        bench.prompter.agreesTo = {"Proceed with your request", "Rename Job", "Delete Job"};
        editing.open();
        if (!editing.isEditable()) editing.requestOrGiveUpPermission(1, [](int) {});
    }

    /// After a job master that could not be read, the screen must be opened anew.
    void importLists() {
        editing.open();
        editing.importBarLists();
    }

    // Declared before editing, whose constructor takes it.
    JobSortOrder order{};
    JobMasterEditing editing;
};

// The clerk is made when the scenario runs, not in the action, so all tries share one job list. An
// empty text deletes the job and another number renames it.
FaultScenario typingOverJob10(const char* typed) {
    return [typed](FaultBench& bench) -> UserAction {
        return [typed, &bench, clerk = std::make_shared<JobsClerk>(bench)] {
            JobList& jobs = clerk->editing.list();
            // The line is looked up in each try. If an earlier one already renamed or deleted job
            // 10 in the list, nothing is typed and only the save is done again.
            if (const auto line = jobs.lineOf("10"))
                commitJobCell(jobs, {*line, jobNumberField}, typed, ".DXF", bench.workstation);
            clerk->editing.saveAndGiveUp();
        };
    };
}

// The job is captured by reference, so it has to outlive the scenario; the callers pass a member
// of the fixture.
FaultScenario typingOverRelease1(const JobRecord& job, const char* typed) {
    return [&job, typed](FaultBench& bench) -> UserAction {
        bench.prompter.agreesTo = {"Rename Release", "Delete Release"};
        return [typed, &bench, list = std::make_shared<ReleaseList>(job, 1, bench.workstation)] {
            // As with job 10, a release already renamed or deleted in the list is not typed over
            // again, but both saves below still run.
            if (const auto line = list->lineOf("10-1"))
                enterReleaseNumber(*list, *line, typed, ".DXF", bench.workstation);
            list->saveRelList();
            list->updateRelInfo();
        };
    };
}

FaultScenario savingPreferences(PreferenceSet set) {
    return [set](FaultBench& bench) -> UserAction {
        auto editing = std::make_shared<PreferenceEditing>(set, bench.workstation);
        // Changed before the action is returned, so a second try saves the same pending value.
        editing->setValue(69, "7");
        return [editing] { editing->saveAndRefresh(); };
    };
}

TEST_P(FailingDisk, SavingARelease) {
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto detailer = std::make_shared<Detailer>(bench);
        detailer->open("10-1");
        // 20 lines, more than any list laid down, which have 4 to 9; the call's format changes the
        // companions as well.
        detailer->contents.list = BarList(countingLines(20));
        detailer->contents.companions.call(2).calloutFormat = 6;
        return [detailer] { detailer->release->saveBarList(TrailingLines::Drop); };
    });
}

TEST_P(FailingDisk, SavingTheDrawing) {
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto detailer = std::make_shared<Detailer>(bench);
        detailer->open("10-1");
        DrawingSession& session = detailer->cad.session;
        session.drawing()->add(CircleShape{{0, 0}, 5});
        return [detailer, &session] {
            // The closing save is reached only after a save that returned true, so one that
            // returned false leaves the session to the next try.
            if (session.save()) session.saveAndClose();
        };
    });
}

// A callout that was drawn stays drawn when its save fails: the user saves again, and does not draw it anew.
TEST_P(FailingDisk, InsertingACalloutAndSavingTheRelease) {
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto detailer = std::make_shared<Detailer>(bench);
        detailer->open("10-1");
        return [detailer] {
            // A try that failed before the callout was placed draws it again, and clickOnce sees
            // to it that no second click is left waiting.
            if (!detailer->hasCallout()) detailer->drawCallout();
            detailer->save();
        };
    });
}

TEST_P(FailingDisk, SavingTheDrawingWithItsCallouts) {
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto detailer = std::make_shared<Detailer>(bench);
        detailer->open("10-1");
        detailer->drawCallout();
        detailer->save();
        detailer->contents.list[2].qty = 7;
        detailer->link.redoCallout(1, 0, 2);
        return [detailer] { detailer->save(); };
    });
}

// The library is the release's own drawing with its callout, exported once; it comes in again beside it.
TEST_P(FailingDisk, ImportingALibraryDrawingAndSavingTheRelease) {
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto detailer = std::make_shared<Detailer>(bench);
        auto library = std::make_shared<LibraryChoice>();
        // The workstation gets a bare pointer; the library lives on because the action captures
        // its shared pointer.
        bench.workstation.folderBrowser = library.get();
        detailer->open("10-1");
        detailer->drawCallout();
        detailer->save();
        const std::string listFile = barListFilePath("10-1", bench.shop.settings);
        bench.prompter.types["Torvik Library Export"] = "WALLS";
        detailer->link.library(true, listFile);
        // The export gave the lines without a call one, which the import's first save writes.
        detailer->save();
        library->file = drawingLibraryFolder(bench.shop.cad) + "WALLS.DXF";
        bench.prompter.agreesTo = {"Browse for Library Drawing to Import?", "Import Library Drawing File WALLS"};
        // The flag is set only when the import returned a result, so a failure in the save after
        // it does not bring the library in twice. It is held by pointer because a lambda's copied
        // captures are const.
        return [detailer, library, listFile, imported = std::make_shared<bool>(false)] {
            detailer->release->saveBarList(TrailingLines::DropUnlessBegun);
            if (!*imported) {
                detailer->clickOnce({200, 300});
                *imported = detailer->link.library(false, listFile).has_value();
            }
            detailer->save();
        };
    });
}

TEST_P(FailingDisk, CopyingAReleaseOverAnotherAndOpeningIt) {
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        // Opening is itself the action here; open first drops what a failed try left, so the same
        // entry can be given again.
        return [detailer = std::make_shared<Detailer>(bench)] { detailer->open("10-2,COPY 10-1"); };
    });
}

TEST_P(FailingDisk, SavingTheJobMaster) {
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto clerk = std::make_shared<JobsClerk>(bench);
        JobList& jobs = clerk->editing.list();
        jobs[1].customer = "ACME";
        // The line opened at 2 becomes job 20, so the save has a changed record and a new one to
        // write.
        jobs.insertLine(2);
        jobs[2] = jobNumbered("20", "TOWER");
        return [clerk] { clerk->editing.saveAndGiveUp(); };
    });
}

TEST_P(FailingDisk, RenamingAJob) {
    // No stored job has the number 20, so this is a rename to a free number.
    expectToSurviveEveryFault(start, typingOverJob10("20"));
}

TEST_P(FailingDisk, DeletingAJob) {
    expectToSurviveEveryFault(start, typingOverJob10(""));
}

// Job 10 has only 10-1 and 10-2, so 10-7 is free at the first try.
TEST_P(FailingDisk, RenamingARelease) {
    // Copies that could not be taken away again make the new number an existing one.
    expectToSurviveEveryFault(start, typingOverRelease1(harbor, "10-7"), SecondTry::MayBeRefused);
}

TEST_P(FailingDisk, DeletingARelease) {
    expectToSurviveEveryFault(start, typingOverRelease1(harbor, ""));
}

TEST_P(FailingDisk, ImportingOneListToReplaceOneToSkipAndOneOfANewJob) {
    // With 9 lists' lengths used up to 9, this one has 10 lines against the 5 of the 10-1.DET that
    // it replaces.
    putList(R"(E:\IN\10-1.DET)", harbor, "10-1", "FOOTINGS");
    putList(R"(E:\IN\10-2.DET)", harbor, "10-2", "WALLS");
    putList(R"(E:\IN\20-1.DET)", jobNumbered("20", "TOWER"), "20-1", "CORE");
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto clerk = std::make_shared<JobsClerk>(bench);
        bench.prompter.agreesTo = {"Files to be Imported", "EMPTY"};
        bench.prompter.types = {{"Drive letter", "E:\\IN"}, {"File 10-1", "R"}, {"File 10-2", "S"}, {"File 20-1", "R"}};
        return [clerk] { clerk->importLists(); };
    });
}

TEST_P(FailingDisk, ImportingFromTheShopsOwnFolderNeverEmptiesIt) {
    // The returned header is dropped, so the list lies in the folder while job 30's stored
    // releases do not name it.
    putList(dataRoot + "BARLISTS\\30-2.DET", school, "30-2", "STAIRS");
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto clerk = std::make_shared<JobsClerk>(bench);
        // The emptying is agreed to, so it is not the user's answer that spares the folder, which
        // is both source and destination here.
        bench.prompter.agreesTo = {"Files to be Imported", "EMPTY"};
        bench.prompter.types = {{"Drive letter", dataRoot + "BARLISTS"}, {"File 10-", "S"}, {"File 30-", "R"}};
        return [clerk] { clerk->importLists(); };
    });
}

TEST_P(FailingDisk, SavingTheSuitesPreferences) {
    expectToSurviveEveryFault(start, savingPreferences(PreferenceSet::Suite));
}

TEST_P(FailingDisk, SavingTheDetailingPreferences) {
    expectToSurviveEveryFault(start, savingPreferences(PreferenceSet::Detailing));
}

TEST_P(FailingDisk, SavingTheMaterials) {
    expectToSurviveEveryFault(start, [](FaultBench& bench) -> UserAction {
        auto editor = std::make_shared<MaterialEditor>(bench.workstation);
        editor->open();
        // Edited once, ahead of the action; each try only saves.
        editor->editCell({1, 2}, "RENAMED");
        return [editor] { editor->save(); };
    });
}

} // namespace
} // namespace torvik
