#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"

#include <array>
#include <string>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// A text for each bend dimension.
class DimTexts {
public:
    std::string& operator[](Dim dim) { return texts_[slotOf(dim) - 1]; }
    const std::string& operator[](Dim dim) const { return texts_[slotOf(dim) - 1]; }

private:
    std::array<std::string, allDims.size()> texts_;
};

/// What a line's bend picture shows.
struct BendPictureFields {
    /// "STR" for whatever is not a bent bar.
    BendCode type;
    /// Short forms such as 25-6 or FB9", empty where the line has no value.
    DimTexts values;
};

BendPictureFields bendPictureFields(const BarlineRecord& line, Units units, const Shop& shop);

/// A length as it stands on a picture, without a mark.
std::string bendDimDrawText(Length length, const BendCode& type, Units units, const Shop& shop);

/// A line's bend type and dimensions for the columns of a printout.
struct BendColumnFields {
    std::string type;
    DimTexts values;
};

enum class BendColumns {
    Compact,
    Spread, ///< feet, inches and quarters stand apart, and the type is centred in eight characters
};

BendColumnFields bendFieldsForLine(const BarlineRecord& line, BendColumns columns, Units units, const Shop& shop);

} // namespace torvik
