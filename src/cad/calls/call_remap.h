#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cad/drawing/entity.h"
#include "cad/geometry/plane.h"
#include "core/records/barline_record.h"
#include "core/records/companion_records.h"

// Calls, function groups and handles that come over from other calls, as when callouts are copied or a library
// drawing is brought in: each is renumbered so that it clashes with nothing that is there already.
namespace torvik {

/// From the handle that an entity had to the handle of its copy.
class HandleMap {
public:
    void add(std::string_view from, std::string_view to);
    bool empty() const { return map_.empty(); }

    /// The copy's handle, or blank when the entity was not carried over: an old handle would name an unrelated
    /// entity, which a later erase would delete.
    Handle operator()(std::string_view from) const;

private:
    std::unordered_map<Handle, Handle> map_;
};

class Drawing;

/// Writes the call number into the call-number texts of an entity copied from another call, keeping what follows each
/// number. With 0 the texts go: a copy that belongs to no call must not claim its original's.
void retagCopiedEntity(Drawing& drawing, const Handle& entity, int callNo);
/// Takes the call's number out of the entity's call-number texts, as when the entity leaves the call; other calls'
/// stay.
void dropEntityCall(Drawing& drawing, const Handle& entity, int callNo);
/// Moves each call number above 0 in the entity's call-number texts up by the offset, as an import moves its calls.
void shiftEntityCalls(Drawing& drawing, const Handle& entity, int offset);

/// Gives each run of lines that share a function group a new group above `highestGroup`, in order; group 0 stays.
void renumberCopiedGroups(std::span<BarlineRecord> lines, int highestGroup);

/// Moves the points that a call has recorded: its callout's, its outline's and the insertion point of its bar drawn to
/// scale.
void displaceCallPoints(CallRecord& call, Point by);

/// What was drawn of a call, as it stood before the mirror.
struct MirroredExtents {
    Box outline{}; ///< Of its outline, whose recorded point is its lower-left corner unless it is a circle.
    bool outlineIsCircle = false;
    Box bar{}; ///< Of its bar drawn to scale; empty when there is none.
};

/// Mirrors the points that a call has recorded about a vertical axis when its two ends share X, otherwise about a
/// level one through the first.
void mirrorCallPoints(CallRecord& call, Segment axis, const MirroredExtents& drawn);

/// How a library's calls and groups are fitted into the open list.
struct LibraryOffsets {
    int callNo = 0;
    int functionGroup = 0;
    Point at{};
};

/// Numbers the lines without a call after the library's highest, then shifts the calls and groups past those of the
/// open list, and gives each entity handle its new one.
void mergeLibraryLines(std::span<BarlineRecord> lines, const HandleMap& handles, const LibraryOffsets& offsets);
/// The links whose entity came in, with their calls shifted; a deleted link or one whose entity did not is dropped.
std::vector<EntityLinkRecord> mergeLibraryLinks(std::span<const EntityLinkRecord> links, const HandleMap& handles,
                                                const LibraryOffsets& offsets);
/// The records moved to where the library was put, with the handles of what came in.
std::vector<CallRecord> mergeLibraryCalls(std::span<const CallRecord> calls, const HandleMap& handles,
                                          const LibraryOffsets& offsets);

} // namespace torvik
