#pragma once

#include "core/text/fixed_text.h"

namespace torvik {

/// An amount of money in ten-thousandths.
using Currency = std::int64_t;

/// One line of the materials table: something that a bar line can name as its size and grade.
struct MaterialRecord {
    FixedText<1> category; ///< "R" rebar, "M" mesh, "A" accessory, "L" labour code.
    FixedText<1> ish;      ///< Size mode: "I", "S" or "H".
    FixedText<6> mat6;     ///< The short name, which bar lines are matched against.
    FixedText<12> mat12;   ///< The long name.
    FixedText<2> wtFactor; ///< "Q" per piece, "L" or "F" per foot, "B" per bag.
    double lbsPerUnit = 0;
    FixedText<2> priceUnits;
    Currency price1 = 0;
    Currency price2 = 0;
    Currency price3 = 0;
    FixedText<2> fabCode;
    FixedText<6> keyCode;
    FixedText<10> tagSizeToPrint;
    FixedText<10> tagGradeToPrint;
    FixedText<26> millCertToPrint;
    std::int32_t sqFtPer = 0;
    std::int32_t matHashCode = 0; ///< Of the short name; the suite looks materials up by it.
    std::int32_t qtyPerBag = 0;
    std::int32_t tagQtyPerBundle = 0;
    FixedText<12> qbiItemName;
    FixedText<12> reserved;

    bool operator==(const MaterialRecord&) const = default;
};

} // namespace torvik
