#pragma once

#include "core/dates/date_time.h"
#include "core/records/barline_record.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "print/barlist/print_units.h"

#include <span>
#include <string>
#include <vector>

// The check list: every line of a release with its lengths, mark, type and dimensions, and the weights by size, as a
// text file that is then printed.
namespace torvik {

struct Shop;

struct CheckListRelease {
    const JobRecord& job;
    const ReleaseRecord& release;
    std::string releaseName;
    PrintUnits units;
    DateTime printed;
    /// The first release of the file. The others start with a form feed.
    bool startsFile = true;
};

/// The lines of the file, without their line breaks.
std::vector<std::string> checkListLines(std::span<const BarlineRecord> lines, const CheckListRelease& list,
                                        const Shop& shop);

/// Where the last check list is kept: "BLREP.TXT" in the misc folder.
std::string checkListPath(const Shop& shop);

} // namespace torvik
