/*
 * Builds the row of columns for one grid mode from two constant tables and answers questions about
 * their places. The constructor picks the entries that suit the mode, adds the dimension and recut
 * columns, lets the shop's settings move, rename or drop some, and fills in typing behaviour and
 * prompts last. Later lookups lean on indexOf, which searches that finished row. A comment is the
 * exception: it has a position in the row, but its BarColumn is kept outside the list.
 */
#include "barlist/grid/grid_layout.h"

#include "barlist/grid/field_prompts.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

enum class Shown : std::uint8_t { Always, ForBars, ForAccessories };

struct ColumnSpec {
    Field field;
    std::string_view header;
    int width;
    int limit;
    Shown shown;
    bool rightAligned = false;
};

// clang-format off
constexpr ColumnSpec standardColumns[] = {
    {Field::Fab,            "F",       3,  2,  Shown::Always},
    {Field::Labour,         "L",       3,  2,  Shown::Always},
    {Field::Coating,        "Ep",      3,  2,  Shown::Always},
    {Field::CallNo,         "Ca#",     5,  0,  Shown::Always},
    {Field::Callout,        "C",       4,  0,  Shown::Always},
    {Field::Times,          "X",       4,  3,  Shown::Always},
    {Field::Req,            "Rq",      4,  3,  Shown::Always},
    {Field::LineNumber,     "Lin",     6,  0,  Shown::Always},
    {Field::Code,           "Code",    6,  4,  Shown::ForBars},
    {Field::Qty,            "Qty",     6,  15, Shown::Always, true},
    {Field::Size,           "Sz/Gr",   8,  6,  Shown::Always},
    {Field::TagLen,         "TagLen",  8,  6,  Shown::ForBars},
    {Field::CutLen,         "CutLen",  8,  6,  Shown::ForBars},
    {Field::Mark,           "Mark",    10, 8,  Shown::ForBars},
    {Field::Type,           "Typ",     5,  3,  Shown::ForBars},
    {Field::Note,           "Note",    35, 30, Shown::ForBars},
    {Field::AccUnits,       "Units",   7,  5,  Shown::ForAccessories},
    {Field::AccLbs,         "Acc Lbs", 9,  5,  Shown::ForAccessories, true},
    {Field::AccDescription, "Accessories Description", 33, 30, Shown::ForAccessories},
};

/// At the right end, where recutting mode puts them.
constexpr ColumnSpec recutColumns[] = {
    {Field::RecutCode,      "R/I",     5,  1,  Shown::Always},
    {Field::ShipQty,        "ShipQTY", 10, 5,  Shown::Always, true},
    {Field::ShipLen,        "ShipLen", 10, 6,  Shown::Always, true},
};
// clang-format on

std::vector<BarColumn>::iterator find(std::vector<BarColumn>& columns, Field field) {
    return std::ranges::find(columns, field, &BarColumn::field);
}

/// Moves a column to the right, to just before `successor`.
void moveBefore(std::vector<BarColumn>& columns, Field field, Field successor) {
    // Both fields must have a column, with the successor to the right, because the rotated range
    // runs from the moved column up to the successor.
    const auto moved = find(columns, field);
    std::rotate(moved, moved + 1, find(columns, successor));
}

void applyPreferences(std::vector<BarColumn>& columns, GridMode mode, const Shop& shop) {
    // Counts on Fab still being the first column, so this comes before anything is moved.
    if (shop.cad.fColumnIsRel) columns.front() = {Field::Fab, "Rel", 5, 4};
    if (shop.settings.xRqBesideCode) {
        // Req goes first so that it ends up left of Times: Lin, Code, Qty becomes Lin, Code, Rq,
        // Qty and then Lin, Code, Rq, X, Qty.
        moveBefore(columns, Field::Req, Field::Qty);
        moveBefore(columns, Field::Times, Field::Qty);
    }
    // Accessories have no TagLen column to stand in front of, so their coating column is dropped
    // below instead.
    if (shop.settings.epColumnRight && !mode.accessories) moveBefore(columns, Field::Coating, Field::TagLen);
    std::erase_if(columns, [&](const BarColumn& column) {
        return (column.field == Field::Coating && shop.settings.epColumnRight && mode.accessories) ||
               (column.field == Field::CutLen && shop.cad.hideCutLength);
    });
    if (mode.accessories) find(columns, Field::Size)->limit = 0;
}

