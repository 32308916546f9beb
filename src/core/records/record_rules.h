#pragma once

#include "core/records/barline_record.h"
#include "core/records/material_record.h"
#include "core/records/release_record.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// Brings a release of the older form, with its shorter release and load numbers, to the current one.
void normalizeRelease(ReleaseRecord& release);
/// Gives a release its number, and the older, shorter field of it as well wherever the number fits there, since other
/// readers of the files take that one.
void giveReleaseNumber(ReleaseRecord& release, std::string_view number);

/// Equal in all that a user can enter. Case and padding count only in the item name.
bool materialsEqual(const MaterialRecord& a, const MaterialRecord& b);

/// A text as a database row stores it: without double quotes, NULs and blanks at its ends.
std::string storedText(std::string_view field);
/// Whether a database keeps the line: its size is not left empty as its row stores it. Others, a comment line among
/// them, are no bar lines of the shop's, and no program of the suite keeps them there.
bool keepsItsSize(const BarlineRecord& line);
/// Whether a line holds anything but its number: a line of blanks, as a list's end has them, holds nothing.
bool holdsSomething(const BarlineRecord& line);

/// The lines that a database keeps otherwise than a list holds them, by their numbers: those that it leaves out for
/// want of a size, but for lines that hold nothing, and those whose texts it keeps without their double quotes.
struct LinesNotKept {
    std::vector<LineNo> leftOut;
    std::vector<LineNo> withoutQuotes;
    bool empty() const { return leftOut.empty() && withoutQuotes.empty(); }
};
LinesNotKept linesNotKept(std::span<const BarlineRecord> lines);
/// What a database does not keep of these lines, in words: empty when it keeps them all.
std::string linesNotKeptText(const LinesNotKept& lines);

/// Gives every line the number of its place.
void setLineNumbers(std::span<BarlineRecord> lines);

/// Closes the gap and fills the end with cleared lines. A range that is not within the list only renumbers.
void deleteBarLineRange(std::span<BarlineRecord> lines, LineNo first, LineNo last);

} // namespace torvik
