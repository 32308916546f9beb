#pragma once

#include "core/records/barline_record.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the iron list says of a casting bed: the piece marks that its lines go into, and the bars of each.
namespace torvik {

/// The summary has a column for so many bars.
inline constexpr std::size_t ironListBarColumns = 33;

/// A piece mark with its mark number: "12-A" of the note "XP12-A,5".
struct IronListPiece {
    std::string mark;
    std::string number;
    std::string positions; ///< The bed positions that hold it, "3-7", from the "PM" lines.
};

/// One bar of the summary: its size and grade, perhaps with "@@" and a suffix, and its quantity in each piece.
struct IronListBar {
    std::string text;
    std::vector<std::string> cells; ///< By piece; empty where the piece has none.
    long long total = 0;
    bool counted = false; ///< Some line of a listed piece gave it a quantity.
};

struct IronListSummary {
    std::vector<IronListPiece> pieces; ///< By their first bed position.
    std::vector<IronListBar> bars;     ///< "XP", "SP", "XL", "SL", "XI", "SI" lines in that order.
};

IronListSummary ironListSummary(std::span<const BarlineRecord> lines);

/// The first run of bed positions that the "PM,12-A,5" lines give a piece: "5", "3-5", or nothing.
std::string piecePositionRange(std::span<const BarlineRecord> lines, std::string_view piece);
/// The distinct first six characters of the lines' structures, joined with ",".
std::string structureCodeList(std::span<const BarlineRecord> lines);
/// The distinct mark numbers of the lines' notes, joined with ",".
std::string commentNumberList(std::span<const BarlineRecord> lines);

} // namespace torvik
