#pragma once

#include "core/records/material_record.h"

#include <span>
#include <string>
#include <vector>

// The reference tables as the lines of a text printout. A line with a form feed starts a new page.
namespace torvik {

struct MacroTable;

/// The lines that have a category.
std::vector<std::string> materialsListing(std::span<const MaterialRecord> materials);

/// The macros up to the last one in use, 50 to the page.
std::vector<std::string> macrosListing(const MacroTable& macros, std::string_view fileName);

} // namespace torvik
