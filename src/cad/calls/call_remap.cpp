/*
 * Carries calls over to new numbers, handles and places when drawing content is copied, moved,
 * mirrored or merged from a library. Entity texts are renumbered through one shared routine, which
 * the retag, drop and shift functions give their own rule. The merge functions for lines, links
 * and calls must be given the same handle map and offsets, since the three results refer to one
 * another by call number and handle.
 */
#include "cad/calls/call_remap.h"

#include <algorithm>
#include <optional>

#include "barlist/list/call_numbers.h"
#include "cad/callout/callout_choices.h"
#include "cad/calls/call_index.h"
#include "cad/drawing/drawing.h"
#include "cad/geometry/segments.h"
#include "core/numbers/number_text.h"
#include "core/text/text.h"

namespace torvik {

void HandleMap::add(std::string_view from, std::string_view to) {
    // Both sides are stored in upper case, so a lookup ignores case. Adding the same source again
    // replaces its target.
    if (!isBlank(from) && !isBlank(to)) map_[trimUpper(from)] = trimUpper(to);
}

Handle HandleMap::operator()(std::string_view from) const {
    if (isBlank(from)) return {};
    const auto found = map_.find(trimUpper(from));
    // An unmapped handle comes back empty; merging drops such a link but keeps a line or call
    // record, with the handle cleared.
    return found == map_.end() ? Handle{} : found->second;
}

namespace {

/// Rewrites the call numbers of an entity's call-number texts; a number mapped to none takes its text away. The library
/// marks, which hold handles, stay as they are.
template <class Renumber>
void renumberEntityCalls(Drawing& drawing, const Handle& entity, Renumber renumber) {
    const std::vector<std::string> texts = drawing.extendedData(entity);
    std::vector<std::string> renumbered;
    for (const std::string& text : texts) {
        std::size_t digits = text.find_first_not_of(' ');
        if (contains(text, "HANDLE") || digits == std::string::npos) {
            renumbered.push_back(text);
            continue;
        }
        // Blanks before the number are dropped and whatever follows it is kept: "  12A" is read as
        // 12 with "A" as its tail. The limit of five digits also keeps std::stoi within the range
        // of int.
        std::size_t end = digits;
        if (text[end] == '-') ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // Call numbers have five digits at most: anything else is not a call-number text.
        const std::size_t width = end - digits - (text[digits] == '-' ? 1 : 0);
        if (width == 0 || width > 5) {
            renumbered.push_back(text);
            continue;
        }
        const std::optional<int> callNo = renumber(std::stoi(text.substr(digits, end - digits)));
        if (!callNo) continue;
        requireCallNumber(*callNo);
        renumbered.push_back(signedNumberText(*callNo) + text.substr(end));
    }
    // An entity whose texts come out the same is not written to.
    if (renumbered != texts) drawing.setExtendedData(entity, renumbered);
}

} // namespace

void retagCopiedEntity(Drawing& drawing, const Handle& entity, int callNo) {
    // The old number is ignored, so all call-number texts of the entity get the new one; with a
    // callNo of 0 or less they are removed.
    renumberEntityCalls(drawing, entity, [callNo](int) { return callNo > 0 ? std::optional(callNo) : std::nullopt; });
}

void dropEntityCall(Drawing& drawing, const Handle& entity, int callNo) {
    renumberEntityCalls(drawing, entity,
                        [callNo](int each) { return each == callNo ? std::nullopt : std::optional(each); });
}

void shiftEntityCalls(Drawing& drawing, const Handle& entity, int offset) {
    // Zero and negative numbers are not shifted.
    renumberEntityCalls(drawing, entity,
                        [offset](int callNo) { return std::optional(callNo > 0 ? callNo + offset : callNo); });
}

void renumberCopiedGroups(std::span<BarlineRecord> lines, int highestGroup) {
    int group = highestGroup + 1;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const int old = lines[at].functionGroup;
        if (old <= 0) continue;
        lines[at].functionGroup = static_cast<std::int16_t>(group);
        // The next line still has its old group here, so a change ends the run. Groups 3, 3, 5
        // with a highest group of 10 become 11, 11, 12. A group interrupted by other lines gets a
        // new number for each run.
        if (at + 1 < lines.size() && lines[at + 1].functionGroup != old) ++group;
    }
}

void displaceCallPoints(CallRecord& call, Point by) {
    const bool drawnBar = call.calloutFormat == drawnBarFormat;
    // A callout that was not placed keeps its coordinates, unless the call is a bar drawn to
    // scale.
    if (call.calloutPlaced || drawnBar) {
        call.calloutX += by.x;
        call.calloutY += by.y;
    }
    // A bar drawn to scale is drawn again from its insertion point, which its record keeps where an outline keeps
    // its own.
    if (call.outlineFromPick || drawnBar) {
        call.referenceX += by.x;
        call.referenceY += by.y;
    }
}

