#pragma once

#include "core/records/material_record.h"
#include "jobs/grid_column.h"

namespace torvik {

/// The columns of the materials grid that have rules of their own.
namespace material_field {
inline constexpr int category = 1;
inline constexpr int shortName = 3;
inline constexpr int longName = 4;
inline constexpr int keyCode = 12;
inline constexpr int tagSize = 13;
inline constexpr int quantityPerTag = 18;
} // namespace material_field

std::vector<GridColumn> materialColumns();

/// What the grid shows for a field, in capitals.
std::string materialCellText(const MaterialRecord& material, int field);
/// Stores typed text in capitals. What is no number goes into a number field as 0.
void setMaterialCell(MaterialRecord& material, int field, std::string_view typed);

/// Whether the line shows nothing that an empty one does not.
bool materialLineIsEmpty(const MaterialRecord& material);

/// Blanks for NULs. The suite leaves both, in any order, in the fields of unused lines.
std::string withoutNulls(std::string_view field);

/// A price without trailing zeros: "12.5".
std::string materialPriceText(Currency price);

} // namespace torvik
