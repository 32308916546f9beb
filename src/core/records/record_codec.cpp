/*
 * Converts records to and from their packed file bytes. The order of the fields comes from
 * forEachField(), which hands each member to a FieldReader or a FieldWriter; the overload for the
 * member's type then moves its bytes. Both visitors go strictly forward, so a field's place in the
 * file is the sum of the widths listed before it. Nothing is validated on the way: the bytes
 * become the member's value as they are.
 */
#include "core/records/record_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace torvik {
namespace {

// The sizes come from the field lists, so a field that is added, left out or given another width
// stops the build here. Two fields of equal width that change places do not.
static_assert(recordSize<BarlineRecord> == 500);
static_assert(recordSize<JobRecord> == 1000);
static_assert(recordSize<ReleaseRecord> == 693);
static_assert(recordSize<MaterialRecord> == 150);
static_assert(recordSize<CustomBendTypeRecord> == 831);
static_assert(recordSize<EntityLinkRecord> == 34);
static_assert(recordSize<CallRecord> == 258);
static_assert(recordSize<RunRecord> == 1952);

template <class T>
concept Number = std::is_arithmetic_v<T>;

template <Number T>
using BytesOf = std::array<char, sizeof(T)>;

/// Between the files' byte order and the processor's, either way.
template <std::size_t N>
std::array<char, N> littleEndian(std::array<char, N> bytes) {
    if constexpr (std::endian::native == std::endian::big) std::ranges::reverse(bytes);
    return bytes;
}

// Reads fields from a position that moves on by the width of each. It has no end to check against,
// so the caller must supply at least recordSize bytes.
class FieldReader {
public:
    explicit FieldReader(const char* wholeRecord) : next_(wholeRecord) {}

    void operator()(std::string_view, auto& field) { read(field); }

private:
    template <Number T>
    void read(T& number) {
        number = std::bit_cast<T>(littleEndian(take<sizeof(T)>()));
    }
    template <std::size_t N>
    void read(FixedText<N>& text) {
        // Copies the text bytes unaltered, padding included. The cast compiles only while
        // FixedText<N> is exactly N bytes and trivially copyable.
        text = std::bit_cast<FixedText<N>>(take<N>());
    }
    template <class Element, std::size_t N>
    void read(std::array<Element, N>& elements) {
        for (Element& element : elements) read(element);
    }
    // Goes through `raw` and not through the bool, so a "yes" that another program stored as 1 is
    // written back as 1, not as -1.
    void read(Flag16& flag) { read(flag.raw); }

    template <std::size_t N>
    std::array<char, N> take() {
        std::array<char, N> taken{};
        // Numbers lie at odd offsets in the packed bytes, so they are copied out and not read
        // through a typed pointer.
        std::memcpy(taken.data(), next_, N);
        next_ += N;
        return taken;
    }

    const char* next_;
};

class FieldWriter {
public:
    // Holds a reference: the string must outlive the writer, and each new writer appends after the
    // records already there.
    explicit FieldWriter(std::string& bytes) : bytes_(bytes) {}

    void operator()(std::string_view, const auto& field) { write(field); }

private:
    template <Number T>
    void write(T number) {
        bytes_.append(littleEndian(std::bit_cast<BytesOf<T>>(number)).data(), sizeof(T));
    }
    template <std::size_t N>
    void write(const FixedText<N>& text) {
        bytes_.append(text.raw());
    }
    template <class Element, std::size_t N>
    void write(const std::array<Element, N>& elements) {
        for (const Element& element : elements) write(element);
    }
    void write(Flag16 flag) { write(flag.raw); }

    std::string& bytes_;
};

} // namespace

template <class Record>
Record decodeRecord(std::string_view bytes, std::size_t offset) {
    // The zeroed buffer stands in for bytes that are missing, which lets the reader run its full
    // length. The test of `offset` comes first because copy() throws when the offset is past the
    // end.
    std::array<char, recordSize<Record>> whole{};
    if (offset < bytes.size()) bytes.copy(whole.data(), whole.size(), offset);
    Record record;
    forEachField(record, FieldReader(whole.data()));
    return record;
}

template <class Record>
std::vector<Record> decodeRecords(std::string_view bytes) {
    std::vector<Record> records;
    records.reserve(bytes.size() / recordSize<Record>);
    // With 500-byte bar lines, 1100 bytes give records at 0 and 500; at 1000 the sum is 1500 and
    // the loop ends. A full record is thus certain, and the reader can work on the input itself.
    for (std::size_t offset = 0; offset + recordSize<Record> <= bytes.size(); offset += recordSize<Record>)
        forEachField(records.emplace_back(), FieldReader(&bytes[offset]));
    return records;
}

template <class Record>
std::string encodeRecords(std::span<const Record> records) {
    std::string bytes;
    bytes.reserve(records.size() * recordSize<Record>);
    for (const Record& record : records) forEachField(record, FieldWriter(bytes));
    return bytes;
}

// The templates are defined in this source file, so other files can link only to the record types
// instantiated below. A new type needs a line here as well as its forEachField().
#define TORVIK_RECORD_CODEC(Record)                                                                                    \
    template Record decodeRecord<Record>(std::string_view, std::size_t);                                               \
    template std::vector<Record> decodeRecords<Record>(std::string_view);                                              \
    template std::string encodeRecords<Record>(std::span<const Record>)

TORVIK_RECORD_CODEC(BarlineRecord);
TORVIK_RECORD_CODEC(JobRecord);
TORVIK_RECORD_CODEC(ReleaseRecord);
TORVIK_RECORD_CODEC(MaterialRecord);
TORVIK_RECORD_CODEC(CustomBendTypeRecord);
TORVIK_RECORD_CODEC(EntityLinkRecord);
TORVIK_RECORD_CODEC(CallRecord);
TORVIK_RECORD_CODEC(RunRecord);

} // namespace torvik
