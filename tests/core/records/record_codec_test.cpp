/*
 * Fixes the byte layout of the stored records and the rules applied to them after reading. The
 * layout tests set one field at a time and compare the whole encoded record, so a field that
 * moves, grows or spills into its neighbour is noticed. The round trip then feeds random bytes
 * through decoding and encoding, and the last tests work on decoded records in memory.
 */
#include "core/records/record_codec.h"
#include "core/records/record_rules.h"

#include <gtest/gtest.h>

#include <random>

namespace torvik {
namespace {

using namespace std::string_literals;

/// Sets one field of a cleared record, and expects its bytes at `offset` and zeros everywhere else.
#define EXPECT_AT(Record, assignment, offset, bytes)                                                                   \
    do {                                                                                                               \
        Record record;                                                                                                 \
        record.assignment;                                                                                             \
        std::string expected(recordSize<Record>, '\0');                                                                \
        expected.replace(offset, std::string(bytes).size(), bytes);                                                    \
        EXPECT_EQ(encodeRecord(record), expected) << #assignment;                                                      \
    } while (false)

// Numbers are stored with the low byte first, so 960, which is 0x03C0, becomes C0 03. Texts are
// padded with blanks or cut to their width, as "T2AB" is to three characters, and true is two
// bytes of FF.
TEST(RecordLayout, BarLine) {
    EXPECT_AT(BarlineRecord, adde = "ADD", 6, "ADD");
    EXPECT_AT(BarlineRecord, req = 0x01020304, 24, "\4\3\2\1");
    EXPECT_AT(BarlineRecord, times = 2, 37, "\2");
    EXPECT_AT(BarlineRecord, qty = -2, 41, "\xFE\xFF\xFF\xFF");
    EXPECT_AT(BarlineRecord, szGr = "5", 45, "5           ");
    EXPECT_AT(BarlineRecord, cutLen = 960, 61, "\xC0\3");
    EXPECT_AT(BarlineRecord, typ = "T2AB", 73, "T2A");
    EXPECT_AT(BarlineRecord, dim[Dim::A] = 1, 110, "\1");
    EXPECT_AT(BarlineRecord, dim[Dim::H] = 1, 146, "\1");
    EXPECT_AT(BarlineRecord, rcCode = "R", 167, "R");
    EXPECT_AT(BarlineRecord, dfInputs[49] = 7, 372, "\7");
    EXPECT_AT(BarlineRecord, tagLenEntered = true, 378, "\xFF\xFF");
    EXPECT_AT(BarlineRecord, callNo = 3, 382, "\3");
    EXPECT_AT(BarlineRecord, holdDims = 5, 392, "\5");
    EXPECT_AT(BarlineRecord, cadEntityHandle = "2F", 433, "2F      ");
    // The s suffix is needed because the bytes start with zeros: as a plain literal they would end
    // at the first one, and the test would expect an empty text here.
    EXPECT_AT(BarlineRecord, estMult = 1.5F, 442, "\0\0\xC0\x3F"s);
    EXPECT_AT(BarlineRecord, detLabel = "A", 446, "A   ");
}

// Offsets far into a record also guard the size of everything before them, so a field inserted or
// resized earlier fails here even when it has no line of its own.
TEST(RecordLayout, JobAndRelease) {
    EXPECT_AT(JobRecord, lenIm = "M", 59, "M");
    EXPECT_AT(JobRecord, bidDate = "03/17/26", 72, "03/17/26");
    EXPECT_AT(JobRecord, dot = "1", 200, fitWidth("1", 15));
    EXPECT_AT(JobRecord, eNotes[9] = "N", 560, fitWidth("N", 30));
    EXPECT_AT(JobRecord, weightTotals.at(3, WeightColumn::ShippedBent) = 9, 678, "\x09");
    EXPECT_AT(JobRecord, companyIndex = 7, 935, "\7");
    EXPECT_AT(JobRecord, saveMark = 2468, 937, "\xA4\x09");
    EXPECT_AT(JobRecord, roundTagLenRoundCu = "Y", 956, "Y");
    EXPECT_AT(ReleaseRecord, grade = "60", 40, "60  ");
    EXPECT_AT(ReleaseRecord, orderNo = "12", 68, "12      ");
    EXPECT_AT(ReleaseRecord, inputBy = "JD", 130, "JD ");
    EXPECT_AT(ReleaseRecord, weightTotals.at(20, WeightColumn::UnshippedBent) = 1, 599, "\1");
    EXPECT_AT(ReleaseRecord, lastTagNumber = 4, 623, "\4");
    EXPECT_AT(ReleaseRecord, releaseNumber = "1234-1", 638, "1234-1      ");
    EXPECT_AT(ReleaseRecord, epoxyTotalLbsShipp = 2, 661, "\2");
}

TEST(RecordLayout, ReferenceTablesAndCompanions) {
    EXPECT_AT(MaterialRecord, lbsPerUnit = 1.5, 22, "\0\0\0\0\0\0\xF8\x3F"s);
    // The value needs more than 32 bits, which shows that the upper half of the price is stored as
    // well.
    EXPECT_AT(MaterialRecord, price2 = 0x0100000002, 40, "\2\0\0\0\1"s);
    EXPECT_AT(MaterialRecord, keyCode = "K", 58, "K     ");
    EXPECT_AT(MaterialRecord, matHashCode = 530, 114, "\x12\2");
    EXPECT_AT(CustomBendTypeRecord, rightTriangles[0] = "CHK", 336, "CHK");
    EXPECT_AT(CustomBendTypeRecord, hookSpecs[1] = "G90", 635, "G90 ");
    EXPECT_AT(CustomBendTypeRecord, bendCodes[8] = 3, 655, "\3");
    EXPECT_AT(EntityLinkRecord, isBarEntity = true, 12, "\xFF\xFF");
    // In the floating-point form of 2 only the highest byte, 0x40, is not zero, and it is stored
    // last. The offset is therefore that of the field's final byte, not of its start.
    EXPECT_AT(CallRecord, referenceX = 2, 29, "\x40");
    EXPECT_AT(CallRecord, calloutFormat = 11, 68, "\x0B");
    EXPECT_AT(CallRecord, drawBoxes = true, 160, "\xFF\xFF");
    EXPECT_AT(CallRecord, textHandle = "A1", 178, "A1      ");
    EXPECT_AT(CallRecord, drawnView = 3, 220, "\3");
    EXPECT_AT(RunRecord, releaseNumbers[1] = "1-1", 74, "1-1         ");
}

// Random bytes include values that the program would not write itself, such as a flag that is
// neither 0 nor FF FF, or text without padding. Decoding must keep them as they are, or saving a
// file would change fields that nobody edited.
template <class Record>
void expectEveryByteKept() {
    std::mt19937 random(1);
    std::string bytes(50 * recordSize<Record>, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    // The seven extra bytes are less than a record and must be dropped. Comparing inside
    // EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
    EXPECT_TRUE(encodeRecords<Record>(decodeRecords<Record>(bytes + "partial")) == bytes) << recordSize<Record>;
}

TEST(RecordCodec, KeepsEveryByteThatItRead) {
    expectEveryByteKept<BarlineRecord>();
    expectEveryByteKept<JobRecord>();
    expectEveryByteKept<ReleaseRecord>();
    expectEveryByteKept<MaterialRecord>();
    expectEveryByteKept<EntityLinkRecord>();
    expectEveryByteKept<CallRecord>();
}

// The first pass moves the old values into the blank fields, padded to their width, and clears the
// old load number. In the second pass the new fields are filled, so nothing changes, not even the
// old fields.
TEST(RecordRules, AnOlderReleaseFillsOnlyBlankFields) {
    ReleaseRecord release;
    release.oldReleaseNumber = "R1";
    release.oldShipperLoadNo = "7";
    normalizeRelease(release);
    EXPECT_EQ(release.releaseNumber.raw(), "R1          ");
    EXPECT_EQ(release.shipperLoadNo.raw(), "7  ");
    EXPECT_TRUE(release.oldShipperLoadNo.blank());

    release.oldReleaseNumber = "R2";
    release.oldShipperLoadNo = "8";
    const ReleaseRecord before = release;
    normalizeRelease(release);
    EXPECT_EQ(release, before);
}

// The long name is compared without case and the hash code is not compared at all, but the item
// name must match exactly.
TEST(RecordRules, MaterialsDifferInCaseOnlyByTheirItemName) {
    MaterialRecord a;
    a.mat12 = "Chair";
    a.qbiItemName = "Chair";
    MaterialRecord b = a;
    b.mat12 = "CHAIR";
    b.matHashCode = 1;
    EXPECT_TRUE(materialsEqual(a, b));
    b.qbiItemName = "CHAIR";
    EXPECT_FALSE(materialsEqual(a, b));
}

TEST(RecordRules, DeletingARangeClosesTheGap) {
    std::vector<BarlineRecord> lines(5);
    for (int i = 0; i < 5; ++i) lines[i].qty = i + 1;
    lines[0].noteOnNextLine = true;
    // The range ends beyond the fifth line, so nothing is deleted: quantities 4 and 5 are still
    // there at the end.
    deleteBarLineRange(lines, 4, 6);
    // Line numbers start at 1 and both ends are included, so quantities 2 and 3 go. Cleared lines
    // fill the end to keep the count at five, and they are numbered again.
    deleteBarLineRange(lines, 2, 3);

    std::vector<int> quantities;
    for (const BarlineRecord& line : lines) quantities.push_back(line.qty);
    EXPECT_EQ(quantities, (std::vector{1, 4, 5, 0, 0}));
    // The line that held the note is gone, so the line before it must not point to it any more.
    EXPECT_FALSE(lines[0].noteOnNextLine);
    EXPECT_EQ(lines[4].line, 5);
}

} // namespace
} // namespace torvik
