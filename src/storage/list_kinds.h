#pragma once

#include "core/files/data_store.h"
#include "core/files/release_names.h"
#include "core/records/record_rules.h"
#include "core/text/text.h"
#include "storage/record_columns.h"

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <string_view>

/// Which rows of a shared table are a list's: the kinds of job and of bar list, and the key of a release; and how the
/// user knows each list and its rows.
namespace torvik::listKinds {

inline constexpr std::int32_t estimatingKind = 2;
inline constexpr std::int32_t detailingKind = 1;
inline constexpr std::int32_t productionKind = 0;

inline std::int32_t jobKind(ProgramMode mode) {
    return mode == ProgramMode::Estimating ? estimatingKind : productionKind;
}

inline bool isEstimate(std::string_view path, ProgramMode mode) {
    return mode == ProgramMode::Estimating || contains(upperCase(path), "\\ESTIMATE\\");
}

/// An estimate, a detailing file or a production bar list of the release: each is a list of its own.
inline std::int32_t listKind(std::string_view path, ProgramMode mode = ProgramMode::Detailing) {
    if (isEstimate(path, mode)) return estimatingKind;
    return upperCase(path).ends_with(".DET") ? detailingKind : productionKind;
}

inline std::string releaseKey(std::string_view pathOrName) {
    return storedText(releaseNameFromBarListPath(pathOrName));
}

/// A bar list, as the user knows it.
inline std::string barListName(std::string_view path, ProgramMode mode = ProgramMode::Detailing) {
    return fmt::format("The bar list {} ({})", releaseKey(path), listKind(path, mode));
}

/// The jobs of a kind of job master, as the user knows them.
inline std::string jobMasterName(std::int32_t kind) {
    return kind == jobKind(ProgramMode::Estimating) ? "The estimating jobs" : "The jobs";
}

inline std::string releaseName(const ReleaseRecord& release) {
    return storedText(release.releaseNumber.raw());
}

inline std::string jobName(const JobRecord& job) {
    return storedText(job.jobNumber.raw());
}

} // namespace torvik::listKinds
