#pragma once

#include "core/records/job_record.h"
#include "core/records/release_record.h"

#include <optional>
#include <string>
#include <vector>

namespace torvik {

struct Workstation;

/// The releases of one job while the releases screen is open. There is always at least one line; lines count from 1.
class ReleaseList {
public:
    /// Loads the job's release file. `jobLine` is the job's line in the job master.
    ReleaseList(const JobRecord& job, int jobLine, Workstation& station);

    const JobRecord& job() const { return job_; }
    /// What a new release number begins with. A release whose number is just this is not yet numbered.
    std::string releasePrefix() const;
    std::string jobRelInfoLine() const;

    int count() const;
    /// The lines that have a release number, which the screen counts.
    int numberedCount() const;
    /// The last line that has a number; 0 when none has.
    int lastUsedLine() const;
    const ReleaseRecord& at(int line) const { return lines_.at(line - 1).release; }
    /// The first line, other than `exceptLine`, with this number.
    std::optional<int> lineOf(std::string_view number, int exceptLine = 0) const;
    /// Where the cursor starts: on the list that was opened last.
    int openingLine() const;

    /// For changing a release: it is then owed to the release file and to the headers of its bar lists.
    ReleaseRecord& change(int line);
    /// Adds empty lines at the end, as far as the list is shorter.
    void extendTo(int lineCount);
    void insertEmptyLine(int line);
    void erase(int line);
    /// The first lines take the order given, as their former positions from 0.
    void reorder(const std::vector<std::size_t>& origins);
    /// With no releases the old ones stay. Either way the release file is written anew.
    void regenerateFrom(const std::vector<ReleaseRecord>& releases);

    bool changed() const { return changed_; }
    /// Reads the release file again: what was changed here since it was last written is dropped.
    void reload();
    /// A release whose number the list has changed, before and after.
    struct Renamed {
        std::string from;
        std::string to;
    };
    /// Drops the empty lines at the end and writes the release file. After a failure the list still counts as changed.
    /// With `renamed`, what the store keeps of that release apart from its files takes the new number in the same step.
    void saveRelList(const std::optional<Renamed>& renamed = std::nullopt);
    /// Rewrites the bar-list headers of the changed releases. One that fails stays owed, and does not hold up the rest.
    void updateRelInfo();
    /// Brings the job's weights in the job master in line with the release file.
    void updateJobWeights();

private:
    struct Line {
        ReleaseRecord release;
        bool headerChanged = false;
    };

    void take(const std::vector<ReleaseRecord>& releases);
    void dropEmptyEnd();

    JobRecord job_;
    int jobLine_;
    Workstation& station_;
    std::vector<Line> lines_;
    bool changed_ = false;
};

} // namespace torvik
