/*
 * Checks the text of the ASA records without disk or prompts, from single values up to a whole
 * file. Imperial lengths are counted in quarter inches, metric ones in millimetres, and both must
 * fit fixed columns. The tests of lengths, coatings and bend types cover the parts one by one; the
 * AsaFile tests compare the full result of asaRecords, where the same translated shapes appear at
 * their columns. Expected records are built with columns, so a text in the wrong place shows as a
 * different string.
 */
#include "exchange/asa/asa_records.h"

#include "core/error.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "exchange/asa/asa_values.h"
#include "support/bent_line.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvik {
namespace {

/// A record written out by hand: each text at its column, blanks between, no trailing blanks.
std::string columns(std::initializer_list<std::pair<std::size_t, std::string>> items) {
    std::string record;
    for (const auto& [column, text] : items) {
        // Columns count from 1, so text at column c starts at index c - 1: {1, "1A"} and {4,
        // "1234"} give "1A 1234". Growing the record first keeps replace within it.
        if (record.size() < column - 1 + text.size()) record.resize(column - 1 + text.size(), ' ');
        record.replace(column - 1, text.size(), text);
    }
    // For a record of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves an empty string.
    return record.substr(0, record.find_last_not_of(' ') + 1);
}

/// The starter shop, with a labour code whose long name carries the file's code in brackets.
Shop shopWithLabourCode() {
    Shop shop = starterShop();
    std::vector<MaterialRecord> lines = shop.materials.lines();
    MaterialRecord labour;
    labour.category = "L";
    labour.mat6 = "LB";
    labour.mat12 = "LABR [BX9]";
    const auto unused = std::ranges::find_if(lines, [](const MaterialRecord& line) { return line.mat6.blank(); });
    if (unused == lines.end())
        lines.push_back(labour);
    else
        *unused = labour;
    shop.materials = MaterialTable(std::move(lines));
    return shop;
}

TEST(AsaLengthText, WritesFeetInchesAndQuartersOrMillimetresInTheirColumns) {
    using enum LengthUnit;
    struct Case {
        Length length;
        bool dropQuarter;
        bool sixWide;
        LengthUnit unit;
        std::string text;
    };
    // 1210 quarter inches are 302 1/2 inches: 25 feet, 02 inches and 2 quarters, hence 25022.
    // Without a quarter the last column stays blank, as in " 006 ". dropQuarter leaves the quarter
    // out, so that 1210 reads 2502, and frees its column, which is how 4808, 100 feet 2 inches,
    // still fits.
    const Case cases[] = {
        {1210, false, false, Imperial, "25022"}, // 25 ft 2 1/2 in
        {1210, true, false, Imperial, " 2502"},  {1208, true, false, Imperial, " 2502"},
        {1210, true, true, Imperial, "  2502"},  {24, false, false, Imperial, " 006 "}, // under a foot: 0 feet
        {24, true, false, Imperial, "  006"},    {24, true, true, Imperial, "   006"},
        {4808, true, false, Imperial, "10002"}, // 100 ft 2 in keeps its feet
        {4808, true, true, Imperial, " 10002"},  {0, false, false, Imperial, ""},
        {-4, true, true, Imperial, "      "},    {1234, false, false, Metric, " 1234"},
        {99999, true, false, Metric, "99999"},   {100000, true, true, Metric, "100000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(asaLengthText(c.length, c.dropQuarter, c.sixWide, c.unit), c.text) << c.length;
    }
    // What the columns cannot hold is refused rather than written short.
    EXPECT_THROW(asaLengthText(4808, false, false, Imperial), Error);
    EXPECT_THROW(asaLengthText(100000, false, false, Metric), Error);
    EXPECT_THROW(asaLengthText(1000000, true, true, Metric), Error);
}

TEST(AsaCoatingCode, GivesTheFilesLetterOfEachCoating) {
    // Case and blanks around a code do not count, as "ga" and " w" show. A code with no letter in
    // the file gives an empty text, not an error.
    const std::pair<const char*, const char*> cases[] = {
        {"EP", "E"}, {"7", "E"}, {"ga", "G"}, {"SS", "S"}, {"WE", "W"}, {" w", "W"},
        {"", ""},    {"BL", ""}, {"EW", ""},  {"FX", ""},  {"ZZ", ""},
    };
    for (const auto& [code, letter] : cases) EXPECT_EQ(asaCoatingCode(code), letter) << code;
}

class AsaFile : public testing::Test {
protected:
    AsaFile() {
        job.jobNumber = "1234";
        job.customer = "ACME STEEL";
        job.jobName = "NORTH BRIDGE";
        job.szIsh = "I";
        job.lenIm = " ";
        release.materialUsage = "FOOTINGS";
        release.dwgNo = "S-101";
        release.inputBy = "JDK";
        options.jobNumber = " 1234 ";
        options.releaseNumber = "7";
        options.controlCode = "AB";
        options.reference = "REF-1";
        // An empty comment ends the list: the third text must not turn up in the file.
        options.comments = {"DOMESTIC", "", "NOT WRITTEN"};
    }

    std::vector<std::string> records(const std::vector<BarlineRecord>& lines) {
        return asaRecords(job, release, lines, options, shop);
    }

    Shop shop = shopWithLabourCode();
    JobRecord job;
    ReleaseRecord release;
    AsaOptions options;
};

// The order is the job (1A), one 2R for each shape, a bare 8, the release (3A, 3B), the comments,
// the bars and the weight. Dimension fields are five columns wide from 18 on: A at 18, B at 23, F
// at 43, H at 53, J at 58, O at 68. Bent bars carry no length in their 6R, since the 2R of the
// same mark holds it.
TEST_F(AsaFile, HoldsEveryKindOfRecordInFileOrder) {
    BarlineRecord straight = straightLine(10, "5", 4808, "A1"); // 100-02, twice over
    straight.times = 2;
    straight.comment = "EAST WALL";
    BarlineRecord hooked = bentLine("T1", dimsOf("A48 B96 H12"), "4");
    hooked.qty = 3;
    hooked.mark = "B1";
    hooked.lab = "LB";
    hooked.tagLen = 1210;
    // Tag length less cut length is 1210 - 1202 = 8 quarters, 2 inches, and the record shows 4:
    // the deduction counts half inches. The weight goes by the tag length: 3 x 25.21 feet x 0.668
    // pounds is 50.5, rounded to 51.
    hooked.cutLen = 1202;
    BarlineRecord sameShape = hooked; // its mark differs only in case and blanks: no shape of its own
    sameShape.qty = 2;
    sameShape.mark = "b1 ";
    BarlineRecord arc = bentLine("37", dimsOf("B200 R40 O80 H64")); // over half a circle
    arc.mark = "ARC1";
    arc.tagLen = 800;
    BarlineRecord spiral = bentLine("SP", dimsOf("A96 B12 C40 D480"), "4");
    spiral.qty = 0; // a shape, but no bar record
    spiral.mark = "SP1";
    spiral.tagLen = 2000;
    BarlineRecord mesh = straightLine(3, "SW1.4", 0);
    BarlineRecord accessory = straightLine(5, "ACC", 0);
    accessory.accLbs = 500;

    const std::vector<std::string> expected{
        columns({{1, "1A"},
                 {4, "1234"},
                 {14, "ACME STEEL"},
                 {35, "NORTH BRIDGE"},
                 {78, "NIMM  60"},
                 {87, "  60"},
                 {98, "1996BB"}}),
        columns({{1, "2R"}, {3, " 4T 1"}, {12, "B1"}, {18, " 100  200 "}, {74, "BX9"}, {79, " 4  2502"}}),
        // Type 37 as the type-9 arc of the same bar: O is the chord 2 x sqrt(16 x (80 - 16)), F carries R.
        columns(
            {{1, "2R 5  9"}, {12, "ARC1"}, {23, " 402 "}, {43, " 010 "}, {53, " 104 "}, {68, " 104 "}, {81, "  1608"}}),
        // A spiral: H, O and F take A, B and C; J is the height in whole feet.
        columns({{1, "2R 4X  "},
                 {12, "SP1"},
                 {43, " 010 "},
                 {53, " 200 "},
                 {58, "   10"},
                 {68, " 003 "},
                 {79, "0"},
                 {81, "  4108"}}),
        "8",
        columns({{1, "3A"}, {4, "1234"}, {14, "7"}, {20, "AB"}, {24, "FOOTINGS"}, {55, "S-101"}, {66, "JDK"}}),
        columns({{1, "3B"}, {4, "REF-1"}, {21, "  60"}, {27, "  60"}, {39, "40000"}}),
        columns({{1, "0"}, {4, "DOMESTIC"}}),
        columns({{1, "6R"},
                 {4, "   10"},
                 {9, "  2"},
                 {13, " 5"},
                 {16, "10002"},
                 {22, "A1"},
                 {49, "  60"},
                 {63, "EAST WALL"}}),
        columns({{1, "6R"}, {4, "    3"}, {22, "B1"}, {49, "  60"}}),
        columns({{1, "6R"}, {4, "    2"}, {22, "B1"}, {49, "  60"}}),
        columns({{1, "6R"}, {4, "    1"}, {22, "ARC1"}, {49, "  60"}}),
        columns({{1, "6M SW1.4"}, {15, "    3"}, {80, "    101"}}),
        // 2089 + 51 + 34 + 17 + 101 pounds; the accessory is not counted.
        "8 WEIGHT: 2292",
    };
    // The last line has no quantity and no bend, so it leaves neither a bar record nor a shape
    // record.
    EXPECT_EQ(records({straight, hooked, sameShape, arc, spiral, mesh, accessory, straightLine(0, "5", 480)}),
              expected);
}

TEST_F(AsaFile, WritesAMetricJobInMillimetresAndKilograms) {
    job.szIsh = "S";
    job.lenIm = "M";
    release.grade = "75";
    release.matCode = "EP";
    BarlineRecord straight = straightLine(4, "16", 12345, "M1");
    BarlineRecord bent = bentLine("5", dimsOf("A300 B600 R30"), "16");
    bent.mark = "M2";
    bent.tagLen = 3000;
    bent.cutLen = 2950;

    const std::vector<std::string> written = records({straight, bent});
    // 1A, one 2R, the bare 8, 3A, 3B, one comment, two 6R and the weight make nine; the indexes
    // below rest on that order.
    ASSERT_EQ(written.size(), 9U);
    EXPECT_EQ(written[0], columns({{1, "1A"},
                                   {4, "1234"},
                                   {14, "ACME STEEL"},
                                   {35, "NORTH BRIDGE"},
                                   {78, "YSMM E52"},
                                   {87, " E52"},
                                   {98, "1996BB"}}));
    // F is 0 and R is not: field F carries R. The deduction is in centimetres.
    EXPECT_EQ(written[1], columns({{1, "2R16  5"}, {12, "M2"}, {18, "  300  600"}, {43, "   30"}, {79, " 5  3000"}}));
    EXPECT_EQ(written[6], columns({{1, "6R"}, {4, "    4"}, {13, "16"}, {16, "12345"}, {22, "M1"}, {49, " E52"}}));
    EXPECT_EQ(written[7], columns({{1, "6R"}, {4, "    1"}, {22, "M2"}, {49, " E52"}}));
    EXPECT_TRUE(written[8].starts_with("8 WEIGHT: "));
}

TEST_F(AsaFile, RefusesALengthThatItsColumnsCannotHold) {
    // A bend dimension keeps its quarter column, so 100 feet 2 inches needs six places and has
    // five. The same 4808 passes as a straight bar's length, where the quarter is dropped.
    EXPECT_THROW(records({bentLine("2", dimsOf("A4808 B48"))}), Error);
}

TEST(AsaBendTypes, TranslateTypesAndMoveTheirFields) {
    using F = AsaField;
    const Shop shop = starterShop();
    struct Case {
        std::string_view type;
        std::string_view dims;
        std::string_view asaType;
        std::vector<std::pair<AsaField, std::int32_t>> fields; ///< Every other field is 0.
        Units units = imperialUnits;
        T3Choices t3 = {};
    };
    // Some rows by their numbers. C of T3 is the ring of O: 100 x 3.1416 = 314. K of type 14 is
    // the third side, sqrt(50 x 50 - 30 x 30) = 40. Type 5 takes R as F only when F is 0, while
    // type 10 takes R over F. Type 19 becomes 29 where D is set and F and J differ; otherwise K
    // takes F. T11 swaps A with G, B with F and C with E. J of a spiral is D in feet, 480 / 48 =
    // 10, but stays 480 in soft metric.
    const Case cases[] = {
        {"T17", "A10", "T12", {{F::A, 10}}},
        {"T12", "A10", "T13", {{F::A, 10}}},
        {"t3a", "G7 K9 O100", "T3A", {{F::B, 7}, {F::G, 9}, {F::O, 100}}},
        {"T3A", "G7 K9 O100", "T3", {{F::B, 7}, {F::C, 314}, {F::G, 9}, {F::O, 100}}, imperialUnits, {false, true}},
        {"T3A", "G7 K9 O100", "T3A", {{F::G, 7}, {F::K, 9}, {F::O, 100}}, imperialUnits, {true, true}},
        {"T3G", "G7 K9", "T3", {{F::B, 7}, {F::G, 9}}, imperialUnits, {true, false}},
        {"T3", "K20 O100", "T3", {{F::C, 314}, {F::G, 20}, {F::O, 100}}},
        {"T3", "G8 K20 O100 F5 R6", "T3", {{F::C, 314}, {F::F, 6}, {F::G, 8}, {F::O, 100}}},
        {"5", "R30", "5", {{F::F, 30}}},
        {"5", "F12 R30", "5", {{F::F, 12}}},
        {"10", "F12 R40", "10", {{F::F, 40}}},
        {"14", "B50 H30 K7", "14", {{F::B, 50}, {F::H, 30}, {F::K, 40}}},
        {"14", "B30 H50 K7", "14", {{F::B, 30}, {F::H, 50}, {F::K, 7}}}, // no root of a negative
        {"19", "F5 J6 H1 K2", "19", {{F::H, 1}, {F::K, 5}}},
        {"19", "D3 F5 J5 H2 K2", "19", {{F::D, 3}, {F::H, 2}, {F::K, 5}}},
        {"19", "D3 F5 J6 H2 K2", "29", {{F::D, 3}, {F::H, 2}, {F::K, 2}}},
        {"20", "B1 D1", "17", {{F::B, 1}, {F::D, 1}}},
        {"20", "B1 C1 D1", "20", {{F::B, 1}, {F::C, 1}, {F::D, 1}}},
        {"2", "A5 G10", "2", {{F::A, 5}, {F::G, 10}}},
        {"2", "G10", "2", {{F::A, 10}}},
        {"T11", "A1 G2 B3 F4 C5 E6", "T11", {{F::A, 2}, {F::G, 1}, {F::B, 4}, {F::F, 3}, {F::C, 6}, {F::E, 5}}},
        {"36", "A1 B2 C3", "30", {{F::G, 1}, {F::B, 3}, {F::C, 2}}},
        {"72", "A1 B2 C3 D4 E5", "L32", {{F::A, 2}, {F::B, 3}, {F::C, 4}, {F::D, 5}}},
        {"S9A", "H1 K2", "S13", {{F::H, 2}, {F::K, 1}}},
        {"6A", "J4 A1", "27", {{F::A, 1}}},
        {"SP",
         "A96 B12 C40 D480 E3 G2 K5",
         "X",
         {{F::H, 96}, {F::O, 12}, {F::F, 40}, {F::J, 10}, {F::E, 3}, {F::G, 2}}},
        {"SP", "A96 B12 C40 D504", "X", {{F::H, 96}, {F::O, 12}, {F::F, 40}, {F::J, 10}}}, // 10.5 feet: to even
        {"SP", "A96 D480", "X", {{F::H, 96}, {F::J, 480}}, softMetricUnits},
        {"ZQ9", "A1 J2", "ZQ9", {{F::A, 1}, {F::J, 2}}},
    };
    for (const Case& c : cases) {
        // A fresh line for each case, because the translation may rewrite the line it is given, as
        // the arc below shows.
        BarlineRecord line = bentLine(c.type, dimsOf(c.dims));
        const AsaShape shape = asaTranslateBendType(line, c.t3, c.units, shop);
        AsaShape expected;
        for (const auto& [field, value] : c.fields) expected[field] = value;
        EXPECT_EQ(shape.asaType, c.asaType) << c.type << ' ' << c.dims;
        EXPECT_EQ(shape.fields, expected.fields) << c.type << ' ' << c.dims;
    }

    BarlineRecord stirrup = bentLine("S12", dimsOf("A10 G12"));
    stirrup.tagLen = 100;
    // B takes what the other two sides leave of the tag length: 100 - 10 - 12 = 78.
    EXPECT_EQ(asaTranslateBendType(stirrup, {}, imperialUnits, shop)[F::B], 78);

    BarlineRecord arc = bentLine("37", dimsOf("B200 R40 O80 H64"));
    const AsaShape shape = asaTranslateBendType(arc, {}, imperialUnits, shop);
    EXPECT_EQ(shape.asaType, "9");
    // The line itself is changed as well as the shape returned: the type becomes 9 and O goes from
    // 80 to 64, the chord. A caller that still needs the old line has to keep a copy.
    EXPECT_EQ(arc.typ.trimmed(), "9");
    EXPECT_EQ(arc.dim, dimsOf("B200 R40 O64 H64")); // its own B and H stay
}

} // namespace
} // namespace torvik
