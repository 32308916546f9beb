#pragma once

#include "print/barlist/planned_barlist.h"

#include <array>
#include <string>
#include <vector>

namespace torvik {

class Canvas;

/// One row of the tag table: its texts by column, from 1. Column 9 holds the kind of bar: 1 straight, 2 heavy bent,
/// 3 light bent, 4 other.
struct TagRow {
    std::array<std::string, 22> columns{};

    std::string& operator[](std::size_t column) { return columns.at(column); }
    const std::string& operator[](std::size_t column) const { return columns.at(column); }
};

/// The rows of each kind of bar in turn under a heading of their kind, then the weights by size.
std::vector<TagRow> groupShopOrderRows(std::span<const TagRow> tags, const PlannedBarlist& list);

/// The shop order of a list from a clean page on: the grouped rows in two blocks under an order form, always in the
/// job's own units.
void layOutShopOrder(Canvas& canvas, const PlannedBarlist& list, std::span<const TagRow> tags);

} // namespace torvik
