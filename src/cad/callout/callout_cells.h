#pragma once

#include "cad/callout/callout_rows.h"

#include <string>
#include <string_view>

namespace torvik {

struct CadSettings;

/// What a line shows in the cells of a callout, as its choices and layout have it.
class CalloutCells {
public:
    CalloutCells(const CalloutChoices& choices, const CalloutSource& source, const CalloutFileLayout& layout);

    std::string qtyCell(const BarlineRecord& line) const;
    std::string sizeCell(std::string_view size, std::string_view coating) const;
    std::string lengthCell(const BarlineRecord& line) const;
    std::string markCell(const BarlineRecord& line) const;
    /// The mark, or the length of a line without one.
    std::string markOrLength(const BarlineRecord& line) const;
    std::string noteCell(const BarlineRecord& line) const;
    std::string dimCell(const BarlineRecord& line, Dim dim, Length value) const;
    /// A bend schedule's size, in the size system that its layout asks for.
    std::string scheduleSize(const BarlineRecord& line) const;
    /// The text that an accessory line shows in its first cell.
    std::string accessoryText(const BarlineRecord& line, bool labelled) const;
    /// An accessory given by its size alone, with its quantity in words.
    BarlineRecord asAccessory(const BarlineRecord& line) const;
    /// The line as a detailing callout writes it.
    std::string lineText(BarlineRecord& line, LineNo source) const;

    const CalloutChoices& choices() const { return choices_; }
    const CalloutSource& source() const { return source_; }
    const CalloutFileLayout& layout() const { return layout_; }
    const Shop& shop() const { return shop_; }
    const CadSettings& cad() const { return cad_; }

private:
    const CalloutChoices& choices_;
    const CalloutSource& source_;
    const CalloutFileLayout& layout_;
    const Shop& shop_;
    const CadSettings& cad_;
};

} // namespace torvik
