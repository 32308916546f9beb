/*
 * Converts lengths between quarter-inches and millimetres, and words a job's units for display.
 * Imperial lengths are held in quarter-inches and metric ones in millimetres, so the functions
 * that take Units either pass a length through or convert it.
 */
#include "core/lengths/conversion.h"

#include "core/numbers/rounding.h"
#include "core/records/job_record.h"

namespace torvik {

Length mmToQuarters(double millimetres) {
    return roundHalfEven(millimetres * quartersPerInch * inchesPerMm);
}

Length quartersToMm(double quarters) {
    return roundHalfEven(quarters / quartersPerMm);
}

// The factor can decide a tie: 30 quarters are exactly 190.5 mm here and round to the even 190,
// while quartersToMm gets slightly more than 190.5 and gives 191.
Length quartersToExactMm(double quarters) {
    return roundHalfEven(quarters * mmPerInch / quartersPerInch);
}

Length lenToQuarters(Length length, Units units) {
    return units.imperial() ? length : mmToQuarters(length);
}

Length quartersToLen(Length quarters, Units units) {
    return units.imperial() ? quarters : quartersToMm(quarters);
}

int lenToInchesOrMm(Length length, Units units) {
    // Halves go to the even inch: 10 quarters give 2, and 14 give 4.
    return units.metric() ? length : roundHalfEven(length / 4.0);
}

double feetOfLength(double length, Units units) {
    return (units.imperial() ? length : mmToQuarters(length)) / quartersPerFoot;
}

int lengthToFeet(Length length, Units units) {
    // For 6000 mm, mmToQuarters gives 945; that is 19 whole feet of 48 quarters, and the added 1
    // makes 20. Imperial lengths are rounded to the nearest foot instead.
    return units.imperial() ? roundHalfEven(feetOfLength(length, units)) : mmToQuarters(length) / quartersPerFoot + 1;
}

std::optional<SizeMode> sizeModeOfLetter(std::string_view letter) {
    if (sameText(letter, "I")) return SizeMode::Imperial;
    if (sameText(letter, "S")) return SizeMode::SoftMetric;
    if (sameText(letter, "H")) return SizeMode::HardMetric;
    return std::nullopt;
}

Units unitsFromHeader(const JobRecord& job, ProgramMode mode) {
    // Whatever is not recognised falls back to imperial, so a header with blank unit fields yields
    // imperial lengths and sizes.
    return {.lengths = sameText(job.lenIm, "M") ? LengthUnit::Metric : LengthUnit::Imperial,
            .sizes = sizeModeOfLetter(job.szIsh).value_or(SizeMode::Imperial),
            .showQuarterInches = sameText(job.roundTagLenRoundCu, "Y"),
            .mode = mode};
}

std::string unitModeCaption(Units units) {
    return unitModeSizePart(units) + "-" + unitModeLengthPart(units);
}

std::string unitModeSizePart(Units units) {
    if (units.sizes == SizeMode::Imperial) return "Imperial Sizes ";
    return units.sizes == SizeMode::SoftMetric ? "Soft Metric Sizes " : "Hard Metric Sizes ";
}

std::string unitModeLengthPart(Units units) {
    return units.imperial() ? " Imperial Lengths" : " Metric Lengths";
}

std::string lenUnitMark(Units units) {
    return units.imperial() ? "\"" : "mm";
}

std::string lenUnitSuffix(Units units) {
    return units.imperial() ? "" : "mm";
}

std::string weightUnitCaption(Units units, bool other) {
    // The comparison works as a switch: `other` turns the imperial "(LBS)" into "(KG)", and the
    // metric "(KG)" into "(LBS)".
    return units.imperial() != other ? "(LBS)" : "(KG)";
}

} // namespace torvik
