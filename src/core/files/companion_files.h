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

/// Whether a text field holds what a writer of text leaves: NULs where it was never written, blanks where it was
/// padded, and nothing else below a blank.
bool isPrintableField(std::string_view field);

/// Whether a handle field names an entity as the drawing gives handles: one to eight hexadecimal digits, padded.
bool isHandleField(std::string_view field);

/// Coordinates of a call record lie within this distance of the origin. No drawing of a structure comes near it, in
/// inches or in millimetres; bytes that were never a record nearly always go far beyond it.
inline constexpr double farthestCallCoordinate = 1e8;

/// Whether a call record can be what a drawing command wrote: a known callout format and view, finite coordinates
/// within reach, a heading of printable text, and handles of the handle form (or blank).
bool isSoundCallRecord(const CallRecord& call);
/// Whether an entity link names an entity by a handle of the handle form, for a call number that a line can hold.
bool isSoundEntityLink(const EntityLinkRecord& link);

} // namespace torvik
