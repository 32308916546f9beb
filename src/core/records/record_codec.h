#pragma once

#include "core/records/record_fields.h"

#include <span>

// Records as the files hold them: packed and little-endian, whatever the processor.
namespace torvik {

template <class Field>
inline constexpr std::size_t fieldWidth = sizeof(Field);
template <std::size_t N>
inline constexpr std::size_t fieldWidth<FixedText<N>> = N;
template <class Element, std::size_t N>
inline constexpr std::size_t fieldWidth<std::array<Element, N>> = fieldWidth<Element>* N;

template <class Record>
consteval std::size_t widthOfFields() {
    const Record record{};
    std::size_t size = 0;
    forEachField(record, [&]<class Field>(std::string_view, const Field&) { size += fieldWidth<Field>; });
    return size;
}

/// The bytes of one record in its file.
template <class Record>
inline constexpr std::size_t recordSize = widthOfFields<Record>();

/// The record at `offset`. What lies beyond the end of `bytes` reads as cleared.
template <class Record>
Record decodeRecord(std::string_view bytes, std::size_t offset = 0);

/// Every whole record; a partial one at the end is ignored.
template <class Record>
std::vector<Record> decodeRecords(std::string_view bytes);

template <class Record>
std::string encodeRecords(std::span<const Record> records);

template <class Record>
std::string encodeRecord(const Record& record) {
    return encodeRecords<Record>({&record, 1});
}

} // namespace torvik
