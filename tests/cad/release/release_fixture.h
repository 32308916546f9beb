/*
 * Runs a release session against a workstation held in memory, so that a test can open, edit and
 * save a release. The fixture is itself the ReleaseWindows that the session calls back:
 * pickRelease hands out the next queued entry, and several other callbacks note what they were
 * given for the test to read. Picks and prompt answers must be queued before the call that asks
 * for them, as openWithLines does through willOpen. The session and the helpers share `contents`,
 * `cad.session` and the store, so a test may edit a line directly and then save it.
 */
#pragma once

#include "cad/release/release_session.h"
#include "core/files/bar_list_files.h"
#include "support/scripted_picker.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <gtest/gtest.h>

#include <deque>

namespace torvik {

/// A run of Torvik without windows. The picker answers from `picks`, and exits when they run out.
class ReleaseLife : public testing::Test, public ReleaseWindows {
protected:
    ReleaseLife() {
        station.shop.cad.jobLocking = true;
        station.shop.cad.weightCheckOnLeave = false;
        station.shop.cad.saveDrawingWithList = false;
    }

    std::optional<std::string> pickRelease(const std::string& proposal) override {
        proposals.push_back(proposal);
        // Sticky over all picks: one pick made while job 1234 is locked keeps it true, so a test
        // can check it once at the end.
        lockedWhilePicking = lockedWhilePicking || jobLocked("1234", station.store);
        if (picks.empty()) return std::nullopt;
        const std::string pick = picks.front();
        picks.pop_front();
        return pick;
    }
    void releaseChanged() override {}
    void releaseNamed() override { captions.push_back(session.jobRelInfoLine()); }
    void listReloaded() override {}
    void showWeight(std::string_view text) override { weight = text; }
    bool inLengthMode() const override { return lengthMode; }
    void showAndOfferToPrint(const std::string& title) override { reports.push_back(title); }
    void endProgram() override { ended = true; }

    /// Scripts what the next opening asks.
    void willOpen(std::string entry, bool hasDrawing = false) {
        picks.push_back(std::move(entry));
        prompter.type("Text Height", "4").type("Width Scale Factor", "1");
        if (!hasDrawing) prompter.answer("Browse for Prototype", Answer::No);
    }

    /// Opens 1234-1, with the quantities 1 to `lineCount`.
    void openWithLines(int lineCount) {
        storeRelease("1234-1", countingLines(lineCount), station);
        willOpen("1234-1");
        session.newRelease();
        // A failed ASSERT returns from this helper alone; the calling test still goes on.
        ASSERT_NE(session.release(), nullptr);
    }

    /// The entities of the drawing that link to the call, in the order of their links.
    std::vector<Entity> entitiesOfCall(int callNo) {
        std::vector<Entity> found;
        for (const EntityLinkRecord& each : contents.companions.entityLinks) {
            if (each.callNumber != callNo) continue;
            // A link whose handle finds no entity is skipped, so the result may be shorter than
            // the list of links.
            if (std::optional<Entity> entity = cad.session.drawing()->find(each.entityHandle.trimmed()))
                found.push_back(std::move(*entity));
        }
        return found;
    }

    // Reads the list back from the store, while quantities() reads the one in memory; comparing
    // both shows whether a save arrived.
    std::vector<int> quantitiesIn(const std::string& path) { return quantitiesOf(loadBarLines(path, station.store)); }
    std::vector<int> quantities() const { return quantitiesOf(contents.list.lines()); }

    static inline const std::string lists = "C:\\QUENRA\\DATA\\BARLISTS\\";
    static inline const std::string det = lists + "1234-1.DET";
    static inline const std::string detBack = "C:\\QUENRA\\DATA\\DETBACK\\1234-1";

    // Stands first because the members below bind to it: they are constructed after it and
    // destroyed before it.
    TestWorkstation station;
    ScriptedPrompter& prompter = station.prompter;
    MemoryDisk& disk = station.disk;
    TestCad cad{station};
    ReleaseContents contents;
    ReleaseSession session{contents, cad.session, station, *this};

    std::deque<std::string> picks;
    std::vector<std::string> proposals;
    std::vector<std::string> reports;
    /// The release's caption each time that the release being opened was named.
    std::vector<std::string> captions;
    std::string weight;
    bool lockedWhilePicking = false;
    bool lengthMode = false;
    bool ended = false;
};

using Quantities = std::vector<int>;

} // namespace torvik
