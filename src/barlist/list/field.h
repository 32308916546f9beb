#pragma once

#include "core/records/barline_record.h"

namespace torvik {

/// What a cell of the bar-list grid holds, wherever the shop's preferences put its column.
enum class Field : std::uint8_t {
    // clang-format off
    Fab, Labour, Coating, CallNo, Callout, Times, Req, LineNumber, Code, Qty, Size, TagLen, CutLen, Mark, Type, Note,
    DimA, DimB, DimC, DimD, DimE, DimF, DimG, DimJ, DimO, DimH, DimK, DimR,
    AccUnits, AccLbs, AccDescription,
    RecutCode, ShipQty, ShipLen, ///< The recut entries, shown in recutting mode.
    Comment,                     ///< The text of a comment line, which lies across the cells after Code.
    // clang-format on
};

constexpr Field fieldOf(Dim dim) {
    return static_cast<Field>(static_cast<int>(Field::Note) + slotOf(dim));
}

constexpr std::optional<Dim> dimOf(Field field) {
    return dimInSlot(static_cast<int>(field) - static_cast<int>(Field::Note));
}

struct Cell {
    LineNo line = 1;
    Field field = Field::Code;

    bool operator==(const Cell&) const = default;
};

/// Lines `first` to `last`, both included.
struct LineRange {
    LineNo first = 0;
    LineNo last = 0;

    bool operator==(const LineRange&) const = default;
};

} // namespace torvik
