/*
 * Gives the data file tests a common workstation with short ways to make job and release records
 * and to read back the stored numbers. The paths below are fixed, so they must agree with the data
 * folder of the starter shop.
 */
#pragma once

#include "core/error.h"
#include "core/records/record_codec.h"
#include "support/starter_shop.h"

#include <gmock/gmock.h>

namespace torvik {

using Texts = std::vector<std::string>;

inline const std::string dataRoot = "C:\\QUENRA\\DATA\\";
inline const std::string jobMaster = dataRoot + "JOBMAS.TXT";
inline constexpr DateTime yesterday{2026, 3, 16, 23, 59};

struct DataFiles : testing::Test, TestWorkstation {
    Settings& settings = shop.settings;

    static std::vector<JobRecord> jobs(const Texts& numbers) {
        std::vector<JobRecord> records;
        // emplace_back returns the new record, so the number is set in place and the other fields
        // keep their defaults.
        for (const std::string& number : numbers) records.emplace_back().jobNumber = number;
        return records;
    }

    static std::vector<ReleaseRecord> releases(const Texts& numbers) {
        std::vector<ReleaseRecord> records;
        for (const std::string& number : numbers) records.emplace_back().releaseNumber = number;
        return records;
    }

    static BarListHeader headerOf(const std::string& job, const std::string& release) {
        return {jobs({job}).front(), releases({release}).front()};
    }

    Texts storedJobs() {
        Texts numbers;
        for (const JobRecord& job : store.loadJobs()) numbers.push_back(job.jobNumber.trimmed());
        return numbers;
    }

    Texts storedReleases(std::string_view job) {
        Texts numbers;
        for (const ReleaseRecord& release : store.loadReleases(job)) numbers.push_back(release.releaseNumber.trimmed());
        return numbers;
    }

    // Matches a callable, not a value: the call must throw an Error whose message contains the
    // text.
    static auto failsNaming(const std::string& thing) {
        return testing::ThrowsMessage<Error>(testing::HasSubstr(thing));
    }
};

} // namespace torvik
