#pragma once

#include "core/files/data_store.h"

namespace torvik {

class Disk;
class Prompter;
struct Workstation;

inline constexpr std::int64_t barListHeaderSize = 3000;

/// The lines of the list at a whole path; none when it is missing.
std::vector<BarlineRecord> loadBarLines(std::string_view path, DataStore& store);

/// The lines that are not empty of several lists, each given by its release or its file name.
std::vector<BarlineRecord> gatherLinesFromFiles(const std::vector<std::string>& names, Workstation& station);

/// Whether a bar line that came from a file can be one that the program wrote: a handle of the handle form or none,
/// and texts of printable characters. Bytes that were never a list nearly always fail.
bool isSoundBarLine(const BarlineRecord& line);

/// Where the file at a whole path ends in the middle of a line, says so and how many whole lines were read; told
/// before a save writes the list without the part of the line that was cut off.
void tellIfCutOff(std::string_view path, const StoredBarList& list, Prompter& prompter);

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
