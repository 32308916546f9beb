#pragma once

#include "core/lengths/units.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace torvik {

struct BarlineRecord;

struct LineComparison {
    bool equal = true;
    std::string_view message; ///< names the first difference, when it is one that the user is told of

    explicit operator bool() const { return equal; }
};

/// Compares what describes the bars. Line numbers, weights, labels and links to the drawing do not count,
/// nor, outside an estimate, the structure and the add/deduct marker.
LineComparison lineCompare(const BarlineRecord& a, const BarlineRecord& b, bool withDims, Units units);

/// lineCompare() with the dimensions.
LineComparison linesAreEqual(const BarlineRecord& a, const BarlineRecord& b, Units units);
bool linesEqual(const BarlineRecord& a, const BarlineRecord& b, Units units);

/// A key that two lines share exactly when linesEqual(), for finding equal lines without comparing all pairs.
std::string lineIdentity(const BarlineRecord& line, Units units);
/// A hash of lineIdentity() made without it. Lines that differ share one by a chance of one in 2^64.
std::uint64_t lineIdentityHash(const BarlineRecord& line, Units units);

bool linesSameExceptFab(const BarlineRecord& a, const BarlineRecord& b, Units units);

/// The same type 1, 2 or T17 bar seen from its other end: A and G change places. Only the shape is compared.
bool linesEqualReversed(const BarlineRecord& a, const BarlineRecord& b);

/// linesEqualReversed(), and alike in everything else that linesSameExceptFab() compares.
bool sameBarReversed(const BarlineRecord& a, const BarlineRecord& b, Units units);

/// The same T1 or T2 tie turned a quarter round: B and C change places, and so do D and E.
LineComparison linesEqualWithSwap(const BarlineRecord& a, const BarlineRecord& b, Units units);

bool dimsAreEqual(const BarlineRecord& a, const BarlineRecord& b);

/// The line holds nothing but what every row inherits: its number, its multipliers and its vary group.
bool lineIsEmpty(const BarlineRecord& line, Units units);

/// The line is empty apart from its note, which may be blank too.
bool isNoteOnlyLine(const BarlineRecord& line, Units units);

/// The line has a note, and otherwise at most its F, labour and coating codes.
bool lineIsCommentOnly(const BarlineRecord& line, Units units);

} // namespace torvik
