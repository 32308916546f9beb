#pragma once

#include "core/records/barline_record.h"

#include <ostream>
#include <vector>

namespace torvik {

/// One bar of a bend type, with no lengths yet.
inline BarlineRecord bentLine(std::string_view type, const Dimensions& dims, std::string_view size = "5") {
    BarlineRecord line;
    line.qty = 1;
    line.szGr = size;
    line.typ = type;
    line.dim = dims;
    return line;
}

/// Failures show "B=48 C=192" in place of bytes.
inline void PrintTo(const Dimensions& dims, std::ostream* out) {
    for (const Dim letter : allDims) {
        if (dims[letter] != 0) *out << letterOf(letter) << '=' << dims[letter] << ' ';
    }
}

/// Dimensions from a text such as "B48 C192"; the letters that it leaves out are those of `dims`.
inline Dimensions dimsOf(std::string_view text, Dimensions dims = {}) {
    for (const std::string& item : split(text, ' ')) {
        if (!item.empty()) dims[dimOfLetter(item[0]).value()] = std::stoi(item.substr(1));
    }
    return dims;
}

/// Ten #5 bars of type 17 marked 501, 6-00, and ten marked 502, 4-06: marks counted up as the next-mark feature makes
/// them, which a bend schedule offers to sort by their number.
inline std::vector<BarlineRecord> countedMarkBars() {
    BarlineRecord first = bentLine("17", dimsOf("B48 C192 D48"));
    first.qty = 10;
    first.tagLen = 4 * 72;
    first.mark = "501";
    BarlineRecord second = bentLine("17", dimsOf("B48 C120 D48"));
    second.qty = 10;
    second.tagLen = 4 * 54;
    second.mark = "502";
    return {first, second};
}

} // namespace torvik
