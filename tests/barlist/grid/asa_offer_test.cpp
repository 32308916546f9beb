/*
 * Takes one offer through three runs on the same release, so that what the first run remembers
 * shows up in the prompts of the later ones. Answers are queued on the prompter before run() is
 * called, and the two callbacks count the scans and collect the file names.
 */
#include "barlist/grid/asa_offer.h"

#include "barlist/list/release_contents.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

class AsaQuestions : public testing::Test {
protected:
    AsaQuestions() {
        release.job.jobNumber = "1234";
        release.release.releaseNumber = "1234-7";
    }

    ScriptedPrompter& agrees() { return prompter.answer("Create asa barlist file", Answer::Yes); }
    void run() {
        const auto create = [this](const AsaFileRequest& request) {
            files.push_back(request.fileName);
            return true;
        };
        offer.run(release, "1234-7.DET", {[this] { ++scans; }, create});
    }

    TestWorkstation station;
    ScriptedPrompter& prompter = station.prompter;
    ReleaseContents release;
    AsaOffer offer{station};
    std::vector<std::string> files;
    int scans = 0;
};

TEST_F(AsaQuestions, AreAskedAgainUntilSoundAndRememberedForTheNextFile) {
    // Asked again, each box says why.
    agrees()
        .type("Control Code", "a")
        .type("A control code has 2, 3 or 4 characters: A has 1.", "abcde")
        .type("characters: ABCDE has 5.", "ab");
    prompter.type("replace .XXX", "LAB.XXX")
        .type("LAB.XXX still holds .XXX: replace it with the location code.", "lab.den");
    prompter.type("Job Number", "1234").type("Release Number", "7").answer("Scan for errors", Answer::Yes);
    run();
    EXPECT_EQ(files, std::vector<std::string>{"LAB.DEN"});
    EXPECT_EQ(scans, 1);
    // One sound for each refused entry: A is too short, ABCDE is too long, and LAB.XXX still has
    // its placeholder.
    EXPECT_EQ(prompter.errorSounds(), 3);
    EXPECT_TRUE(prompter.told("Embedded Control Code: AB"));

    // AB and .DEN come back from the first run. Giving up at the file name must not store CD, so
    // the third run still offers AB.
    agrees().type("control code was: AB", "cd").type("if necessary, replace .DEN", std::nullopt);
    run();
    EXPECT_TRUE(prompter.told("File NOT created"));
    agrees().type("control code was: AB", "");
    run();
    EXPECT_EQ(files.size(), 1U);
}

} // namespace
} // namespace torvik
