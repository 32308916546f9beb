#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Disk;
struct Settings;

/// Bid-item codes, each followed by its title: the company's list, or without a company the job's, else the shop's.
std::vector<std::string> loadSacCodes(int companyIndex, std::string_view jobNumber, const Settings& settings,
                                      const Disk& disk);

struct PriceParameters {
    std::vector<std::array<std::string, 3>> rows = std::vector<std::array<std::string, 3>>(100);
    int set = 1; ///< The column in use, 1 to 3.
};

PriceParameters loadPriceParameters(const Settings& settings, const Disk& disk);

} // namespace torvik
