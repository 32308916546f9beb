/*
 * Lets eight processes compete for the lock on one job and counts how many get it. Each child
 * prepares its own workstation, blocks on a shared pipe until the parent opens the gate, tries
 * once and reports through its exit status.
 */
#include "core/files/file_lock.h"
#include "core/files/file_store.h"
#include "core/shop.h"
#include "platform/local_disk.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace torvik {
namespace {

enum Outcome { Refused, Granted, Failed };

/// A workstation of its own that waits at the starting gate, tries for the lock, and ends without giving it up.
[[noreturn]] void contend(const QString& home, const std::string& job, int gate) {
    try {
        const Shop shop;
        LocalDisk disk(home);
        ScriptedPrompter prompter;
        const FixedClock clock;
        FileStore store(shop, disk, prompter, clock);
        char nothing = 0;
        // The read returns 0 once no process holds the writing end, which releases all the waiting
        // children together.
        if (read(gate, &nothing, 1) != 0) _exit(Failed);
        const std::optional<FileLock> lock = FileLock::onJob(job, store);
        // Ending by _exit runs no destructors, so the winner's lock stays and a slower child is
        // still refused.
        _exit(lock ? Granted : Refused);
    } catch (...) {
        _exit(Failed);
    }
}

std::vector<int> race(const QString& home, const std::string& job, int runners) {
    int gate[2] = {};
    if (pipe(gate) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < runners; ++i) {
        children.push_back(fork());
        if (children.back() != 0) continue;
        // A child that kept its copy of the writing end would hold the gate shut for itself and
        // the others.
        close(gate[1]);
        contend(home, job, gate[0]);
    }
    close(gate[0]);
    close(gate[1]);

    std::vector<int> outcomes;
    for (const pid_t child : children) {
        int status = 0;
        // A failed fork gives -1, which waitpid would take to mean any child.
        const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
        outcomes.push_back(ended ? WEXITSTATUS(status) : Failed);
    }
    return outcomes;
}

TEST(LockRace, OfEightProcessesExactlyOneGetsTheLock) {
    const QTemporaryDir home;
    for (int job = 1; job <= 20; ++job) {
        // Each round takes a new job, because the lock of the former one is still there.
        const std::vector<int> outcomes = race(home.path(), "J" + std::to_string(job), 8);
        EXPECT_EQ(std::ranges::count(outcomes, Granted), 1) << "round " << job;
        EXPECT_EQ(std::ranges::count(outcomes, Refused), 7) << "round " << job;
    }
}

} // namespace
} // namespace torvik
