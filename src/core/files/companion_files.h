#pragma once

#include "core/records/companion_records.h"

namespace torvik {

class Disk;

/// Reads the .DEE and the .DEC beside a detailing file or a library drawing, without the deleted links.
/// A missing file gives an empty table.
DrawingCompanions loadCompanions(std::string_view besidePath, const Disk& disk);

/// Replaces both files. An empty table is written as one cleared record.
void saveCompanions(std::string_view besidePath, const DrawingCompanions& companions, Disk& disk);

/// The bytes of each file, as saveCompanions() writes them.
std::string entityLinkFileBytes(const DrawingCompanions& companions);
std::string callRecordFileBytes(const DrawingCompanions& companions);

} // namespace torvik
