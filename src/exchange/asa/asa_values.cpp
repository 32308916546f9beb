/*
 * Turns a bar's length, size grade and coating into the short texts of an ASA record. The three
 * conversions are independent and share no state; a length text gets its final width from rightIn.
 * A size or coating without a counterpart comes back empty, while a length too wide for its
 * columns raises an Error.
 */
#include "exchange/asa/asa_values.h"

#include "core/error.h"
#include "core/materials/coatings.h"
#include "core/materials/material_lookup.h"
#include "core/records/material_record.h"
#include "core/text/text.h"
#include "exchange/asa/fixed_record.h"

#include <fmt/core.h>

namespace torvik {

std::string rightIn(std::string_view text, std::size_t width) {
    const auto columns = static_cast<std::int64_t>(width);
    return safeRight(padLeft(text, columns), columns);
}

std::string asaLengthText(Length length, bool dropQuarter, bool sixWide, LengthUnit unit) {
    const std::size_t width = sixWide ? 6 : 5;
    if (length < 1) return sixWide ? std::string(width, ' ') : std::string();
    std::string digits;
    if (unit == LengthUnit::Imperial) {
        // Imperial lengths count quarter inches: 254 gives 5 feet, 3 inches and 2 quarters, hence
        // " 5032", while 252 ends in a blank in the quarter's place.
        const Length feet = length / quartersPerFoot;
        const Length inches = length / quartersPerInch % 12;
        const Length quarters = length % quartersPerInch;
        digits = fmt::format("{:>2}{:02}", feet, inches);
        if (!dropQuarter) digits += quarters == 0 ? ' ' : static_cast<char>('0' + quarters);
    } else {
        digits = std::to_string(length);
    }
    // Leading blanks do not count, but a blank quarter does, so 100 feet needs six columns unless
    // the quarter is dropped. Without this check rightIn would cut off the leading digits.
    if (digits.size() - digits.find_first_not_of(' ') > width) {
        const std::string shown = unit == LengthUnit::Imperial
                                      ? fmt::format("{} ft {} in", length / quartersPerFoot,
                                                    (length % quartersPerFoot) / static_cast<double>(quartersPerInch))
                                      : fmt::format("{} mm", length);
        throw Error(shown, fmt::format("the length does not fit the {} columns of the ASA file", width));
    }
    return rightIn(digits, width);
}

std::string asaSizeFromSzGr(std::string_view sizeGrade, Units units, const Shop& shop) {
    const MaterialRecord* material = findMaterial(sizeGrade, units, shop);
    if (material == nullptr) return {};
    const std::string_view name = material->mat12.raw();
    const std::size_t open = name.find('[');
    const std::size_t close = name.find(']');
    // Rejects "[]" and a closing bracket before the opening one, which would make the substring's
    // length wrap around.
    if (open == std::string_view::npos || close == std::string_view::npos || open + 1 >= close) return {};
    return std::string(name.substr(open + 1, close - open - 1));
}

std::string asaCoatingCode(std::string_view code) {
    const std::string key = trimUpper(code);
    if (isEpoxyCode(key)) return "E";
    if (key == "G" || key == "GA") return "G";
    const Coating coating = coatingIndexOfCode(key);
    if (static_cast<int>(coating) > static_cast<int>(Coating::Weldable)) return {};
    return safeLeft(trimNulls(coatingCodeByIndex(coating)), 1);
}

} // namespace torvik
