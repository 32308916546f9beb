#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

#include <cstdint>
#include <string_view>

namespace torvik {

struct Shop;

struct Deduction {
    /// What to take off the tag length, in the job's unit. Negative when a fitting needs more bar.
    Length length = 0;
    std::int64_t bendCount = 0;
    /// 1 is standard bending, 2 the small pins of stirrups and ties; 0 when no pin was chosen.
    int pinClass = 0;
    /// Inches, or millimetres with the cutting option.
    double pinDiameter = 0;
};

/// What the bends take out of the tag length. Hooks past 90 degrees deduct nothing unless a rule names the type, and
/// the total is rounded down to a whole inch unless the shop says otherwise.
/// `sizeNumber` is in the job's size mode; `dims` and `tagLength` are in the job's unit.
Deduction bendDeductionCompute(const BendCode& code, int sizeNumber, const Dimensions& dims, Length tagLength,
                               Units units, const Shop& shop);

/// The row, from 1, of the cutting option's size list: the one that names the size, else the last larger one.
/// 0 when there is none or the option is off.
int barSizeRowIndex(std::string_view sizeText, const Shop& shop);

} // namespace torvik
