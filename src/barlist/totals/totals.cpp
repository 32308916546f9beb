#include "barlist/totals/totals.h"

#include "barlist/functions/compute.h"
#include "barlist/totals/line_quantities.h"
#include "barlist/totals/tag_bundles.h"
#include "bends/letters/bend_class.h"
#include "core/lengths/conversion.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/material_lookup.h"
#include "core/records/barline_record.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace torvik {
namespace {

/// The most that a double holds with every whole number below it.
constexpr double wholeNumbersHeld = 9007199254740992.0;

/// A sum of whole pounds, which comes to the same in any order of adding while it stays within what a double holds.
struct WholePounds {
    double sum = 0;
    double magnitude = 0;
    bool whole = true;

    void add(double pounds) {
        sum += pounds;
        magnitude += std::abs(pounds);
        whole = whole && pounds == std::floor(pounds) && magnitude <= wholeNumbersHeld;
    }
};

/// Adds lines to a table, for the length of one call, or only their weight in the grand total to `weightOnly`.
class Totaller {
public:
    Totaller(BarlistTotals& totals, Units units, const Shop& shop, const TotalsOptions& options,
             WholePounds* weightOnly = nullptr)
        : totals_(totals), units_(options.estimateStyleTotals ? units.with(ProgramMode::Estimating) : units),
          shop_(shop), options_(options), isEstimate_(units.estimating() && !options.estimateStyleTotals),
          weightOnly_(weightOnly) {}

    /// Adds what the line stands for, if anything.
    void count(const BarlineRecord& line) {
        if (!lineIsCounted(line, units_, shop_)) return;
        if (!lineHasFcnCode(line)) return add(line, false);
        // A MESH line is an area, not a group of bars.
        if (lineIsMesh(line, units_, shop_)) {
            if (isEstimate_) add(line, false);
        } else if (isEstimate_) {
            const ReleaseRecord& release = options_.release ? *options_.release : ReleaseRecord{};
            const GeneratedLines generated = fcnLineCompute(line, release, units_, shop_);
            for (const BarlineRecord& bar : generated.lines) add(bar, true);
        } else {
            add(line, false);
        }
    }

    void add(const BarlineRecord& line, bool generated) {
        SizeGrade& size = sizeGradeOf(line);
        if (!size.material) return;
        const int index = size.index;
        const bool onlyRebarInTotal = isEstimate_ && shop_.settings.estimatingExpandFunctions;
        const bool inTotal = !onlyRebarInTotal || size.rebar;
        if (weightOnly_) {
            if (inTotal) weightOnly_->add(lineWeight(line, index, units_, shop_));
            return;
        }

        const bool mesh = size.mesh;
        const TotalsCell cell{
            .lines = 1,
            .pieces = mesh ? meshSheetCount(line, units_, shop_) : lineTotalPieces(line),
            .weight = lineWeight(line, index, units_, shop_) * (units_.metric() ? kilogramsPerPound : 1),
            .feet = size.soldByFoot ? lineTotalFeet(line, units_, shop_) : 0,
        };
        const TotalsClass bending = classOf(line, size, generated);
        const bool tagged = lineIsFabT(line);
        const auto addTo = [&](std::optional<Coating> coating, const TotalsCell& all, const TotalsCell& ifTagged) {
            totals_.add(index, {bending, coating, false}, all, inTotal);
            if (tagged) totals_.add(index, {bending, coating, true}, ifTagged, inTotal);
        };

        addTo(std::nullopt, cell, {0, cell.pieces, cell.weight, cell.feet});
        if (units_.estimating()) {
            addTo(coatingIndexWithDefault(line, options_.allCoatingColumns),
                  {mesh ? 0 : cell.lines, cell.pieces, cell.weight, cell.feet}, {.weight = cell.weight});
        } else if (mesh) {
            addTo(Coating::Black, {.pieces = cell.pieces}, {.pieces = cell.pieces});
        }
        if (options_.countLabour) addLabour(line);
    }

private:
    using SizeGradeText = decltype(BarlineRecord::szGr);
    using BendTypeText = decltype(BarlineRecord::typ);

    using Words = std::array<std::uint64_t, 2>;

    /// The bytes of a short field, to hash and compare without a call.
    template <std::size_t N>
    static Words wordsOf(const FixedText<N>& text) {
        static_assert(N <= sizeof(Words));
        Words words{};
        std::memcpy(words.data(), text.raw().data(), N);
        return words;
    }

    static std::size_t hashOf(const Words& words) {
        std::uint64_t hash = (words[0] * 0x9E3779B97F4A7C15U) ^ words[1];
        hash ^= hash >> 31U;
        return hash * 0xBF58476D1CE4E5B9U;
    }

    struct RawTextHash {
        template <std::size_t N>
        std::size_t operator()(const FixedText<N>& text) const {
            return hashOf(wordsOf(text));
        }
    };

    struct RawTextEqual {
        template <std::size_t N>
        bool operator()(const FixedText<N>& a, const FixedText<N>& b) const {
            return wordsOf(a) == wordsOf(b);
        }
    };

    /// The material of a size/grade, as the line's text names it, and the classes of its bend types.
    struct SizeGrade {
        int index = 0;
        const MaterialRecord* material = nullptr;
        bool mesh = false;
        bool soldByFoot = false;
        bool rebar = false;
        std::unordered_map<BendTypeText, BendClass, RawTextHash, RawTextEqual> bendClasses;
    };

