#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/dimensions.h"
#include "print/pictures/pcs_picture.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

struct CustomBendTypeRecord;
struct Settings;

/// The order in which sketch tables number the dimensions, from 0.
inline constexpr std::string_view pictureDimOrder = "RABCDEFGHKOJ";

/// Where a dimension's value is printed on a sketch: in rows of 1/9 inch and columns of 1/10 inch.
struct LabelPlace {
    Dim dim = Dim::A;
    int row = 0;
    int column = 0;
    bool endsAtColumn = false;
    double rowShift = 0; ///< thirds of a row, downward
    bool operator==(const LabelPlace&) const = default;
};

/// A part of a sketch that is wiped when the line leaves the dimension blank.
struct LegBlanking {
    Dim dim = Dim::A;
    PcsArea area;
};

struct BendLabelRow {
    std::vector<LabelPlace> labels;
    std::vector<LegBlanking> blankings;
};

/// The places of values on the shop's dot sketches. docs/file-formats.md describes the file.
class BendLabelTable {
public:
    /// Lines that are no rows are passed over.
    explicit BendLabelTable(std::string_view file = {});

    /// The type's first row whose condition holds; null when there is none.
    const BendLabelRow* find(const BendCode& code, bool hasR, const Settings& settings) const;
    /// Whether the type has a row at all, whatever its condition.
    bool names(const BendCode& code) const { return rows_.contains(code.text()); }

private:
    struct ConditionalRow {
        std::string condition;
        BendLabelRow row;
    };
    std::map<std::string, std::vector<ConditionalRow>> rows_;
};

/// The places that a custom type brings with it; none at all when one of them is faulty.
std::vector<LabelPlace> customLabelRow(const CustomBendTypeRecord& record);

} // namespace torvik
