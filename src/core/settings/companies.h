#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Disk;
struct Settings;

/// A company's name, at index 0, and the four address and telephone lines printed beneath it.
using CompanyProfile = std::array<std::string, 5>;

inline constexpr int maxCompanies = 200;

/// The companies that one installation works for. A job names its own by `companyIndex`.
struct Companies {
    /// Company n at index n - 1. Those beyond the end have empty lines.
    std::vector<CompanyProfile> companyTable;
};

/// From companyx.TXT; without one, the installation's own profile is company 1.
Companies loadCompanyTable(const Settings& settings, const Disk& disk);

/// The installation's own profile, comp.TXT; empty lines when there is none.
CompanyProfile readCompanyFile(const Settings& settings, const Disk& disk);

/// The lines to print for a company. A number outside 1 to 200 means the installation itself.
CompanyProfile companyLines(int companyNumber, const Companies& companies, const Settings& settings, const Disk& disk);

/// Puts the company number for every "*", so that each company can have its own logo file.
std::string insertCompanyNumber(std::string_view fileName, int companyNumber);

} // namespace torvik
