#pragma once

#include "core/records/job_record.h"

#include <span>

namespace torvik {

struct Settings;

enum class JobSortOrder : std::uint8_t { None, Number, Name, Customer, CompanyIndex, StartDate, UnshippedWeight };

/// Sorts the lines up to the last job. Jobs that tie keep their order.
void sortJobs(std::span<JobRecord> jobs, JobSortOrder order, const Settings& settings);

} // namespace torvik
