/*
 * Checks the order in which jobs are listed for each sort choice. Each case builds jobs, sorts
 * them in place and compares the job numbers joined by commas, so an empty job number shows as
 * nothing between or after commas.
 */
#include "jobs/job_sort.h"

#include "support/job_lines.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(JobSort, NumbersFollowThePatternThatAllShare) {
    // Plain numbers compare by value, so 3 comes before 12, and empty numbers stay last even when
    // descending. Where all share a pattern of letters and digits the digits decide: 5B0001
    // precedes 5A0002, and XYZ9 precedes ABC10. One empty number among them ends that, and ABC10
    // comes first again.
    const struct {
        const char* unsorted;
        const char* sorted;
        bool descending = false;
    } cases[] = {{"12,3,100", "3,12,100"},
                 {"12,3,,100,", "100,12,3,,", true},
                 {"AB,12,,3", "3,12,AB,"},
                 {"12346,12345B,900,12345", "900,12345B,12345,12346"},
                 {"5A0002,5B0001,4Z9999", "4Z9999,5B0001,5A0002"},
                 {"ABC10,XYZ9", "XYZ9,ABC10"},
                 {"ABC10,,XYZ9", "ABC10,XYZ9,"},
                 {"99001,01005,97-12,98300", "97-12,01005,98300,99001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unsorted);
        Settings settings;
        settings.jobSortDescending = c.descending;
        std::vector<JobRecord> jobs = jobsNumbered(c.unsorted);
        sortJobs(jobs, JobSortOrder::Number, settings);
        EXPECT_EQ(numbersOf(jobs), c.sorted);
    }
}

TEST(JobSort, OtherOrders) {
    const auto job = [](const char* number, const char* name, const char* customer, std::int16_t company,
                        const char* date, int unshipped) {
        JobRecord made = jobNumbered(number, name);
        made.customer = customer;
        made.companyIndex = company;
        made.startDate = date;
        made.weightTotals.at(20, WeightColumn::UnshippedBent) = unshipped;
        return made;
    };
    Settings settings;
    settings.jobSortQuestion = true;
    const auto sorted = [&](JobSortOrder order) {
        std::vector jobs{job("1", "mill", "Zed", 10, "12/31/90", 900), job("2", "Arena", "zed", 2, "01/01/05", 10'000),
                         job("3", "Pier", "Acme", 2, "", 0), job("4", "dam", "Zed", 0, "03/15/98", 950)};
        sortJobs(jobs, order, settings);
        return numbersOf(jobs);
    };
    // Upper and lower case count alike. Jobs that compare equal keep their earlier order, as 1, 2
    // and 4 do under the customer Zed.
    EXPECT_EQ(sorted(JobSortOrder::Name), "2,4,1,3");
    EXPECT_EQ(sorted(JobSortOrder::Customer), "3,1,2,4");
    EXPECT_EQ(sorted(JobSortOrder::CompanyIndex), "4,2,3,1");
    // An empty date comes first. The two-digit years sort as 1998, 2005, 2090, so 90 belongs to
    // the later century and 98 to the earlier.
    EXPECT_EQ(sorted(JobSortOrder::StartDate), "3,4,2,1");
    // The heaviest comes first although descending order was not asked for.
    EXPECT_EQ(sorted(JobSortOrder::UnshippedWeight), "2,4,1,3");
}

} // namespace
} // namespace torvik
