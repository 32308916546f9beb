/*
 * Gives each test a fresh workstation with one stored job, and helpers that write releases to its
 * files and read them back. The helpers go through the store, so a test sees what was saved and
 * not what it still holds in memory.
 */
#pragma once

#include "core/files/data_paths.h"
#include "core/files/file_names.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {

/// A workstation whose job master holds job 1234, for tests of its releases.
struct JobWithReleases : testing::Test {
    using Texts = std::vector<std::string>;

    JobWithReleases() {
        job.jobNumber = "1234";
        job.jobName = "HARBOR BRIDGE";
        job.customer = "OAK BUILDERS";
        job.szIsh = "I";
        job.lenIm = "I";
        // Stores the job as it is now. A later change to `job` reaches the headers that
        // `putBarList` writes, but not the job master until it is saved again.
        test.store.saveJobs(std::vector{job});
    }

    static ReleaseRecord release(std::string_view number, std::string_view usage = "") {
        ReleaseRecord record;
        record.releaseNumber = number;
        record.oldReleaseNumber = number;
        record.materialUsage = usage;
        return record;
    }

    std::string barListPath(std::string_view name) const { return barListFilePath(name, test.shop.settings); }

    void putBarList(const ReleaseRecord& record, std::string_view extension = ".DET") {
        test.store.saveBarList(withExtension(barListPath(record.releaseNumber.trimmed()), extension), {job, record},
                               {});
    }

    /// Writes the release file, and a detailing file for each release.
    void putReleases(const std::vector<ReleaseRecord>& releases) {
        test.store.saveReleases("1234", releases);
        // A release whose number is not a plain name is listed in the release file but gets no
        // detailing file.
        for (const ReleaseRecord& record : releases)
            if (isPlainName(record.releaseNumber)) putBarList(record);
    }

    Texts storedNumbers() {
        Texts numbers;
        for (const ReleaseRecord& record : test.store.loadReleases("1234"))
            if (!record.releaseNumber.blank()) numbers.push_back(record.releaseNumber.trimmed());
        return numbers;
    }

    // `value()` throws when the store returns no header, which fails the test.
    ReleaseRecord headerOf(std::string_view name) {
        return test.store.loadBarListHeader(barListPath(name)).value().release;
    }

    // Has to be declared before the two references, which bind to its members.
    TestWorkstation test;
    ScriptedPrompter& prompter = test.prompter;
    Settings& settings = test.shop.settings;
    JobRecord job;
};

} // namespace torvik
