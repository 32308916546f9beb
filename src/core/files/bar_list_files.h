#pragma once

#include "core/files/data_store.h"

namespace torvik {

class Disk;
class Prompter;
struct Workstation;

inline constexpr std::int64_t barListHeaderSize = 3000;
inline constexpr std::size_t barListJobOffset = 200;
inline constexpr std::size_t barListReleaseOffset = 2000;

/// No job comes near this weight in pounds (500,000 tons), nor any of its releases or sizes; bytes that were never a
/// header nearly always go beyond it.
inline constexpr std::int64_t heaviestWeightLbs = 1'000'000'000;

/// The lines of the list at a whole path; none when it is missing.
std::vector<BarlineRecord> loadBarLines(std::string_view path, DataStore& store);

/// The lines that are not empty of several lists, each given by its release or its file name.
std::vector<BarlineRecord> gatherLinesFromFiles(const std::vector<std::string>& names, Workstation& station);

/// Whether a bar line that came from a file can be one that the program wrote: a handle of the handle form or none,
/// and texts of printable characters. Bytes that were never a list nearly always fail.
bool isSoundBarLine(const BarlineRecord& line);

/// Whether a header that came from a file can be one that the program wrote: texts of printable characters, weights
/// within reach and a tag count that is not below 0. Its reserved bytes are not looked at.
bool isSoundBarListHeader(const BarListHeader& header);

enum class LinesRequired : std::uint8_t { AnyNumber, AtLeastOne };

/// What makes the bar-list file at a whole path, brought from elsewhere, one that is not to be taken, as a text to
/// tell; empty when it can be taken, and when it is missing. The file must hold a whole header, no more lines than a
/// list can count and, where one is required, a whole line after its header; its header and each of its lines must be
/// sound.
std::string barListFileDamage(std::string_view path, const Disk& disk,
                              LinesRequired required = LinesRequired::AnyNumber);

/// The bytes of a new bar-list file of this header and these lines, as a save writes one where there was none.
std::string barListFileBytes(std::string_view path, const BarListHeader& header, std::span<const BarlineRecord> lines,
                             ProgramMode mode = ProgramMode::Detailing);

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
