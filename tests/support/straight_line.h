#pragma once

#include "core/records/barline_record.h"

namespace torvik {

/// So many straight bars, or pieces of anything else.
inline BarlineRecord straightLine(int quantity, std::string_view size, Length length, std::string_view mark = "") {
    BarlineRecord line;
    line.qty = quantity;
    line.szGr = size;
    line.tagLen = length;
    line.cutLen = length;
    line.mark = mark;
    return line;
}

} // namespace torvik
