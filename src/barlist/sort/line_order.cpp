/*
 * Turns lines into sort keys and puts them in the order that the user's options ask for.
 * mergingKey gives keys under which lines that can be merged stand together, while orderAsChosen
 * builds a key per line, has shellOrder rank them and rearranges the pointers without touching the
 * records. Smaller figures come first, so whatever should run from high to low goes through
 * descending. Both ways use dotKeyOf instead when the dot sort is on.
 */
#include "barlist/sort/line_order.h"

#include "barlist/sort/key_order.h"
#include "core/lines/f_column.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/digits.h"
#include "core/text/mark_text.h"

namespace torvik {
namespace {

constexpr std::size_t markWidth = decltype(BarlineRecord::mark)::width;

/// A figure that is ordered as the trimmed text is, when that is padded or cut to the width of a mark.
std::int64_t textFigure(std::string_view text) {
    text = trimmedView(text);
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < markWidth; ++i)
        packed = packed << 8U | static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
    // The first character lies in the highest byte and so weighs most. Flipping the top bit makes
    // the signed comparison follow the unsigned one. A mark width above eight would push the first
    // characters out of the 64 bits.
    return static_cast<std::int64_t>(packed ^ 1ULL << 63U);
}

constexpr std::int64_t descending(std::int64_t figure) {
    // The complement reverses the order, 5 becoming -6 and 3 becoming -4, and unlike a minus sign
    // it cannot overflow on the lowest value.
    return ~figure;
}

/// Rebar comes before mesh, accessories and labour when this descends. Free accessory lines and sizes that are no
/// material keep their order by `position`, from 1.
int sizeSortKey(const BarlineRecord& line, int position, const SortRun& run) {
    const int material = materialIndex(line.szGr, run.units, run.shop);
    // Known sizes that are no material get -1, -2 and so on, which descending leaves in list
    // order; unknown sizes share 0.
    if (material == 0) return isSizeGradeKnown(line.szGr, run.units, run.shop) ? -position : 0;
    const MaterialClass category = materialCategoryClass(material, run.shop);
    const bool meshOrAccessory = category == MaterialClass::Mesh || category == MaterialClass::Accessory;
    if (meshOrAccessory && run.options.sortMeshAccFirst) return material;
    if (sameText(line.szGr, "ACC")) return material - position;
    return material + (5 - static_cast<int>(category)) * 1000;
}

constexpr int leadingClass = -2;

int classSortKey(const BarlineRecord& line, const SortRun& run) {
    // Bent first sorts the class downwards and straight first upwards, so the value has to change
    // sides. With both bent and mesh first it is 2, the front of a descending order; with straight
    // and mesh first it is -2, the front of an ascending one.
    if (lineIsAccessory(line, run.units, run.shop) || lineIsMesh(line, run.units, run.shop))
        return run.options.sortAllBentFirst != run.options.sortMeshAccFirst ? leadingClass : 2;
    return lineIsBent(line) ? 1 : 0;
}

SortKey dotKeyOf(const BarlineRecord& line, const SortRun& run) {
    // By length only, the keys are all equal and do not exchange, so the lines stay as they are.
    return {{run.mode == SortMode::LengthOnly ? 0 : textFigure(dotMarkKey(line.mark))}};
}

// Holds the fields that sameCodes compares when lines are merged, and the length, so that like
// lines become neighbours. In detailing the F text is left out of both.
SortKey mergingKeyOf(const BarlineRecord& line, int position, const SortRun& run) {
    const std::int64_t length = descending(run.lengthSortKey(line));
    if (run.mode == SortMode::LengthOnly) return {{length}};
    const bool detailing = run.units.mode == ProgramMode::Detailing;
    return {{textFigure(line.mark), descending(sizeSortKey(line, position, run)), length,
             descending(textFigure(line.lab)), detailing ? 0 : descending(textFigure(lineRelOrFText(line, run.shop))),
             descending(textFigure(line.ep))}};
}

/// Empty for a line without a mark.
std::string chosenOrderMark(const BarlineRecord& line, bool allMarksNumeric) {
    if (!allMarksNumeric || line.mark.blank()) return line.mark.trimmed();
    // Padding makes numbers sort as numbers: as plain text 10 would come before 9.
    return zeroPadded(numberText(leadingNumber(line.mark.trimmed())), markWidth);
}

/// The two figures by which size and class arrange the lines.
std::array<std::int64_t, 2> arrangementOf(int size, int lineClass, const SortRun& run) {
    // The options are tried in this order: bent first overrules straight first, and both overrule
    // the customer style, which alone runs sizes upwards.
    const SortOptions& options = run.options;
    if (options.sortAllBentFirst) return {descending(lineClass), descending(size)};
    if (options.sortAllStrFirst) return {lineClass, descending(size)};
    if (run.shop.settings.customerStyle101)
        return {size, options.sortBySizeStrFirst ? descending(lineClass) : lineClass};
    return {descending(size), options.sortBySizeStrFirst ? lineClass : descending(lineClass)};
}

SortKey chosenKeyOf(const BarlineRecord& line, int position, bool allMarksNumeric, const SortRun& run) {
    const SortOptions& options = run.options;
    const bool style101 = run.shop.settings.customerStyle101;
    const bool lengthOnly = run.mode == SortMode::LengthOnly;
    const std::string mark = lengthOnly ? "" : chosenOrderMark(line, allMarksNumeric);
    const int size = lengthOnly ? 0 : sizeSortKey(line, position, run);
    const int lineClass = lengthOnly ? 0 : classSortKey(line, run);
    const Length length = run.lengthSortKey(line);
    // By length only, the mark is empty for every line, so this figure is the same throughout and
    // has no effect.
    const int unmarked = options.sortMarkedFirst && mark.empty() ? 1 : 0;

    const bool bySize =
        options.sortByLengthWithinSize || !(options.sortAllBentFirst || options.sortAllStrFirst || style101);
    // Such mesh and accessory lines share one key ahead of the others in their marked or unmarked
    // part, and keep their order.
    if (bySize && lineClass == leadingClass) return {{unmarked, INT64_MIN}};
    if (options.sortByLengthWithinSize) return {{unmarked, descending(size), descending(length)}, true};

    const auto [major, minor] = arrangementOf(size, lineClass, run);
    // The position is at least 1 where other lines have 0, so vary groups follow the rest of their
    // size and class, in list order.
    if (options.varyGroupSort && line.varyGroup != 0) return {{unmarked, major, minor, position}};
    // The 1 in the fifth place puts lines sorted by mark after those sorted by length, and keeps
    // the two kinds of figure from being compared.
    if (options.sortByMark && !mark.empty()) return {{unmarked, major, minor, 0, 1, textFigure(markZeroPad(mark))}};
    return {{unmarked, major, minor, 0, 0, style101 ? length : descending(length)}, true};
}

} // namespace

