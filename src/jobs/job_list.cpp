#include "jobs/job_list.h"

#include "core/lines/line_lists.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/digits.h"
#include "jobs/job_fields.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

/// 1002-5 holds two numbers, A1B2 one.
std::vector<std::string> numberedParts(const std::string& jobNumber) {
    const std::size_t mark = jobNumber.find(contains(jobNumber, '-') ? '-' : '_');
    if (mark == std::string::npos || mark == 0 || mark + 1 == jobNumber.size()) return {jobNumber};
    return {jobNumber.substr(0, mark), jobNumber.substr(mark + 1)};
}

} // namespace

JobList::JobList(std::vector<JobRecord> jobs) : jobs_(std::move(jobs)) {
    dropEmptyEnd();
}

int JobList::lineCount() const {
    return countOf(jobs_);
}

int JobList::numberedCount() const {
    return static_cast<int>(std::ranges::count_if(jobs_, [](const JobRecord& job) { return !job.jobNumber.blank(); }));
}

int JobList::lastUsedLine() const {
    return lastUsedJobLine(jobs_);
}

std::optional<int> JobList::lineOf(std::string_view jobNumber) const {
    for (int line = 1; line <= lineCount(); ++line)
        if (sameText((*this)[line].jobNumber, jobNumber)) return line;
    return std::nullopt;
}

std::int64_t JobList::maxValJobs(int limit) const {
    std::int64_t highest = 0;
    for (const JobRecord& job : jobs_) {
        for (const std::string& part : numberedParts(job.jobNumber.trimmed())) {
            const std::int64_t number = roundHalfEven64(leadingNumber(stripNonDigits(part)));
            if (limit < 1 || number < limit) highest = std::max(highest, number);
        }
    }
    return highest;
}

std::vector<int> JobList::linesMissingModes() {
    std::vector<int> lines;
    for (int line = 1; line <= lineCount(); ++line) {
        JobRecord& job = (*this)[line];
        if (job.jobNumber.blank()) continue;
        job.szIsh = upperCase(job.szIsh);
        job.lenIm = upperCase(job.lenIm);
        if (!contains(sizeModeLetters, job.szIsh.raw()) || !contains(lengthModeLetters, job.lenIm.raw()))
            lines.push_back(line);
    }
    return lines;
}

void JobList::openNextLine() {
    if (!jobs_.back().jobNumber.blank()) jobs_.emplace_back();
}

void JobList::insertLine(int line) {
    jobs_.emplace(jobs_.begin() + (line - 1));
}

void JobList::removeLine(int line) {
    if (line < 1 || line > lineCount()) return;
    hasLostJob_ = hasLostJob_ || !(*this)[line].jobNumber.blank();
    jobs_.erase(jobs_.begin() + (line - 1));
    if (jobs_.empty()) jobs_.emplace_back();
}

void JobList::save(DataStore& store, Surplus surplus) {
    dropEmptyEnd();
    if (lastUsedLine() > 0 || hasLostJob_) store.saveJobs(jobs_, ProgramMode::Detailing, surplus);
    hasLostJob_ = false;
}

void JobList::dropEmptyEnd() {
    jobs_.resize(lastUsedLine());
    if (jobs_.empty()) jobs_.emplace_back();
}

std::string numberedCountText(int numbered, std::string_view noun) {
    return fmt::format(" {} {}{}", numbered, noun, numbered == 1 ? "" : "s");
}

} // namespace torvik
