#pragma once

#include "core/records/barline_record.h"

#include <cstddef>
#include <span>
#include <vector>

namespace torvik {

struct JobRecord;
struct ReleaseRecord;
struct Shop;

bool jobRecordIsEmpty(const JobRecord& job);
bool releaseRecordIsEmpty(const ReleaseRecord& release);

/// The number (from 1) of the last entry that is not empty; 0 when all are.
int lastUsedBarLine(std::span<const BarlineRecord> lines, Units units);
int lastUsedJobLine(std::span<const JobRecord> jobs);
int lastUsedRelLine(std::span<const ReleaseRecord> releases);

/// Clears the line but for its place in the list, its multipliers and its links to the drawing.
void clearLineKeepKeys(BarlineRecord& line);

/// Takes every "^" out of the note and the long comment. False when there was none.
bool removeCaretMarks(BarlineRecord& line);

/// Clears the function lines and the note lines, so that a report totals only plain bars.
void keepPlainBarLines(std::span<BarlineRecord> lines);

/// Where alternate size names are in use, turns "5S" into 5/8" on every line.
void convertSizeNames(std::span<BarlineRecord> lines, const Shop& shop);

/// Folds lines that differ only in quantity into the first of them, and drops those that total 0.
/// When all total 0, all stay, with no quantity.
void mergeIdenticalLines(std::vector<BarlineRecord>& lines, Units units);

/// 0 when no line is in a function group.
int highestFunctionGroup(std::span<const BarlineRecord> lines);

/// Puts generated lines into the order in which they are inserted: reversed, with each function group's first
/// line ahead of the rest. A1 A2 B1 B2 gives B1 B2 A1 A2, and A1 A2 A3 gives A1 A3 A2.
void groupFunctionLines(std::span<BarlineRecord> lines);

/// A run of lines in a span, by positions from 0.
struct LineGroup {
    std::size_t start = 0;
    std::size_t count = 0;

    bool operator==(const LineGroup&) const = default;
};

/// In an estimate, a structure that begins with ">" or "<" heads the lines up to the next such heading.
bool isStructureHeading(const BarlineRecord& line);

/// Brings the groups of one heading together under its first appearance, and returns the groups that result.
std::vector<LineGroup> mergeSortLines(std::span<BarlineRecord> lines);

} // namespace torvik
