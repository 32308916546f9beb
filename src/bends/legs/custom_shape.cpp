/*
 * Reads the shape of a custom bend type out of the texts in its record. The constructor joins
 * continued texts and builds the string of leg letters; radians evaluates the formula of one bend
 * for a given bar, and legs puts letters, lengths, angles and turns together. customExtraInches
 * works apart from the class, on the last text alone, which holds an addition to the deduction and
 * not a bend.
 */
#include "bends/legs/custom_shape.h"

#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/numbers/formula.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr std::size_t bendTextCount = 9;
constexpr std::size_t formulaStart = 3;
constexpr std::size_t npos = std::string::npos;

/// The program that writes these files counts on this much slack before an angle is rounded down.
constexpr double degreeSlack = 0.1;

/// Of "[<6,0-02][0-03]" the part that holds for the bar size; any other text as it is.
std::string partForSize(const std::string& text, int barSize) {
    // With "[<6,0-02][0-03]", size 5 gives "0-02" and size 6 gives "[0-03"; bracketedInches strips
    // the bracket that is left.
    const std::size_t close = text.find(']');
    const std::size_t secondOpen = text.find('[', close);
    const std::size_t secondClose = text.find(']', close + 1);
    // A missing second "[" is npos, the largest value, so this one comparison catches it too.
    if (secondClose == npos || secondOpen > secondClose) return text;

    const std::string first = text.substr(0, close);
    const std::size_t less = first.find('<');
    const std::size_t comma = first.find(',', less);
    if (comma != npos) {
        const int threshold = roundHalfEven(leadingNumber(first.substr(less + 1, comma - less - 1)));
        if (threshold >= 1 && barSize < threshold) return first.substr(comma + 1);
    }
    return text.substr(secondOpen, secondClose - secondOpen);
}

double bracketedInches(std::string_view bracketed, const Shop& shop) {
    const std::string length = replaceAll(replaceAll(bracketed, "[", ""), "]", "");
    // Any dash makes the length imperial, counted in quarter-inches; without one it is in
    // millimetres.
    if (contains(length, '-')) return lengthOfText(length, imperialUnits, shop) / double{quartersPerInch};
    return lengthOfText(length, softMetricUnits, shop) * inchesPerMm;
}

} // namespace

CustomShape::CustomShape(const CustomBendTypeRecord& record) {
    for (std::size_t slot = 0; slot < bendTextCount; ++slot) {
        std::string text = record.geometryLines[slot].trimmed();
        codes_.push_back(record.bendCodes[slot]);
        // The last slot has nothing to run on into, and the size test asks for some text before
        // the "++". The first slot's code is stored for both slots, so codes_ ends up with nine
        // entries either way.
        if (slot + 1 < bendTextCount && text.size() > 2 && text.ends_with("++")) {
            codes_.push_back(record.bendCodes[slot]);
            text.resize(text.size() - 2);
            text += record.geometryLines[++slot].trimmed();
        }
        if (!text.empty()) {
            // Neighbouring texts share a leg: "AB=" followed by "BC=" drops the first B and gives
            // "ABC", not "ABBC".
            if (!letters_.empty()) letters_.pop_back();
            letters_ += text.substr(0, 2);
        }
        texts_.push_back(text);
    }
}

bool CustomShape::hasBend(std::size_t index) const {
    return index < texts_.size() && !texts_[index].empty();
}

std::size_t CustomShape::textCount() const {
    return std::ranges::count_if(texts_, [](const std::string& text) { return !text.empty(); });
}

std::optional<double> CustomShape::radians(std::size_t index, const MeasuredBar& bar) const {
    if (!hasBend(index)) return std::nullopt;
    // Padding makes the two letters and the substr at formulaStart valid even for a text of one
    // character.
    const std::string text = padRight(texts_[index], formulaStart);
    if (bar.lengthOf(text[0]) == 0 || bar.lengthOf(text[1]) == 0) return std::nullopt;
    return evaluateFormula(text.substr(formulaStart), bar.dimensions());
}

int CustomShape::bendCode(std::size_t index) const {
    return index < codes_.size() ? codes_[index] : 0;
}

LegSequence CustomShape::legs(const MeasuredBar& bar) const {
    LegSequence legs;
    for (std::size_t index = 0; index < letters_.size(); ++index) {
        // A bend without an angle becomes a straight joint, as does the last leg, which has a
        // letter but no text. The slack lifts 44.95 to 45.05, which floors to 45, while 44.85
        // still gives 44.
        const double degrees = radians(index, bar).value_or(0) * 180 / tradePi;
        legs.push_back({.letter = letters_[index],
                        .length = bar.lengthOf(letters_[index]),
                        .angle = std::max(floorToInt(degrees + degreeSlack), 0),
                        .turn = bendCode(index) == 1 ? Turn::Clockwise : Turn::Counterclockwise});
    }
    return legs;
}

double customExtraInches(const CustomBendTypeRecord& record, const Dimensions& quarters, int barSize,
                         const Shop& shop) {
    const std::string stored = record.geometryLines.back().trimmed();
    if (stored.empty()) return 0;

    const std::string compact = replaceAll(stored, " ", "");
    // The minus has to go before the length is read: the dash in "[50-]" would otherwise turn
    // millimetres into an imperial length.
    const bool negative = contains(compact, "-]");
    const std::string text = replaceAll(compact, "-]", "]");
    const bool bracketed = text.size() >= 3 && text.find('[') < text.find(']') && contains(text, ']');
    const double inches = bracketed ? bracketedInches(partForSize(text, barSize), shop)
                                    : evaluateFormula(stored, quarters) / quartersPerInch;
    return negative ? -inches : inches;
}

} // namespace torvik
