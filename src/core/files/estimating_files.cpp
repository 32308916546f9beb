#include "core/files/estimating_files.h"

#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/text_file.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

namespace torvik {

std::vector<std::string> loadSacCodes(int companyIndex, std::string_view jobNumber, const Settings& settings,
                                      const Disk& disk) {
    const std::string stem = dataFolder(settings, "ESTIMATE") + "SACCODES";
    const std::string own =
        companyIndex != 0 ? stem + ".C" + std::to_string(companyIndex) : pathOfName(stem + "-", jobNumber, ".txt");
    const auto lines = readLines(fileExists(own, disk) ? own : stem + ".TXT", disk);
    if (!lines) return {};

    std::vector<std::string> codes;
    for (const std::string& line : *lines) {
        // A spreadsheet writes "code","title".
        std::string code = trimUpper(replaceAll(replaceAll(trimNulls(line), "\",\"", " "), "\"", " "));
        if (!isBlank(code)) codes.push_back(std::move(code));
    }
    return codes;
}

PriceParameters loadPriceParameters(const Settings& settings, const Disk& disk) {
    const std::string folder =
        settings.pricingFolderOnData ? dataFolder(settings, "ESTIMATE\\PRICPARM") : settings.systemFolder;
    const std::string path = folder + "pricparm.TXT";
    PriceParameters parameters;
    if (!fileExists(path, disk)) return parameters;

    const std::vector<std::string> lines = readLinesPadded(path, parameters.rows.size() * 3, disk);
    auto next = lines.begin();
    for (auto& row : parameters.rows)
        for (std::string& cell : row) cell = *next++;

    const int set = floorToInt(leadingNumber(readLinesPadded(settings.systemFolder + "ppptr.TXT", 1, disk).front()));
    if (set >= 1 && set <= 3) parameters.set = set;
    return parameters;
}

} // namespace torvik
