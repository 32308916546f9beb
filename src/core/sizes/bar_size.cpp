/*
 * Translates between the names and numbers of reinforcing bars in imperial, soft-metric and
 * hard-metric sizes, and finds a size's row in the stock and weight tables. Constant tables hold
 * the known sizes, and rowWith() searches them by whichever field is at hand. A text becomes a
 * number in barSizeNumber(), convertSizeNumber() makes that an imperial number, and the row
 * functions work from the result. Nothing here keeps state, and a size that is not found gives a
 * neutral answer such as 0 or the "Other" row, not an error.
 */
#include "core/sizes/bar_size.h"

#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/tables/stock_lap_table.h"
#include "core/text/text.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace torvik {
namespace {

/// A smooth bar goes by its name, by the same name with the S in front, or by its diameter.
struct SmoothBar {
    // In eighths of an inch, so 9 goes with 1 1/8".
    int size;
    std::string_view name;
    std::string_view leading;
    std::string_view diameter;
};

constexpr SmoothBar smoothBars[] = {
    {2, "2S", "S2", "1/4\""},      {3, "3S", "S3", "3/8\""},      {4, "4S", "S4", "1/2\""},
    {5, "5S", "S5", "5/8\""},      {6, "6S", "S6", "3/4\""},      {7, "7S", "S7", "7/8\""},
    {8, "8S", "S8", "1\""},        {9, "9S", "S9", "1 1/8\""},    {10, "10S", "S10", "1 1/4\""},
    {11, "11S", "S11", "1 3/8\""}, {12, "12S", "S12", "1 1/2\""},
};

struct SoftMetricBar {
    int imperial;
    int size;
};

constexpr SoftMetricBar softMetricBars[] = {{3, 10}, {4, 13},  {5, 16},  {6, 19},  {7, 22},  {8, 25},
                                            {9, 29}, {10, 32}, {11, 36}, {14, 43}, {18, 57}, {20, 63}};

struct HardMetricBar {
    int size;
    int imperial;        ///< the bar that is used in its place
    double imperialMass; ///< kg per metre
    double mass;
};

// Keep these in ascending order and in step with the stock table: hardMetricRow() turns a size's
// place here into its row there.
constexpr HardMetricBar hardMetricBars[] = {
    {10, 4, 0.994, 0.785},  {15, 5, 1.552, 1.57},  {20, 7, 3.042, 2.355},   {25, 8, 3.974, 3.925},
    {30, 10, 6.404, 5.495}, {35, 11, 7.907, 7.85}, {45, 14, 11.39, 11.775}, {55, 18, 20.24, 19.625},
};

constexpr int otherSizesRow = 13;

// type_identity_t keeps the key out of template deduction, so a std::string can be passed for a
// string_view field.
template <class Row, std::size_t N, class Key>
const Row* rowWith(const Row (&table)[N], Key Row::*field, const std::type_identity_t<Key>& key) {
    const Row* row = std::ranges::find(table, key, field);
    return row == std::end(table) ? nullptr : row;
}

int nearestImperialSize(int millimetres) {
    // Between 37 and 65 mm, rounding could give numbers such as 13 or 16 that are no bar, so these
    // two bands choose 14 or 18. Elsewhere the diameter is rounded to eighths: 20 mm is 6.3
    // eighths, so 6.
    if (millimetres >= 37 && millimetres <= 46) return 14;
    if (millimetres >= 47 && millimetres <= 65) return 18;
    return roundHalfUp(millimetres * inchesPerMm * 8);
}

/// An odd size takes the row of the standard size below it.
int hardMetricRow(int size) {
    if (size < 1 || size > 999) return 0;
    const auto notLarger = std::ranges::count_if(hardMetricBars, [&](const auto& bar) { return bar.size <= size; });
    // Size 22 has three table sizes not above it (10, 15 and 20), which gives the third metric
    // row, that of 20. A size under 10 counts none and is held at the first row.
    return StockLapTable::firstMetricRow + std::max(narrowToInt32(notLarger) - 1, 0);
}

} // namespace

int barSizeNumber(std::string_view text) {
    const std::string name = trimUpper(text);
    // Must come before the digits are read: 3/4" starts with a 3 but is size 6.
    if (isAltSizeName(name)) return barSizeIndex(name);
    // Cut before anything that would read as an exponent.
    const std::string digits = name.substr(0, name.find_first_of("DE-", 1));
    // "#5" loses its mark first, as a number cannot start with it.
    const int size = leadingWholeNumber(digits.starts_with('#') ? digits.substr(1) : digits);
    return size >= 0 && size <= 32000 ? size : 0;
}

