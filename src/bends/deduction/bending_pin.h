#pragma once

#include "bends/catalogue/bend_code.h"

#include <cstdint>

namespace torvik {

struct Shop;

/// 2 for the small pins of stirrups, ties and small bars, else 1. `code` is in capitals.
int pinClassOf(const BendCode& code, std::int64_t bendCount, int size, const Shop& shop);

/// A bar on its pin. All lengths are inches, or millimetres with the cutting option.
class BendingPin {
public:
    /// `size` is the imperial bar number, or with the cutting option the row of its size list.
    BendingPin(int size, int pinClass, const Shop& shop);

    double diameter() const { return diameter_; }

    /// What a bend of up to 90 degrees takes out of the out-to-out lengths. Square bends come from the shop's table.
    double deduction(int degrees) const;

private:
    double diameter_;
    double barDiameter_;
    double squareBend_;
};

} // namespace torvik
