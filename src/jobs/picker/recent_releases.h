#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct DateTime;
struct Workstation;

enum class RecentReleaseOrder : std::uint8_t { Release, JobName, MaterialUsage, FileDate };

/// The releases last chosen on this computer, newest first, as lines of release, job name, material usage and date.
/// The list is a convenience: a file that cannot be read or written never keeps the detailer from a release.
class RecentReleases {
public:
    explicit RecentReleases(Workstation& station) : station_(station) {}

    const std::vector<std::string>& lines() const { return lines_; }

    void load();
    /// Writes the list with `picked` on top and every line made afresh from its detailing file. `picked` may be
    /// "NEW,COPY OLD". Nothing is written unless the release that it needs has a detailing file.
    void save(std::string_view picked) const;

    /// Ascending at first; each further sort by the same column turns the order round.
    void sort(RecentReleaseOrder order);
    /// Rows count from 0.
    void erase(const std::vector<int>& rows);
    /// Takes a release that was deleted out of the list as it is stored, or with `renamedTo` gives its line that
    /// number, and does the same with the release last opened, which the picker proposes, so that the picker never
    /// offers a release that is gone.
    void forget(std::string_view release, std::string_view renamedTo = {});

private:
    std::string path() const;
    bool hasDetailingFile(std::string_view release) const;
    std::string lineFor(std::string_view release) const;
    void keepBackup() const;

    Workstation& station_;
    std::vector<std::string> lines_;
    std::array<bool, 4> descendsNext_{};
};

/// The release that a line of the list stands for.
std::string releaseOfRecentLine(std::string_view line);

inline constexpr std::string_view releasesReportTitle = "Torvik Releases Report";
std::vector<std::string> releasesReportLines(const std::vector<std::string>& recent, const DateTime& today);

} // namespace torvik
