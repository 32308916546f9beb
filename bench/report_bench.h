#pragma once

#include "core/records/job_record.h"

#include <string>
#include <vector>

namespace torvik {

struct Installation;

/// A job of 200 releases, each with a production list of 500 lines, added to the installation.
struct ReleasedJob {
    explicit ReleasedJob(Installation& installation);

    Installation& site;
    JobRecord job;
    std::vector<std::string> paths;
};

void addReportBenchmarks(ReleasedJob& job);

} // namespace torvik
