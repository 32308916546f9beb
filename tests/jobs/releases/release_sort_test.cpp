/*
 * Stores releases out of order, sorts the list by number or by tag date, saves it and compares the
 * stored order. The sort changes the list in memory, so the save has to come before the stored
 * numbers are read.
 */
#include "jobs/releases/release_sort.h"

#include "jobs/releases/release_list.h"
#include "support/job_with_releases.h"

namespace torvik {
namespace {

using ReleaseSorts = JobWithReleases;

TEST_F(ReleaseSorts, NumbersSortAsADetailerCountsThem) {
    // Digits compare as numbers, so 9 precedes 10 and A5 precedes A10. Letters after the dash
    // follow the numbers, as AB1 follows 30XY, but EST goes ahead of them.
    const Texts ascendingCases[] = {
        {"1234-2", "1234-2A", "1234-9", "1234-10", "1234-10A", "1234-12A5", "1234-12A10"},
        {"1234-EST", "1234-2", "1234-10"},
        {"1234-3", "1234-30XY", "1234-AB1", "1234-B2"},
        {"1234EST", "12349", "1234-10"},
    };
    for (const Texts& ascending : ascendingCases) {
        for (const bool descending : {false, true}) {
            std::vector releases{release("")};
            for (const std::string& number : ascending) releases.push_back(release(number));
            // This puts the empty release in third place and the second number in front, so the
            // list starts unsorted with a gap that must be gone afterwards.
            std::swap(releases.front(), releases[2]);
            test.store.saveReleases("1234", releases);
            settings.releaseSortDescending = descending;
            ReleaseList list(job, 1, test);

            sortReleasesByNumber(list, test.shop);
            list.saveRelList();

            EXPECT_EQ(list.count(), std::ssize(ascending));
            EXPECT_EQ(storedNumbers(), descending ? Texts(ascending.rbegin(), ascending.rend()) : ascending);
        }
    }
}

TEST_F(ReleaseSorts, UndatedReleasesComeLastEitherWay) {
    std::vector releases{release("NONE"), release("OLD"), release("NEW")};
    // The two-digit years span the century: 99 has to count as older than 03.
    releases[1].dateTagged = "01/15/99";
    releases[2].dateTagged = "02/01/03";
    putReleases(releases);
    ReleaseList list(job, 1, test);
    prompter.answer("Most Recent FIRST", Answer::Cancel).answer("Tag Date", Answer::Yes).answer("Tag Date", Answer::No);

    EXPECT_FALSE(sortReleasesByTagDate(list, prompter));
    for (const Texts& expected : {Texts{"NEW", "OLD", "NONE"}, Texts{"OLD", "NEW", "NONE"}}) {
        sortReleasesByTagDate(list, prompter);
        list.saveRelList();
        EXPECT_EQ(storedNumbers(), expected);
    }
}

} // namespace
} // namespace torvik
