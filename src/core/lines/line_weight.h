#pragma once

#include "core/lengths/units.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// The quantity times its three multipliers, of which 0 counts as 1. Negative for a deducted line.
double lineTotalPieces(const BarlineRecord& line);

/// Rq, Times and the estimating multiplier together, 0 counting as 1. Negative for a deducted line.
double lineMultiplier(const BarlineRecord& line);

/// The line with its total pieces as its quantity, and no multiplier or sign left to count a second time.
/// It weighs what it did before.
BarlineRecord withTotalPieces(BarlineRecord line);

/// The tag lengths of all pieces, in feet; 0 when the size/grade is no material.
double lineTotalFeet(const BarlineRecord& line, Units units, const Shop& shop);

/// In whole pounds, also in a metric job, and from the tag length. 0 when the size/grade is no material.
double lineWeight(const BarlineRecord& line, Units units, const Shop& shop);

/// As above, where the caller has already looked up the line's `material` with materialIndex().
double lineWeight(const BarlineRecord& line, int material, Units units, const Shop& shop);

/// `what` and the line numbers of the lines that `named` picks: "<what>: Lines 2, 3", or "<what>: Line 2" for one;
/// past 30 lines, how many more. Empty when it picks none.
std::string namedLinesText(std::string_view what, std::span<const BarlineRecord> lines,
                           const std::function<bool(const BarlineRecord&)>& named);

/// Says which bar lines weigh nothing because the material file has no line for their size/grade, by their line
/// numbers: "Not Weighed, Size/Grade Not In Material File: Lines 2, 3". Empty when every line is on file.
std::string linesNotWeighedText(std::span<const BarlineRecord> lines, Units units, const Shop& shop);

// `material` is a line of the materials table, as materialIndex() gives it.

/// The bags that hold so many pieces; 0 for a material that is not bagged.
std::int64_t bagCount(double pieces, int material, const Shop& shop);

/// The area of so many rolls or sheets; 0 for a material that is no mesh.
double meshSquareFeet(int material, double quantity, const Shop& shop);

/// The material's own area, or else the shop's default.
double meshRollSqFt(int material, const Shop& shop);
double meshSheetSqFt(int material, const Shop& shop);

} // namespace torvik
