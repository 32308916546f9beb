/*
 * Sorts a list of jobs by text keys: sortJobs copies the jobs, keyOf chooses a function for the
 * order, and that function makes a key from each job. Keys are compared as plain text, so numbers
 * are padded to a common width first. The sort moves positions, not records, and the jobs are
 * written back from the copy at the end. The key for job numbers depends on the whole list, as a
 * numbering style must hold for every job in it.
 */
#include "jobs/job_sort.h"

#include "core/dates/date_text.h"
#include "core/lines/line_lists.h"
#include "core/numbers/number_text.h"
#include "core/settings/settings.h"
#include "core/text/digits.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace torvik {
namespace {

using SortKey = std::function<std::string(const JobRecord&)>;

// The ways in which shops number their jobs. One counts only when every job follows it.

/// 5A0012
bool isDigitAndLetter(std::string_view number) {
    return number.size() >= 3 && isDigit(number[0]) && isLetter(number[1]);
}

/// 97012, 03145
bool beginsWithYear(std::string_view number) {
    if (number.size() < 3 || !isDigit(number[0])) return false;
    const double year = leadingNumber(number.substr(0, 2));
    // Only 93 to 99 and 00 to 09 count as years: one job 12500 turns the rule off for the whole
    // list.
    return year >= 93 || year <= 9;
}

/// ABC123
bool isLettersAndNumber(std::string_view number) {
    return number.size() >= 4 && std::ranges::all_of(number.substr(0, 3), isLetter) && isAllDigits(number.substr(3));
}

/// Job 12345A belongs beside 12345.
std::string withoutSuffixLetter(const JobRecord& job) {
    std::string number = job.jobNumber.trimmed();
    if (number.size() > 2 && isLetter(number.back()) && isAllDigits(number.substr(0, number.size() - 1)))
        number.pop_back();
    return number;
}

SortKey jobNumberKey(std::span<const JobRecord> jobs) {
    const auto allAre = [&](bool (*follows)(std::string_view)) {
        return std::ranges::all_of(jobs, [&](const JobRecord& job) { return follows(trimmedView(job.jobNumber)); });
    };
    if (allAre(isDigitAndLetter))
        return [](const JobRecord& job) {
            const std::string number = job.jobNumber.trimmed();
            // 5A0012 gives 5000012: the letter is not part of the key, so jobs that differ in it
            // alone keep their order.
            return number.front() + zeroPadded(number.substr(2), 6);
        };
    if (allAre(isLettersAndNumber))
        return [](const JobRecord& job) { return zeroPadded(job.jobNumber.trimmed().substr(3), 5); };

    // One prefix for all: it only places the plain numbers among such others as 97-12.
    const std::string year =
        allAre(beginsWithYear) ? numberText(leadingNumber(safeLeft(jobs.back().jobNumber.trimmed(), 2))) : "";
    // With 97 as the year, 97012 gives 9700097012, and 97-12 keeps its own text, which sorts
    // before it because a hyphen comes before a digit. Without the prefix, 00097012 would come
    // first.
    return [year](const JobRecord& job) {
        const std::string number = withoutSuffixLetter(job);
        return isAllDigits(number) ? year + zeroPadded(number, 8) : upperCase(fitWidth(number, 8));
    };
}

std::string unshippedWeightKey(const JobRecord& job) {
    std::int64_t weight = job.weightTotals.at(WeightTotals::totalRow, WeightColumn::UnshippedStraight);
    weight += job.weightTotals.at(WeightTotals::totalRow, WeightColumn::UnshippedBent);
    // Blanks sort before digits, so 900 comes before 1200, which it would follow without the
    // padding.
    return padLeft(std::to_string(weight), 12);
}

SortKey keyOf(JobSortOrder order, std::span<const JobRecord> jobs, const Settings& settings) {
    // Without the setting, this order reaches the default below and sorts by customer.
    if (order == JobSortOrder::CompanyIndex && settings.jobSortQuestion)
        return [](const JobRecord& job) { return zeroPadded(std::to_string(job.companyIndex), 2); };
    switch (order) {
    case JobSortOrder::Number: return jobNumberKey(jobs);
    case JobSortOrder::Name: return [](const JobRecord& job) { return trimUpper(job.jobName); };
    case JobSortOrder::StartDate: return [](const JobRecord& job) { return dateSortKey(job.startDate.trimmed()); };
    case JobSortOrder::UnshippedWeight: return unshippedWeightKey;
    default: return [](const JobRecord& job) { return trimUpper(job.customer); };
    }
}

} // namespace

void sortJobs(std::span<JobRecord> jobs, JobSortOrder order, const Settings& settings) {
    const std::vector<JobRecord> unsorted(jobs.begin(), jobs.begin() + lastUsedJobLine(jobs));
    if (order == JobSortOrder::None || unsorted.size() < 2) return;
    std::vector<std::string> keys(unsorted.size());
    std::ranges::transform(unsorted, keys.begin(), keyOf(order, unsorted, settings));

    const bool byNumber = order == JobSortOrder::Number;
    const bool descending = byNumber ? settings.jobSortDescending : order == JobSortOrder::UnshippedWeight;
    std::vector<std::size_t> origins(keys.size());
    std::iota(origins.begin(), origins.end(), std::size_t{0});
    // Descending swaps the operands instead of reversing the result, so that ties keep their order
    // in both directions.
    std::ranges::stable_sort(
        origins, [&](std::size_t a, std::size_t b) { return descending ? keys[b] < keys[a] : keys[a] < keys[b]; });
    // Blank keys would come first in ascending order; this puts them last in either direction.
    if (byNumber)
        std::stable_partition(origins.begin(), origins.end(),
                              [&](std::size_t origin) { return !isBlank(keys[origin]); });
    std::ranges::transform(origins, jobs.begin(), [&](std::size_t origin) { return unsorted[origin]; });
}

} // namespace torvik
