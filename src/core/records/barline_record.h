#pragma once

#include "core/records/dimensions.h"
#include "core/records/flag16.h"
#include "core/text/fixed_text.h"

namespace torvik {

/// The number of a line as the user sees it, from 1.
using LineNo = int;

/// The most lines that a bar list can hold: the suite counts them in 16 bits.
inline constexpr LineNo maxBarLines = 32767;

/// One line of a bar list: bars, an accessory, a comment or a function line. `BarlineRecord{}` is a cleared line.
struct BarlineRecord {
    FixedText<2> fab;  ///< The F column.
    FixedText<2> lab;  ///< Labour code.
    FixedText<2> ep;   ///< Coating code.
    FixedText<3> adde; ///< "ADD", "DED" or blank.
    FixedText<15> structure;
    std::int32_t req = 0; ///< The Rq multiplier.
    std::int32_t line = 0;
    FixedText<4> code;      ///< Line code or function code.
    FixedText<1> plusMinus; ///< "-" counts the pieces negative.
    std::int32_t times = 0;
    std::int32_t qty = 0;
    FixedText<12> szGr; ///< Size and grade: the short name of a material.
    Length tagLen = 0;
    Length cutLen = 0;
    FixedText<8> mark;
    FixedText<3> typ;      ///< Bend type.
    FixedText<30> comment; ///< The note.
    Dimensions dim;
    FixedText<1> markExists;
    std::int32_t varyGroup = 0;
    std::int32_t k9 = 0; ///< Recut piece count.
    FixedText<1> rcCode; ///< Recut code, "R" or "I".
    Length rcShopLen = 0;
    std::int32_t lineWeightLbs = 0;
    std::array<std::int32_t, 50> dfInputs{}; ///< A function line's inputs by their number, from 1.
    Flag16 noteOnNextLine;
    Flag16 tagLenEntered; ///< Typed, not computed.
    Flag16 cutLenEntered;
    std::int16_t callNo = 0; ///< The line's callout in the drawing.
    std::int16_t functionGroup = 0;
    Flag16 calloutOnDrawing;
    std::int32_t fColumnRelease = 0; ///< The release in the F column, two decimal digits a character.
    std::int16_t holdDims = 0;       ///< Up to two held slots as first x 100 + second; the sign is the kind of hold.
    std::int32_t accLbs = 0;
    FixedText<5> accUnits;
    FixedText<30> accDesc;
    FixedText<8> cadEntityHandle;
    FixedText<1> cadAutoLabelFcnCo;
    float estMult = 0;
    FixedText<4> detLabel;
    FixedText<50> commentExpanded; ///< Function lines keep further inputs here.

    bool operator==(const BarlineRecord&) const = default;
};

/// As much of a note as a printed bar list shows.
inline constexpr std::size_t printedNoteWidth = 23;

} // namespace torvik
