#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/records/barline_record.h"

namespace torvik {

constexpr Length feet(int whole, int inches = 0) {
    return whole * quartersPerFoot + inches * quartersPerInch;
}

/// Answers by their input number, 1 to 49.
using Answers = std::vector<std::pair<int, std::int32_t>>;

inline BarlineRecord functionLine(std::string_view code, std::string_view size, const Answers& answers = {}) {
    BarlineRecord line;
    line.code = code;
    line.szGr = size;
    for (const auto& [input, value] : answers) line.dfInputs.at(input) = value;
    return line;
}

/// "13-8", and "13-8.2" with two quarters more.
inline std::string feetText(Length length) {
    const std::string whole = std::to_string(length / 48) + "-" + std::to_string(length % 48 / 4);
    return length % 4 == 0 ? whole : whole + "." + std::to_string(length % 4);
}

using Texts = std::vector<std::string>;

/// Imperial bars in brief, comment lines left out: "22 x 20-0", or with their legs "11 x type 2 A1-0 B13-8".
inline Texts barsOf(std::span<const BarlineRecord> lines) {
    Texts bars;
    for (const BarlineRecord& line : lines) {
        if (line.qty == 0) continue;
        std::string bar = std::to_string(line.qty) + " x " +
                          (line.typ.blank() ? feetText(line.tagLen) : "type " + line.typ.trimmed());
        for (const Dim leg : {Dim::A, Dim::B, Dim::C, Dim::D, Dim::E, Dim::F, Dim::G}) {
            if (line.dim[leg] != 0) bar += std::string(" ") + letterOf(leg) + feetText(line.dim[leg]);
        }
        bars.push_back(bar);
    }
    return bars;
}

/// The note of each line, or the text of a comment line.
inline Texts notesOf(std::span<const BarlineRecord> lines) {
    Texts notes;
    for (const BarlineRecord& line : lines) notes.push_back(line.comment.trimmed() + line.commentExpanded.trimmed());
    return notes;
}

inline Texts marksOf(std::span<const BarlineRecord> lines) {
    Texts marks;
    for (const BarlineRecord& line : lines) marks.push_back(line.mark.trimmed());
    return marks;
}

} // namespace torvik
