#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad/drawing/entity.h"
#include "cad/dxf/dxf_file.h"

// The symbol tables of a DXF file. Names are Windows-1252, and their case does not matter.
namespace torvik {

/// The entry of a table such as "LAYER", or null. It is valid until an entry is added.
const DxfRecord* findTableEntry(const DxfFile& file, std::string_view table, std::string_view name);

/// Whether CAD programs accept the name for a layer, style or block in a file of this version.
bool isSymbolName(std::string_view name, const DxfDialect& dialect);

void addLayer(DxfFile& file, std::string_view name, int colour);
void ensureApplication(DxfFile& file, std::string_view name);

/// Adds a block's entry and returns its handle, the owner of the block's entities. R12 has no such table.
std::string addBlockRecord(DxfFile& file, std::string_view name);

std::vector<TextStyle> readTextStyles(const DxfFile& file);
/// Adds the style, or changes the one of that name.
void writeTextStyle(DxfFile& file, const TextStyle& style);

} // namespace torvik
