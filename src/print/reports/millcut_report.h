#pragma once

#include "core/records/barline_record.h"
#include "core/records/job_record.h"

#include <string>
#include <vector>

// The lines of the reported releases by size and length, for ordering cut lengths from the mill.
namespace torvik {

class DataStore;
struct Shop;

/// The lines gathered from the lists of the reported releases, in the units of the first job.
class MillcutCollection {
public:
    MillcutCollection(bool cutLengths, bool combine, bool leaveOutTagged, int minimumWeight, const Shop& shop)
        : cutLengths_(cutLengths), combine_(combine), leaveOutTagged_(leaveOutTagged), minimumWeight_(minimumWeight),
          shop_(shop) {}

    /// The report takes the units of this job.
    void start(const JobRecord& job);
    /// The rebar of one list, with its pieces counted and its lengths in the report's unit. False for a missing list.
    bool collect(std::string_view path, const JobRecord& job, DataStore& store);

    bool imperial() const { return imperial_; }
    SizeMode sizes() const { return sizes_; }
    const std::vector<BarlineRecord>& lines() const { return lines_; }
    bool cutLengths() const { return cutLengths_; }
    bool combine() const { return combine_; }
    int minimumWeight() const { return minimumWeight_; }
    const Shop& shop() const { return shop_; }

private:
    bool cutLengths_;
    bool combine_;
    bool leaveOutTagged_;
    int minimumWeight_;
    const Shop& shop_;
    bool imperial_ = true;
    SizeMode sizes_ = SizeMode::Imperial;
    std::vector<BarlineRecord> lines_;
};

/// What the millcut pages share with the report before them.
struct MillcutPages {
    std::string rangeCaption;
    std::string filterCaption;
    std::string stamp;
    int pagesBefore = 0; ///< A page that follows the job report's starts with a form feed.
    bool twoLineJobs = false;
};

/// The report, or nothing when no line reaches the least weight.
std::string writeMillcutReport(const MillcutCollection& collection, const MillcutPages& pages);

} // namespace torvik
