#pragma once

#include "core/lengths/units.h"

#include <span>
#include <string>
#include <string_view>

namespace torvik {

struct BarlineRecord;
struct ReleaseRecord;
struct Shop;

/// The values are the rows of the coating totals.
enum class Coating {
    Unknown = 0,
    Black = 2,
    Epoxy = 3,
    Galvanized = 4,
    Stainless = 5,
    BlackByCode = 6, ///< black, written "BL"
    Weldable = 7,
    EpoxyWeldable = 8,
    GalvanizedWeldable = 9,
    Ma = 10,
    Fx = 11,
    Frp = 12,
};

/// The coating of a line's `ep` or a release's material code. Blank is black.
Coating coatingIndexOfCode(std::string_view code);
Coating coatingIndexOfLine(const BarlineRecord& line);

/// Blank, or a code that names a coating.
bool isCoatingCode(std::string_view code);

bool isEpoxyCode(std::string_view code);

/// Black, epoxy or galvanized; the other coatings too when totalling by coating code.
Coating coatingIndexWithDefault(const BarlineRecord& line, bool coatingCodeTotals);

/// The code in two characters; blanks for black.
std::string coatingCodeByIndex(Coating coating);

/// The word that printouts use; the code itself when it has none.
std::string coatingNameOfCode(std::string_view code, const Shop& shop);

/// The mark with the letter of the line's coating, unless the whole release has that coating.
/// The caller cuts it to a mark's 8 characters.
std::string addCoatingToText(std::string_view mark, const BarlineRecord& line, const ReleaseRecord& release,
                             const Shop& shop);

/// Whether the release names a coating and a grade, and no line departs from them.
bool allLinesMatchCoatGrade(const ReleaseRecord& release, std::span<const BarlineRecord> lines, Units units,
                            const Shop& shop);

} // namespace torvik
