#pragma once

#include "core/records/barline_record.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"

#include <vector>

namespace torvik {

/// One release to print. These are copies: a printout changes nothing of the open release. The heading's texts and the
/// units come from the two records.
struct BarlistRequest {
    JobRecord job;
    ReleaseRecord release;
    std::vector<BarlineRecord> lines;
};

} // namespace torvik
