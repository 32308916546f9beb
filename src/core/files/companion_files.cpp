/*
 * Reads and writes the two record tables kept beside a drawing, and judges whether single fields
 * and records are plausible. Saving goes through the same byte builders that callers can use on
 * their own. The soundness checks stand apart: loading does not apply them, so a caller that wants
 * them has to ask for each record.
 */
#include "core/files/companion_files.h"

#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/records/record_codec.h"
#include "core/text/text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvik {
namespace {

template <class Record>
std::vector<Record> readTable(std::string_view path, const Disk& disk) {
    // A missing file is decoded as empty text, so it takes the same way as a file without bytes.
    return decodeRecords<Record>(readFileBytes(path, disk).value_or(""));
}

template <class Record>
std::string tableBytes(const std::vector<Record>& table) {
    return table.empty() ? encodeRecord(Record{}) : encodeRecords<Record>(table);
}

constexpr std::array<int, 11> knownCalloutFormats{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
constexpr int highestDrawnView = 3;

bool withinReach(double coordinate) {
    return std::isfinite(coordinate) && std::abs(coordinate) <= farthestCallCoordinate;
}

} // namespace

bool isPrintableField(std::string_view field) {
    return std::ranges::all_of(field, [](char c) {
        // Where plain char is signed, a byte such as 0xE9 would be negative and fail the test
        // against 0x20; as unsigned it passes.
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0 || (byte >= 0x20 && byte != 0x7F);
    });
}

bool isHandleField(std::string_view field) {
    const std::string handle = trimUpper(trimNulls(field));
    const auto hex = [](char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); };
    // `all_of` is true of an empty range, so emptiness needs its own test. A padded "1a3f" counts
    // as "1A3F" and passes; nine digits fail.
    return !handle.empty() && handle.size() <= 8 && std::ranges::all_of(handle, hex);
}

bool isSoundCallRecord(const CallRecord& call) {
    // A blank handle is accepted in a call record, whereas isSoundEntityLink() asks
    // isHandleField() directly and so demands one.
    const auto handleOrBlank = [](const auto& field) { return field.blank() || isHandleField(field.raw()); };
    return std::ranges::find(knownCalloutFormats, call.calloutFormat) != knownCalloutFormats.end() &&
           call.drawnView >= 0 && call.drawnView <= highestDrawnView &&
           std::ranges::all_of(std::array{call.pickedVertex, call.referenceX, call.referenceY, call.calloutX,
                                          call.calloutY, call.textOffsetX, call.textOffsetY, call.calloutWidth},
                               withinReach) &&
           isPrintableField(call.calloutHeading.raw()) && handleOrBlank(call.outlineHandle) &&
           handleOrBlank(call.textHandle);
}

bool isSoundEntityLink(const EntityLinkRecord& link) {
    return isHandleField(link.entityHandle.raw()) && link.callNumber > 0 && link.callNumber <= highestCallNumber;
}

DrawingCompanions loadCompanions(std::string_view besidePath, const Disk& disk) {
    DrawingCompanions companions{readTable<EntityLinkRecord>(withExtension(besidePath, ".DEE"), disk),
                                 readTable<CallRecord>(withExtension(besidePath, ".DEC"), disk)};
    // Call number 0 marks a deleted link. Call records are not filtered, so cleared ones can reach
    // the caller.
    std::erase_if(companions.entityLinks, [](const EntityLinkRecord& link) { return link.callNumber == 0; });
    return companions;
}

void saveCompanions(std::string_view besidePath, const DrawingCompanions& companions, Disk& disk) {
    replaceFile(withExtension(besidePath, ".DEE"), entityLinkFileBytes(companions), disk);
    replaceFile(withExtension(besidePath, ".DEC"), callRecordFileBytes(companions), disk);
}

std::string entityLinkFileBytes(const DrawingCompanions& companions) {
    return tableBytes(companions.entityLinks);
}

std::string callRecordFileBytes(const DrawingCompanions& companions) {
    return tableBytes(companions.callRecords);
}

} // namespace torvik
