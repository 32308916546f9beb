#pragma once

#include "barlist/grid/grid_layout.h"
#include "barlist/grid/pager.h"
#include "barlist/list/bar_list.h"

// Where each key takes the cursor. These rules only look; EntryController acts on them.
namespace torvik {

enum class GridKey : std::uint8_t {
    // clang-format off
    Enter, Tab, Backtab, Left, Right, Up, Down, PageUp, PageDown, Home, End, Insert, Delete, Escape,
    Plus, ///< Where plusIsNextLineKey() says so.
    F9,
    // clang-format on
};

bool plusIsNextLineKey(Field field, const Shop& shop);

/// Some entries have to be finished before the line is left, and turn the keys that would leave it into Enter:
/// a note that may have to move below its line, and typing in a line whose callout is drawn.
bool actsAsEnter(GridKey key, const BarlineRecord& line, Field field, const std::optional<std::string>& typed);

/// Where Enter, Tab or Right leads.
struct Step {
    enum class Kind : std::uint8_t { Field, NextLine, DimensionPopup };
    Kind kind = Kind::Field;
    Field field = Field::Code;

    bool operator==(const Step&) const = default;
};

struct StepRequest {
    Field from;
    GridKey key;
    bool copiedFromMark = false;
    bool locked = false; ///< Nothing can be typed, so neither comments nor the pop-up open.
};

Step stepForward(const BarlineRecord& line, const StepRequest& request, const GridLayout& layout, Units units,
                 const Shop& shop);

/// The page and the line after Home, End, Page Up or Page Down.
struct PageMove {
    Pager page;
    LineNo line = 1;
};

/// `repeated` is for the second Home or End in a row, which acts on the whole list. Nothing when the cursor stays.
std::optional<PageMove> pageMove(GridKey key, bool repeated, Pager page, LineNo lastLine);

/// The size that a line takes when Qty is left for an empty Sz/Gr; empty when it takes none.
std::string sizeFromAbove(const BarList& list, LineNo line, GridMode mode, Units units, const Shop& shop);

} // namespace torvik
