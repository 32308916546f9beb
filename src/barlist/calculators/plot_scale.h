#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How much of a drawing fits on a sheet of paper at a plot scale.
namespace torvik {

class Disk;
struct Shop;

/// The calculator's boxes as they are typed, in inches of paper, and its choices.
struct ScaleCalcSettings {
    enum Box : std::uint8_t { PaperWidth, PaperLength, MarginSides, MarginTop, TitleBlock, Nominal, Factor, BoxCount };

    std::array<std::string, BoxCount> boxes;
    bool landscape = true;
    bool ignoreMargins = false;
    bool titleBlockAtSide = true;

    bool operator==(const ScaleCalcSettings&) const = default;
};

/// Nothing when no paper width or scale has been saved.
std::optional<ScaleCalcSettings> loadScaleCalcSettings(const Shop& shop, const Disk& disk);
void saveScaleCalcSettings(const ScaleCalcSettings& settings, const Shop& shop, Disk& disk);

/// The extent at full scale, in feet and inches and in millimetres. Nothing without a paper size and a scale.
std::optional<std::string> fullScaleDrawingDimensions(const ScaleCalcSettings& settings, const Shop& shop);

/// 96 is 1/8" to the foot. Empty below 12; nothing for a factor that is no such fraction.
std::optional<std::string> nominalScaleOfFactor(std::string_view factor);
std::optional<std::string> scaleFactorOfNominal(std::string_view nominal);

/// A row of the list of standard sheets; one without a width parts two families.
struct PlotPaper {
    std::string_view row;
    std::string_view width;
    std::string_view length;
};

std::span<const PlotPaper> plotPapers();

} // namespace torvik
