#pragma once

#include <span>
#include <string>
#include <vector>

#include "cad/dxf/dxf_file.h"

// What every kind of entity has, at the level of its groups.
namespace torvik {

void writeLayer(std::span<DxfRecord> entity, std::string_view layer, const DxfDialect& dialect);
void writeColour(DxfRecord& head, int colour);

/// The texts in Torvik's extended data. Whatever else stands there is left alone.
std::vector<std::string> readExtendedTexts(const DxfRecord& head, const DxfDialect& dialect);
void writeExtendedTexts(DxfRecord& head, const std::vector<std::string>& texts, const DxfDialect& dialect);

/// The records without their ties to groups, hatches and dictionaries, which belong to the original alone.
std::vector<DxfRecord> detached(EntityRecords entity);

} // namespace torvik
