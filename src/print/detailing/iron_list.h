#pragma once

#include "print/detailing/detailing_request.h"

#include <span>
#include <string>
#include <vector>

// The precast shop's iron list: the bars of a casting bed by the piece marks they go into.
namespace torvik {

class Canvas;
class PictureLibrary;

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

/// How many picture rows a grid column has below a block of so many rows at the top of the page, and how many rows
/// of 0.65 inch the block takes (-1 for none: the grid then starts higher).
struct IronGridRows {
    int blockShare = 0;
    int rows = 0;
};
IronGridRows ironGridRows(int blockRows);

/// The iron list of the prepared lines: the summary on the first page, each bent mark once in the grid of
/// pictures, and the straight bars, equal ones merged, in the table at the right.
void layOutIronList(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines,
                    PictureLibrary& pictures);

} // namespace torvik
