#pragma once

#include "screens/detailing/release_commands.h"

#include <array>
#include <optional>

namespace torvik {

/// What stood in the line-range dialog when Okay was pressed.
struct LineRangeEntries {
    std::array<std::string, 4> texts;
    bool firstChoice = true;
    bool checked = false;

    /// The line number that a box begins with; 0 for none.
    LineNo number(std::size_t box) const;
    /// Of the first two boxes.
    LineRange lines() const { return {number(0), number(1)}; }
};

/// Asks for the inputs of a list-wide command, in the lower right corner of `screen`. Nothing on Cancel.
std::optional<LineRangeEntries> askLineRangeEntries(LineRangeCommand command, std::string_view jobNumber,
                                                    Workstation& workstation, QWidget& screen);

} // namespace torvik