    /// A long list has few sizes and grades, and the materials are searched once for each.
    SizeGrade& sizeGradeOf(const BarlineRecord& line) {
        // Most lines find their size among the recent ones, without the division of a hashed container.
        const Words words = wordsOf(line.szGr);
        RecentSize& recent = recentSizes_[hashOf(words) % recentSizes_.size()];
        if (recent.size && recent.words == words) return *recent.size;

        const auto [known, isNew] = sizeGrades_.try_emplace(line.szGr);
        SizeGrade& size = known->second;
        if (isNew) {
            size.index = materialIndex(line.szGr, units_, shop_);
            size.material = materialAt(size.index, shop_);
            if (size.material) {
                size.mesh = materialCategoryClass(*size.material) == MaterialClass::Mesh;
                size.soldByFoot = sameText(size.material->wtFactor, "F");
                size.rebar = sameText(size.material->category, "R");
            }
        }
        recent = {words, &size};
        return size;
    }

    TotalsClass classOf(const BarlineRecord& line, SizeGrade& size, bool generated) {
        using enum TotalsClass;
        const bool bundlesAreStock = options_.stockBundles && units_.estimating() &&
                                     (shop_.settings.estimatingBundles || options_.bundlesAlwaysStock);
        if (bundlesAreStock && bundleQuantity(line, *options_.stockBundles, units_, shop_) != 0) return StockMill;

        // A typed line of an estimate has no shape: its bend type names the class.
        constexpr std::array byLevel{Straight, HeavyBent, LightBent, StockMill};
        if (isEstimate_ && !generated) return byLevel.at(levelFromCode(line.typ));
        return lineIsBent(line) ? byLevel.at(static_cast<int>(bendClassOf(line, size))) : Straight;
    }

    /// A long list has few pairs of bend type and size, and the catalogue is asked once for each.
    BendClass bendClassOf(const BarlineRecord& line, SizeGrade& size) {
        const auto [known, isNew] = size.bendClasses.try_emplace(line.typ);
        if (isNew) known->second = bendClassOfLine(line, units_, shop_);
        return known->second;
    }

    void addLabour(const BarlineRecord& line) {
        const int labour = line.lab.blank() ? 0 : materialIndex(line.lab, units_, shop_);
        if (labour != 0) totals_.add(labour, {TotalsClass::Straight}, {.pieces = lineTotalPieces(line)});
    }

    BarlistTotals& totals_;
    const Units units_;
    const Shop& shop_;
    const TotalsOptions& options_;
    const bool isEstimate_;
    WholePounds* weightOnly_;
    std::unordered_map<SizeGradeText, SizeGrade, RawTextHash, RawTextEqual> sizeGrades_;
    struct RecentSize {
        Words words{};
        SizeGrade* size = nullptr;
    };
    std::array<RecentSize, 64> recentSizes_{};
};

} // namespace

BarlistTotals totalBarList(std::span<const BarlineRecord> lines, Units units, const Shop& shop,
                           const TotalsOptions& options) {
    BarlistTotals totals;
    Totaller totaller(totals, units, shop, options);
    for (const BarlineRecord& line : lines) totaller.count(line);
    return totals;
}

double totalBarListWeight(std::span<const BarlineRecord> lines, Units units, const Shop& shop) {
    // With imperial lengths every line weighs whole pounds, and then the table's grouping of them cannot change
    // their sum. Metric weights are fractions of kilograms, which come out of the table's own order of adding.
    if (units.imperial()) {
        BarlistTotals unused;
        WholePounds pounds;
        const TotalsOptions options;
        Totaller totaller(unused, units, shop, options, &pounds);
        for (const BarlineRecord& line : lines) totaller.count(line);
        if (pounds.whole) return pounds.sum;
    }
    return totalBarList(lines, units, shop).grandTotal().weight;
}

std::optional<double> wholePoundsOfLine(const BarlineRecord& line, Units units, const Shop& shop) {
    if (!units.imperial() || units.estimating()) return std::nullopt;
    BarlistTotals unused;
    WholePounds pounds;
    const TotalsOptions options;
    Totaller(unused, units, shop, options, &pounds).count(line);
    return pounds.whole ? std::optional(pounds.sum) : std::nullopt;
}

BarlistTotals totalRebarLines(std::span<const BarlineRecord> lines, const BundlingTable* bundledIn, Units units,
                              const Shop& shop, const TotalsOptions& options) {
    TotalsOptions withoutLabour = options;
    withoutLabour.countLabour = false;
    BarlistTotals totals;
    Totaller totaller(totals, units, shop, withoutLabour);
    for (const BarlineRecord& line : lines) {
        if (!materialIsRebar(line.szGr, units, shop)) continue;
        if (!bundledIn || bundleQuantity(line, *bundledIn, units, shop) != 0) totaller.count(line);
    }
    return totals;
}

void addLineToTotals(BarlistTotals& totals, const BarlineRecord& line, bool generated, Units units, const Shop& shop,
                     const TotalsOptions& options) {
    Totaller(totals, units, shop, options).add(line, generated);
}

} // namespace torvik
