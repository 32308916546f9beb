#pragma once

#include "exchange/asa/bend_translation.h"

#include <string>
#include <vector>

namespace torvik {

struct BarlineRecord;
struct JobRecord;
struct ReleaseRecord;
struct Shop;

/// What the user gave for one exchange file.
struct AsaOptions {
    std::string jobNumber;     ///< The job number written into the file.
    std::string releaseNumber; ///< The release number written into the file.
    std::string controlCode;
    std::string reference;             ///< The "3B" reference, as typed.
    std::vector<std::string> comments; ///< Up to 20 comment or address texts, as typed.
    T3Choices t3;
};

/// The records of the exchange file of these lines, in file order, each without its trailing blanks.
/// `job` and `release` are the bar list's own header. Throws an Error for a length that the file cannot hold.
std::vector<std::string> asaRecords(const JobRecord& job, const ReleaseRecord& release,
                                    std::vector<BarlineRecord> lines, const AsaOptions& options, const Shop& shop);

/// The records as the file holds them: each ended by CR LF.
std::string asaFileBytes(const std::vector<std::string>& records);

} // namespace torvik
