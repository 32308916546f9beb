/*
 * Fills a CutOptions from one preference file at a fixed path, with PreferenceFile counting the
 * lines from 1.
 */
#include "core/settings/cut_options.h"

#include "core/files/file_access.h"
#include "core/settings/preference_file.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

namespace torvik {

CutOptions loadCutOptionPreferences(const Settings& settings, const Disk& disk) {
    constexpr std::string_view path = R"(C:\QUENRA\SYSTEM\parmsVT.txt)";
    constexpr int lineCount = 200;
    constexpr int switchLine = 31;

    CutOptions options;
    const auto contents = readFileBytes(path, disk);
    // Without the file the defaults stand, even for a shop whose customer style would switch the
    // option on.
    if (!contents) return options;

    const PreferenceFile lines(lineCount, *contents);
    options.cutOptionMode =
        sameText(lines.value(switchLine), "Y") || settings.customerStyle101 || settings.customerStyle102;
    int line = switchLine;
    for (std::string& size : options.cutOptionSizes) size = upperCase(lines.value(++line));
    return options;
}

} // namespace torvik
