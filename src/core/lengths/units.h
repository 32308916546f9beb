#pragma once

#include <cstdint>

namespace torvik {

/// Whole quarter-inches or whole millimetres, as the job's Units say.
using Length = std::int32_t;

inline constexpr Length quartersPerInch = 4;
inline constexpr Length quartersPerFoot = 48;

enum class LengthUnit : std::uint8_t { Imperial, Metric };

/// How bar sizes are named: #5, its soft-metric name 16, or a true metric size such as 15.
enum class SizeMode : std::uint8_t { Imperial, SoftMetric, HardMetric };

/// The kind of list in hand. The screens work on detailing lists; reports also read the other two.
enum class ProgramMode : std::uint8_t { Detailing, Barlisting, Estimating };

/// How the numbers of one list are to be read. To show a length another way, pass another value.
struct Units {
    LengthUnit lengths = LengthUnit::Imperial;
    SizeMode sizes = SizeMode::Imperial;
    bool showQuarterInches = false;
    ProgramMode mode = ProgramMode::Detailing;

    constexpr bool imperial() const { return lengths == LengthUnit::Imperial; }
    constexpr bool metric() const { return lengths == LengthUnit::Metric; }
    constexpr bool estimating() const { return mode == ProgramMode::Estimating; }

    constexpr Units with(LengthUnit unit) const { return {unit, sizes, showQuarterInches, mode}; }
    constexpr Units with(SizeMode sizeMode) const { return {lengths, sizeMode, showQuarterInches, mode}; }
    constexpr Units with(ProgramMode listMode) const { return {lengths, sizes, showQuarterInches, listMode}; }
    constexpr Units inOtherUnit() const { return with(imperial() ? LengthUnit::Metric : LengthUnit::Imperial); }

    bool operator==(const Units&) const = default;
};

inline constexpr Units imperialUnits{};
inline constexpr Units softMetricUnits{LengthUnit::Metric, SizeMode::SoftMetric};
inline constexpr Units hardMetricUnits{LengthUnit::Metric, SizeMode::HardMetric};

} // namespace torvik