bool isAltSizeName(std::string_view text) {
    // Asked of every line of a long list, so upper-cased without taking memory: no name is longer than 1 3/8".
    const std::string_view trimmed = trimmedView(text);
    std::array<char, 8> upper{};
    // The length test also protects the copy below, which would otherwise run past the eight
    // characters.
    if (trimmed.empty() || trimmed.size() > upper.size()) return false;
    std::ranges::transform(trimmed, upper.begin(), [](char c) { return upperCase(c); });
    const std::string_view name(upper.data(), trimmed.size());
    return rowWith(smoothBars, &SmoothBar::name, name) || rowWith(smoothBars, &SmoothBar::leading, name) ||
           rowWith(smoothBars, &SmoothBar::diameter, name);
}

int barSizeIndex(std::string_view text) {
    const std::string name = trimUpper(text);
    if (name.ends_with('S')) return leadingWholeNumber(name);
    const SmoothBar* bar = rowWith(smoothBars, &SmoothBar::diameter, name);
    return bar ? bar->size : 0;
}

std::string altDiameterName(std::string_view text) {
    const SmoothBar* bar = rowWith(smoothBars, &SmoothBar::name, trimUpper(text));
    return std::string(bar ? bar->diameter : "");
}

int softMetricSize(int imperialSize) {
    const SoftMetricBar* bar = rowWith(softMetricBars, &SoftMetricBar::imperial, imperialSize);
    return bar ? bar->size : 0;
}

// An exact table entry wins over the nearest diameter, so the mode matters: 20 is a 7 in hard
// metric by the table, but a 6 in soft metric by rounding.
int convertSizeNumber(int size, SizeMode mode) {
    if (mode == SizeMode::Imperial) return size;
    if (mode == SizeMode::SoftMetric) {
        if (const auto* bar = rowWith(softMetricBars, &SoftMetricBar::size, size)) return bar->imperial;
    } else if (const auto* bar = rowWith(hardMetricBars, &HardMetricBar::size, size)) {
        return bar->imperial;
    }
    return nearestImperialSize(size);
}

int sizeModeConvert(int size, Units units) {
    return convertSizeNumber(size, units.sizes);
}

bool isHardMetricSize(int size) {
    return rowWith(hardMetricBars, &HardMetricBar::size, size) != nullptr;
}

double hardMetricMassRatio(int size) {
    const HardMetricBar* bar = rowWith(hardMetricBars, &HardMetricBar::size, size);
    // Size 10 gives 0.994 / 0.785, about 1.27. The 1 for other sizes leaves a weight unchanged
    // when multiplied.
    return bar ? bar->imperialMass / bar->mass : 1;
}

int sizeTableIndex(int size, Units units) {
    // Hard-metric sizes have rows of their own, so they are not turned into imperial numbers
    // first.
    if (units.sizes == SizeMode::HardMetric) return hardMetricRow(size);
    const int imperial = sizeModeConvert(size, units);
    // Sizes 2 to 12 fill rows 1 to 11, and 14 and 18 follow without a gap. Soft-metric 25 becomes
    // 8 and so row 7.
    if (imperial >= 2 && imperial <= 12) return imperial - 1;
    return imperial == 14 ? 12 : imperial == 18 ? 13 : 0;
}

int weightColumnForSize(std::string_view text, Units units) {
    if (isAltSizeName(text)) return otherSizesRow;
    const int imperial = sizeModeConvert(barSizeNumber(text), units);
    // Not the same rows as in sizeTableIndex(): there is none for 12, which goes to "Other", so 14
    // and 18 sit one row higher. Smooth bars go to "Other" whatever their size.
    if (imperial >= 2 && imperial <= 11) return imperial - 1;
    return imperial == 14 ? 11 : imperial == 18 ? 12 : otherSizesRow;
}

std::string sizeRowLabel(int row) {
    switch (row) {
    case 11: return "14";
    case 12: return "18";
    case otherSizesRow: return "Other";
    case 16: return "Mesh";
    case 17: return "Acc QTY";
    case 20: return "Total";
    // Has to match weightColumnForSize(): row 4 is size 5. Rows without a label, such as 14, give
    // empty text.
    default: return row >= 1 && row <= 10 ? std::to_string(row + 1) : "";
    }
}

double barDiameter(int size, Units units) {
    // In metric units an imperial 5 becomes 16 mm; in the other modes the size is already the
    // millimetres. An imperial size without a soft-metric partner, such as 2, gives 0.
    if (units.metric()) return units.sizes == SizeMode::Imperial ? softMetricSize(size) : size;
    // A hard-metric size is converted from its own millimetres, while a soft-metric one goes by
    // its imperial bar: 16 is a 5, so 0.625 inch.
    const double inches = units.sizes == SizeMode::HardMetric ? size * inchesPerMm : sizeModeConvert(size, units) / 8.0;
    return inches * quartersPerInch;
}

int levelFromCode(std::string_view code) {
    if (sameAsAny(code, {"1", "H"})) return 1;
    if (sameAsAny(code, {"2", "L"})) return 2;
    return sameAsAny(code, {"3", "M"}) ? 3 : 0;
}

} // namespace torvik
