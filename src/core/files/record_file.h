#pragma once

#include "core/error.h"
#include "core/records/record_codec.h"

namespace torvik {

/// The suite counts the records of a file in 16 bits.
inline void requireCountable(std::string_view path, std::size_t recordCount) {
    if (recordCount > INT16_MAX) throw Error(path, "a list cannot hold more than 32,767 lines");
}

/// The records of a file. One that is shorter than a record gives one, cleared where the file has no bytes.
template <class Record>
std::vector<Record> recordsOfFile(std::string_view path, std::string_view bytes) {
    requireCountable(path, bytes.size() / recordSize<Record>);
    if (bytes.size() < recordSize<Record>) return {decodeRecord<Record>(bytes)};
    return decodeRecords<Record>(bytes);
}

/// The bytes of a file of these records, filled up with cleared ones to the whole records in `oldLength` bytes, and
/// to one at least.
template <class Record>
std::string fileOfRecords(std::string_view path, std::span<const Record> records, std::int64_t oldLength = 0) {
    const std::size_t places = static_cast<std::size_t>(oldLength) / recordSize<Record>;
    const std::size_t count = records.size() > places ? records.size() : places;
    requireCountable(path, count);
    std::string bytes = encodeRecords(records);
    bytes.resize((count == 0 ? 1 : count) * recordSize<Record>);
    return bytes;
}

} // namespace torvik
