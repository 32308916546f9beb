/*
 * Reads company profiles from text files and picks the lines to print for one company. Both files
 * go through `profilesIn`, which gives 200 profiles even for an empty text, so taking the first
 * one needs no check. `companyLines` uses the loaded table for numbers in range and reads comp.TXT
 * again for others.
 */
#include "core/settings/companies.h"

#include "core/files/file_access.h"
#include "core/numbers/rounding.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"

namespace torvik {
namespace {

/// Five lines to a company; the last may have fewer.
std::vector<CompanyProfile> profilesIn(std::string_view contents) {
    constexpr std::size_t linesEach = std::tuple_size_v<CompanyProfile>;
    const std::vector<std::string> lines = textLines(contents);
    std::vector<CompanyProfile> profiles(maxCompanies);
    // Line index 6 goes to profile 1, entry 1: the second company's second line. Lines after the
    // first 1000 are ignored.
    for (std::size_t i = 0; i < lines.size() && i < profiles.size() * linesEach; ++i)
        profiles[i / linesEach][i % linesEach] = lines[i];
    return profiles;
}

} // namespace

Companies loadCompanyTable(const Settings& settings, const Disk& disk) {
    for (const std::string& folder : {settings.dataDrive + R"(\QUENRA\DATA\MISC\)", settings.miscFolder}) {
        // The first folder with the file supplies the whole table; the two are not merged.
        if (const auto contents = readFileBytes(folder + "companyx.TXT", disk)) return {profilesIn(*contents)};
    }
    return {{readCompanyFile(settings, disk)}};
}

CompanyProfile readCompanyFile(const Settings& settings, const Disk& disk) {
    return profilesIn(readFileBytes(settings.miscFolder + "comp.TXT", disk).value_or("")).front();
}

CompanyProfile companyLines(int companyNumber, const Companies& companies, const Settings& settings, const Disk& disk) {
    CompanyProfile profile;
    // A number in range but past the table's end meets neither condition and keeps empty lines.
    // With a table made from comp.TXT, that is so for 2 to 200.
    if (companyNumber < 1 || companyNumber > maxCompanies)
        profile = readCompanyFile(settings, disk);
    else if (companyNumber <= countOf(companies.companyTable))
        profile = companies.companyTable[static_cast<std::size_t>(companyNumber - 1)];

    // What follows a "!" on the last line is not for printing.
    profile.back() = profile.back().substr(0, profile.back().find('!'));
    return profile;
}

std::string insertCompanyNumber(std::string_view fileName, int companyNumber) {
    return replaceAll(fileName, "*", std::to_string(companyNumber));
}

} // namespace torvik