// The comparison with AccUnits goes by the order of the Field enumerators, so moving one of them
// can change which cells append.
bool typingAppends(Field field, GridMode mode, const Shop& shop) {
    if (field == Field::Mark) return shop.settings.markColumnNoEdit;
    return field == Field::Note || (field >= Field::AccUnits && !mode.recutting);
}

} // namespace

// Entry starts at Code only for plain bars without xRqBesideCode. Code has a column there and Qty
// has one in every mode, so entryField_ can be found in the row.
GridLayout::GridLayout(GridMode mode, Units units, const Shop& shop)
    : mode_(mode),
      entryField_(mode.accessories || mode.recutting || shop.settings.xRqBesideCode ? Field::Qty : Field::Code) {
    const Shown hidden = mode.accessories ? Shown::ForBars : Shown::ForAccessories;
    for (const ColumnSpec& spec : standardColumns)
        if (spec.shown != hidden)
            columns_.push_back({spec.field, std::string(spec.header), spec.width, spec.limit, spec.rightAligned});
    if (!mode.accessories)
        for (const Dim dim : allDims)
            columns_.push_back({fieldOf(dim), "  " + std::string(1, letterOf(dim)) + "  ", 8, 6});
    if (mode.recutting)
        for (const ColumnSpec& spec : recutColumns)
            columns_.push_back({spec.field, std::string(spec.header), spec.width, spec.limit, spec.rightAligned});

    applyPreferences(columns_, mode, shop);
    // Has to follow the preferences, because replacing the first column would discard what was set
    // on it.
    for (BarColumn& column : columns_) {
        column.appends = typingAppends(column.field, mode, shop);
        column.prompt = fieldPrompt(column.field, units, shop);
    }
    comment_.prompt = fieldPrompt(Field::Code, units, shop);
}

// The index of Note equals the number of columns to its left. Accessories have no Note, so all
// their columns stay in place.
int GridLayout::frozenCount() const {
    return indexOf(Field::Note).value_or(countOf(columns_));
}

std::optional<int> GridLayout::indexOf(Field field) const {
    // With the default bar columns Code is at 8, so a comment is at 9, where Qty is. Accessories
    // have no Code, so there it follows Lin at 7 and gets 8. LineNumber is looked up in both cases
    // and must keep its column.
    if (field == Field::Comment) return indexOf(Field::Code).value_or(*indexOf(Field::LineNumber)) + 1;
    const auto found = std::ranges::find(columns_, field, &BarColumn::field);
    if (found == columns_.end()) return std::nullopt;
    return narrowToInt32(found - columns_.begin());
}

// Scans from the left for the first column whose enumerator is greater than that of the missing
// field. The result has a place in the row, which is why after, before and column dereference
// indexOf without a test.
Field GridLayout::shown(Field field) const {
    if (indexOf(field)) return field;
    const auto next = std::ranges::find_if(columns_, [field](const BarColumn& column) { return column.field > field; });
    return next == columns_.end() ? entryField_ : next->field;
}

std::optional<Field> GridLayout::after(Field field) const {
    const int next = *indexOf(shown(field)) + 1;
    if (next == countOf(columns_)) return std::nullopt;
    return columns_[next].field;
}

std::optional<Field> GridLayout::before(Field field) const {
    const int index = *indexOf(shown(field));
    if (index == 0) return std::nullopt;
    return columns_[index - 1].field;
}

const BarColumn& GridLayout::column(Field field) const {
    return field == Field::Comment ? comment_ : columns_[*indexOf(shown(field))];
}

} // namespace torvik
