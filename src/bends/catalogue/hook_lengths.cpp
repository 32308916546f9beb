/*
 * Looks up the length of bar that a hook takes, by kind of hook and bar size. Hard-metric bars can
 * have a table of their own; other sizes are turned into a bar number and read in quarter-inches
 * or millimetres. The shop's allowance is added after the lookup, and the result is in the job's
 * unit.
 */
#include "bends/catalogue/hook_lengths.h"

#include "core/lengths/conversion.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <algorithm>
#include <array>
#include <span>

namespace torvik {
namespace {

using enum HookKind;

// The columns of the tables below: a length belongs to the size at the same position, so the order
// here and there must stay the same.
constexpr std::array barNumbers = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};
constexpr std::array hardMetricSizes = {10, 15, 20, 25, 30, 35, 45, 55};

// Columns that a row leaves out are 0, which stands for no hook in that size.
struct HookTable {
    HookKind kind;
    std::array<int, barNumbers.size()> quarters;
    std::array<int, barNumbers.size()> millimetres;
    std::array<int, hardMetricSizes.size()> hardMetric;
};

// Ties and stirrups have hooks up to #8 only.
// clang-format off
constexpr HookTable hookTables[] = {
    {Hook180,  { 20,  20,  24,  28,  32,  40,  44,  60,  68,  76, 108,  144},
               {125, 125, 150, 175, 200, 250, 275, 375, 425, 475, 675,  925},
               {140, 180, 220, 280, 400, 480, 680, 900}},
    {Hook180J, { 12,  12,  16,  20,  24,  28,  32,  47,  53,  59,  87,  114},
               { 80,  80, 105, 130, 155, 180, 205, 300, 335, 375, 550,  725},
               { 90, 130, 160, 200, 310, 370, 540, 710}},
    {Hook90,   { 12,  24,  32,  40,  48,  56,  64,  76,  88,  96, 124,  164},
               { 75, 150, 200, 250, 300, 375, 425, 475, 550, 600, 775, 1050},
               {180, 260, 310, 400, 510, 610, 790, 1030}},
    {Tie90,    { 12,  16,  18,  24,  48,  56,  64},
               { 75, 105, 115, 155, 305, 355, 410},
               {100, 140, 220, 280, 400, 480, 680, 900}},
    {Tie135,   { 12,  16,  18,  22,  32,  36,  42},
               { 75, 105, 115, 140, 205, 230, 270},
               {100, 140, 220, 280, 400, 480, 680, 900}},
    {Hook135H, {  8,  10,  12,  15,  18,  21,  24},
               { 50,  65,  80,  95, 115, 135, 155},
               { 70, 100, 160, 200, 290, 340, 480, 640}},
};
// clang-format on

struct VariantHook {
    HookKind kind;
    int barNumber;
    int quarters;
    int millimetres;
};

// These replace the tabled length when a variant is asked for: a #3 `Tie135` takes 17
// quarter-inches instead of 16. Sizes not listed keep the table's figure.
constexpr VariantHook variantHooks[] = {
    {Tie135, 3, 17, 110},
    {Hook135H, 2, 8, 75},
    {Hook135H, 3, 12, 80},
};

// `lengths` must be at least as long as `sizes`; a size that is not listed gives 0.
int lengthForSize(std::span<const int> lengths, std::span<const int> sizes, int size) {
    for (std::size_t column = 0; column < sizes.size(); ++column) {
        if (sizes[column] == size) return lengths[column];
    }
    return 0;
}

int barNumberHook(const HookTable& table, int barNumber, bool variant, bool metric) {
    for (const VariantHook& hook : variantHooks) {
        if (variant && hook.kind == table.kind && hook.barNumber == barNumber) {
            return metric ? hook.millimetres : hook.quarters;
        }
    }
    return lengthForSize(metric ? table.millimetres : table.quarters, barNumbers, barNumber);
}

/// Some shops bend their 180-degree hooks a few quarter-inches longer.
int withShopAllowance(HookKind kind, int length, bool metric, const Shop& shop) {
    const int allowance = shop.settings.hookExtension;
    // A length of 0 stays 0, or a size without a hook would get one made of the allowance alone.
    if (kind != Hook180 || length == 0 || allowance <= 0) return length;
    // The allowance is in quarter-inches: 4 of them add 25.4 to a metric hook, so 125 mm become
    // 150.
    return roundHalfEven(length + (metric ? allowance * mmPerInch / 4 : allowance));
}

} // namespace

Length hookLength(HookKind kind, int size, bool variant, Units units, const Shop& shop) {
    const auto* table = std::ranges::find(hookTables, kind, &HookTable::kind);
    if (table == std::end(hookTables)) return 0;

    // A size outside the hard-metric list goes on to the bar-number tables even in such a job.
    // This branch makes no use of `variant`.
    if (shop.settings.hardMetricHooks && units.sizes == SizeMode::HardMetric && isHardMetricSize(size)) {
        const int millimetres = lengthForSize(table->hardMetric, hardMetricSizes, size);
        // The millimetres are rounded down to whole quarter-inches: 140 mm are 22.05 and give 22.
        const int length = units.metric() ? millimetres : floorToInt(millimetres * 4 * inchesPerMm);
        return withShopAllowance(kind, length, units.metric(), shop);
    }

    // A shop can have its metric hooks worked out from the quarter-inch table instead of the
    // millimetre one. A #3 `Hook180` is then 20 quarter-inches, or 127 mm, where the metric table
    // has 125.
    const bool converted = units.metric() && shop.settings.metricHooksFromImperial;
    const bool metricTable = units.metric() && !converted;
    const int tabled = barNumberHook(*table, sizeModeConvert(size, units), variant, metricTable);
    const int length = withShopAllowance(kind, tabled, metricTable, shop);
    // Converted last, so that the allowance is added in the same unit as the tabled length.
    return converted ? roundHalfEven(length * mmPerInch / 4) : length;
}

} // namespace torvik