SortKey mergingKey(const BarlineRecord& line, int position, const SortRun& run) {
    return run.options.dotSort ? dotKeyOf(line, run) : mergingKeyOf(line, position, run);
}

LineOrder orderAsChosen(const LineOrder& lines, bool allMarksNumeric, const SortRun& run) {
    std::vector<SortKey> keys;
    keys.reserve(lines.size());
    for (const BarlineRecord* line : lines) {
        // Positions start at 1, as sizeSortKey expects and as the vary groups need to differ from
        // 0.
        const int position = static_cast<int>(keys.size()) + 1;
        keys.push_back(run.options.dotSort ? dotKeyOf(*line, run) : chosenKeyOf(*line, position, allMarksNumeric, run));
    }
    LineOrder ordered;
    ordered.reserve(lines.size());
    for (const std::uint32_t position : shellOrder(keys)) ordered.push_back(lines[position]);
    return ordered;
}

// Pads a purely numeric rest to six digits, so A12 becomes A000012 and sorts after A9, then
// A000009. A rest such as 12-3 is not padded. When the key is too long for a mark, the left end of
// the rest is cut and the prefix stays.
std::string dotMarkKey(std::string_view mark) {
    constexpr int numberWidth = 6;
    mark = trimmedView(mark);
    const std::string prefix(mark.substr(0, mark.find_first_of("0123456789")));
    std::string rest = fromFirstDigit(mark);
    if (isAllDigits(rest) && rest.size() < numberWidth) rest.insert(0, numberWidth - rest.size(), '0');
    return prefix + safeRight(replaceAll(rest, "Z-", ""), static_cast<int>(markWidth) - countOf(prefix));
}

} // namespace torvik
