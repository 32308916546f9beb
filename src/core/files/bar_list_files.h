#pragma once

#include "core/files/data_store.h"

namespace torvik {

class Disk;
struct Workstation;

inline constexpr std::int64_t barListHeaderSize = 3000;

/// The lines of the list at a whole path; none when it is missing.
std::vector<BarlineRecord> loadBarLines(std::string_view path, DataStore& store);

/// The lines that are not empty of several lists, each given by its release or its file name.
std::vector<BarlineRecord> gatherLinesFromFiles(const std::vector<std::string>& names, Workstation& station);

/// How many lines the file at a whole path has room for; 0 when it is missing.
int barListFileLineCount(std::string_view path, const Disk& disk);

/// Single fields of its header, trimmed; empty when it is missing.
std::string barListJobNumber(std::string_view path, DataStore& store);
std::string barListJobName(std::string_view path, DataStore& store);
std::string barListDescription(std::string_view path, DataStore& store);

/// Whether a line has "T" in its F column.
bool barListHasTaggedLines(std::string_view path, DataStore& store);
bool barListHasRecutLines(std::string_view path, DataStore& store);

/// Rewrites the header of the release's detailing list and of its production list, as far as they exist.
void writeReleaseHeaders(const BarListHeader& header, Workstation& station, ProgramMode mode = ProgramMode::Detailing);

} // namespace torvik