void mirrorCallPoints(CallRecord& call, Segment axis, const MirroredExtents& drawn) {
    const bool drawnBar = call.calloutFormat == drawnBarFormat && !call.outlineFromPick;
    // A bar drawn to scale is drawn again the way it was first drawn, not mirrored: its insertion point moves so that
    // the bar covers what its mirror image covers. Without the bar to measure, the point is mirrored as it stands.
    const auto barAt = [&](double point, double low, double high, double about) {
        // A low above the high means that no bar was measured. With point 4, a bar from 3 to 7 and
        // the axis at 10, the point becomes 4 + 20 - 10 = 14; the bar then covers 13 to 17, as its
        // mirror image does.
        return low > high ? 2 * about - point : point + 2 * about - (low + high);
    };
    const Box& outline = drawn.outline;
    const Box& bar = drawn.bar;
    // An axis whose ends share an x counts as vertical, and any other as horizontal at the y of
    // its start.
    if (nearlyEqual(axis.start.x, axis.end.x)) {
        const double x = axis.start.x;
        if (call.calloutPlaced) call.calloutX = 2 * x - call.calloutX;
        // The reference is the outline's low corner, and mirroring turns the low edge into the
        // high one, so the width comes off as well. With the axis at 10, an outline from 2 to 5
        // gets 20 - 2 - 3 = 15 and covers 15 to 18. For a circle the point is simply mirrored.
        if (call.outlineFromPick)
            call.referenceX = 2 * x - call.referenceX - (drawn.outlineIsCircle ? 0 : outline.width());
        if (drawnBar) call.referenceX = barAt(call.referenceX, bar.left, bar.right, x);
    } else {
        const double y = axis.start.y;
        if (call.calloutPlaced) call.calloutY = 2 * y - call.calloutY;
        if (call.outlineFromPick)
            call.referenceY = 2 * y - call.referenceY - (drawn.outlineIsCircle ? 0 : outline.height());
        if (drawnBar) call.referenceY = barAt(call.referenceY, bar.bottom, bar.top, y);
    }
}

void mergeLibraryLines(std::span<BarlineRecord> lines, const HandleMap& handles, const LibraryOffsets& offsets) {
    // Lines without a call number get one derived from the library's own highest, which rises with
    // each such line. This has to come before the offset is added, while all numbers are still the
    // library's.
    int highest = 0;
    for (const BarlineRecord& line : lines) highest = std::max<int>(highest, line.callNo);
    for (BarlineRecord& line : lines) {
        if (line.callNo < 1) line.callNo = callNoAfter(highest++);
    }
    for (BarlineRecord& line : lines) {
        if (!line.cadEntityHandle.blank()) line.cadEntityHandle = handles(line.cadEntityHandle.raw());
        const int callNo = line.callNo + offsets.callNo;
        // The check comes before the cast, which would otherwise cut a number too large for 16
        // bits.
        requireCallNumber(callNo);
        line.callNo = static_cast<std::int16_t>(callNo);
        if (line.functionGroup >= 1)
            line.functionGroup = static_cast<std::int16_t>(line.functionGroup + offsets.functionGroup);
    }
}

std::vector<EntityLinkRecord> mergeLibraryLinks(std::span<const EntityLinkRecord> links, const HandleMap& handles,
                                                const LibraryOffsets& offsets) {
    std::vector<EntityLinkRecord> merged;
    for (EntityLinkRecord link : links) {
        const Handle handle = handles(link.entityHandle.raw());
        // Deleted links, which have call number 0, are left behind together with those whose
        // entity has no new handle.
        if (link.callNumber <= 0 || handle.empty()) continue;
        link.entityHandle = handle;
        link.callNumber += offsets.callNo;
        requireCallNumber(link.callNumber);
        merged.push_back(link);
    }
    return merged;
}

std::vector<CallRecord> mergeLibraryCalls(std::span<const CallRecord> calls, const HandleMap& handles,
                                          const LibraryOffsets& offsets) {
    // No record is left out, even one without handles, because a record's place stands for its
    // call number.
    std::vector<CallRecord> merged(calls.begin(), calls.end());
    for (CallRecord& call : merged) {
        call.referenceX += offsets.at.x;
        call.referenceY += offsets.at.y;
        call.calloutX += offsets.at.x;
        call.calloutY += offsets.at.y;
        call.outlineHandle = handles(call.outlineHandle.raw());
        call.textHandle = handles(call.textHandle.raw());
    }
    return merged;
}

} // namespace torvik
