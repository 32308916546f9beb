#pragma once

#include "bends/legs/leg.h"
#include "bends/legs/measured_bar.h"
#include "core/records/custom_bend_type_record.h"

#include <optional>
#include <string>
#include <vector>

namespace torvik {

/// The shape of a custom bend type, read from its bend texts. A text such as "BC=ARCSIN(H/C)" names the two legs
/// that meet at a bend and gives its angle in radians; one that ends in "++" goes on in the next.
class CustomShape {
public:
    explicit CustomShape(const CustomBendTypeRecord& record);

    /// The leg letters in bending order.
    const std::string& letters() const { return letters_; }

    /// Whether bend `index`, from 0, has a text.
    bool hasBend(std::size_t index) const;

    /// How many texts are not blank, a continued one counted once.
    std::size_t textCount() const;

    /// The angle of a bend in radians; nothing unless both its legs have a length.
    std::optional<double> radians(std::size_t index, const MeasuredBar& bar) const;

    /// The stored code of a bend: 1 clockwise, 2 counterclockwise, 3 and 4 out of the plane. 0 when it has none.
    int bendCode(std::size_t index) const;

    /// The legs, untrimmed and in the bar's own unit.
    LegSequence legs(const MeasuredBar& bar) const;

private:
    std::vector<std::string> texts_;
    /// By the place of a text in the record, so a continued text holds two.
    std::vector<int> codes_;
    std::string letters_;
};

/// The inches that the tenth text of a custom type adds to the bend deduction. It is a formula over the dimensions
/// in quarter-inches, or a length in brackets: "[0-02]" or "[50]" in millimetres, negative as "[0-02-]".
/// "[<6,0-02][0-03]" takes the first length for sizes below 6.
double customExtraInches(const CustomBendTypeRecord& record, const Dimensions& quarters, int barSize, const Shop& shop);

} // namespace torvik
