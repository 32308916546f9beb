// The two preference files. The first line gives the job's modes and the printout's style ("IIY2"); "!pref 12 Y" and
// "!cad 12 Y" change a line. Then Torvik starts afresh. Files that are damaged as a whole are data_files' business.
#include "barlist/grid/grid_layout.h"
#include "core/install/load_shop.h"
#include "core/lengths/conversion.h"
#include "core/settings/preference_table.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"

namespace torvik {
namespace {

void run(std::string_view input, const TestWorkstation& starter) {
    FuzzedWorkstation station(input, starter);
    Shop& shop = station.shop;
    const std::string_view head = station.script.nextLine();
    while (!station.script.ended()) station.writesPreference(station.script.nextLine());
    station.disk = starter.disk;
    station.disk.put(R"(C:\QUENRA\SYSTEM\PARMSCAD.TXT)", shop.cadPreferences.text());
    station.disk.put(R"(C:\QUENRA\SYSTEM\PARMS.TXT)", shop.preferences.text());

    shop = {};
    if (!unlessRefused([&] { loadShop(station.workstation); })) return;

    const JobRecord job = jobInModes(head);
    const GridLayout layout({}, unitsFromHeader(job), shop);
    requireInvariant(layout.indexOf(layout.entryField()).has_value(), "entry starts in a column that is shown");
    useList({job, {}}, mixedSampleLines(), station, styleInHead(head));
}

/// Every line that Torvik reads, a few to a seed, with each of some telling values.
template <class S>
void addSeeds(std::vector<std::string>& scripts, const char* command, std::span<const PreferenceRow<S>> rows) {
    constexpr std::size_t linesPerSeed = 16;
    constexpr std::pair<const char*, const char*> variants[] = {{"IIY1", "Y"}, {"SMN2", "2"}, {"IIN4", "-32768"}};
    for (const auto& [head, value] : variants) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (row % linesPerSeed == 0) scripts.push_back(std::string(head) + '\n');
            scripts.back() += std::string(command) + ' ' + std::to_string(rows[row].line) + ' ' + value + '\n';
        }
    }
}

std::vector<std::string> seeds(const TestWorkstation&) {
    std::vector<std::string> scripts;
    addSeeds(scripts, "!pref", suitePreferenceTable());
    addSeeds(scripts, "!cad", cadPreferenceTable());
    return scripts;
}

} // namespace

FuzzTarget preferencesTarget() {
    return {"preferences", run, seeds};
}

} // namespace torvik
