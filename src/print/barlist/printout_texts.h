#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts that the bar list shares with the other printouts of a release.
namespace torvik {

class Disk;
struct JobRecord;
struct ReleaseRecord;
struct Settings;
struct Shop;

/// The lines on which a delivery is signed for: the built-in one, the shop's own from recdby.txt, or both when the
/// shop has a recdbyalso.txt.
std::vector<std::string> receivedByBlockText(const Shop& shop, const Disk& disk);

/// "A615-60" as "A", for the company style that prints no grades.
std::string stripGradeNumbers(std::string_view text, const Settings& settings);

/// The field of the job ("J2") or the release ("R10") that a code names; empty for any other code.
std::string fieldValueByCode(std::string_view code, const JobRecord& job, const ReleaseRecord& release,
                             const Settings& settings);

struct HeadingField {
    std::string title;
    std::string value;
};

/// Field 1 to 9 of a heading as the shop has set it up, or `usual` where it has set up none.
HeadingField headingField(int number, HeadingField usual, const JobRecord& job, const ReleaseRecord& release,
                          const Settings& settings);

} // namespace torvik
