#pragma once

#include "core/lengths/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

struct JobRecord;

// These are not exact inverses. Stored lengths were made with them, so each stays where it is used.
constexpr double mmPerInch = 25.4;
constexpr double inchesPerMm = 0.03937;
constexpr double quartersPerMm = 0.15748;
constexpr double kilogramsPerPound = 0.4536;
constexpr double poundsPerKilogram = 2.2046;

Length mmToQuarters(double millimetres);
Length quartersToMm(double quarters);

/// As quartersToMm(), but by the true 25.4 mm to the inch.
Length quartersToExactMm(double quarters);

/// A length in the job's unit as quarter-inches, and back.
Length lenToQuarters(Length length, Units units);
Length quartersToLen(Length quarters, Units units);

/// Whole inches in an imperial job, millimetres in a metric one.
int lenToInchesOrMm(Length length, Units units);

/// A length in the job's unit as feet, not rounded.
double feetOfLength(double length, Units units);

/// A stock length in whole feet. Millimetres count the foot that they reach into, so that 6 metres are 20 feet.
int lengthToFeet(Length length, Units units);

/// "I", "S" or "H", as jobs and materials name their size mode.
std::optional<SizeMode> sizeModeOfLetter(std::string_view letter);

/// The units that a job fixes, with its switch for showing quarter inches.
Units unitsFromHeader(const JobRecord& job, ProgramMode mode = ProgramMode::Detailing);

/// "Imperial Sizes - Metric Lengths", and the texts before and after its dash, blanks included.
std::string unitModeCaption(Units units);
std::string unitModeSizePart(Units units);
std::string unitModeLengthPart(Units units);

/// The inch mark, or "mm".
std::string lenUnitMark(Units units);

/// Nothing, or "mm".
std::string lenUnitSuffix(Units units);

/// "(LBS)" for imperial lengths and "(KG)" for metric ones, or the other way round.
std::string weightUnitCaption(Units units, bool other = false);

} // namespace torvik
