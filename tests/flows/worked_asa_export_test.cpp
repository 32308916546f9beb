#include "core/text/text.h"
#include "support/bent_line.h"
#include "support/qt/running_program.h"
#include "support/stored_release.h"
#include "support/straight_line.h"

#include <QDirIterator>
#include <QFile>

#include <functional>

namespace torvik {
namespace {

/// A record of blanks of `width` with each text at its 1-based column, its trailing blanks gone.
std::string record(std::size_t width, const std::vector<std::pair<std::size_t, std::string>>& placed) {
    std::string text(width, ' ');
    for (const auto& [column, value] : placed) text.replace(column - 1, value.size(), value);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

/// The release that is exported: the job 1234 of customer ACME, HARBOR SCHOOL, inch sizes and lengths, its release
/// with no grade and no coating, material usage FOOTINGS.
std::vector<BarlineRecord> exportedLines() {
    BarlineRecord straight = straightLine(24, "6", 4 * (19 * 12 + 6));
    BarlineRecord hooked = bentLine("17", dimsOf("B48 C192 D48"));
    hooked.qty = 10;
    hooked.mark = "501";
    hooked.tagLen = 4 * 72;
    hooked.cutLen = 4 * 72 - 8;
    BarlineRecord shortBar = straightLine(4, "4", 4 * 6);
    shortBar.mark = "abcdefgh";
    return {straight, hooked, shortBar};
}

class WorkedAsaExport : public RunningProgram {
protected:
    /// Prints the bar list from the menu and answers the export's questions as a detailer does.
    /// `between` answers what comes after the reference; lines with F values are all printed first.
    void exports(const std::string& fileName = "LAB.007", const std::function<void()>& between = {}) {
        dialogs.expect("CADfrmMiscmenu", [](QDialog& menu) {
            clickButton(menu, "cmdPrintbarlist");
            menu.close();
        });
        if (between) dialogs.type("Barlist Printout", "{Enter}");
        dialogs.type("Sorting is strongly recommended", "n")
            .type("Barlist Printout Choices", "{Enter}")
            .type("Printer Dialog Box", "{Enter}")
            .type("Enter Note Line", "{Enter}")
            .expect("Print Preview", [](QDialog& preview) { preview.close(); })
            .type("Create asa barlist file", "y")
            .type("Enter Control Code", "AB{Enter}")
            .type("asa file name", "{Ctrl+A}" + fileName + "{Enter}")
            .type("Enter Job Number", "{Enter}")
            .type("Enter Release Number", "{Ctrl+A}1{Enter}")
            .type("Scan for errors", "n")
            .type("Comment/Address Record # 1", "SITE OFFICE{Enter}")
            .type("Comment/Address Record # 2", "{Enter}")
            .type("3B Reference", "REF 7{Enter}");
        if (between) {
            between();
        } else {
            dialogs.type("Store this name", "n").type("File Successfully Created", "{Enter}");
        }
        clickButton(window(), "cmdMiscmenu");
    }

    std::vector<std::string> writtenRecords(const QString& name = "LAB.007") {
        QDirIterator files(home.path(), {name}, QDir::Files, QDirIterator::Subdirectories);
        EXPECT_TRUE(files.hasNext()) << "no file written";
        if (!files.hasNext()) return {};
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string bytes = file.readAll().toStdString();
        EXPECT_TRUE(bytes.ends_with("\r\n"));
        std::vector<std::string> records;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) break;
            records.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return records;
    }
};

// Lengths are the length text with its "-" taken out, feet in two places, "0" in the feet of a length under a foot
// during the export; a bar record drops the quarter digit and puts a blank in front, a shape record's tag length is
// the estimating form (feet in five places) without its quarter digit, right-justified in 6.
// The grade: a line whose size does not name "60" takes the release's plain grade, blank giving "60", right-justified
// in 4, with no coating letter.
// Weights: 24 x 19.5 ft x 1.502 = 702.9 -> 703 lb, 10 x 6 ft x 1.043 = 62.6 -> 63 lb, 4 x 0.5 ft x 0.668 = 1.3 -> 1 lb,
// each line in whole pounds: 767.
TEST_F(WorkedAsaExport, WritesTheRecordsOfTheReleaseAsWorkedOutByHand) {
    openRelease(exportedLines());
    exports();
    const std::vector<std::string> records = writtenRecords();

    const std::string grade = "  60";
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        // Job number as typed at 4, customer at 14, job name at 35; inch sizes "N", "I" at 79, inch lengths "I" twice;
        // the release grade at 82 and 87, the format "1996BB" at 98.
        {"header", record(160, {{1, "1A"},
                                {4, "1234"},
                                {14, "ACME"},
                                {35, "HARBOR SCHOOL"},
                                {78, "NIII"},
                                {82, grade},
                                {87, grade},
                                {98, "1996BB"}})},
        // The only bent line: "2R", size 5 at 3-4, type 17 right-justified in 5-7, mark at 12, B C D at 23, 28 and 33
        // (1-00 -> " 100 ", 4-00 -> " 400 "), the deduction (288 - 280) / 2 = 4 half-inches at 79-80, the tag 6-00 ->
        // "    600 " less its quarter digit -> "   600" at 81.
        {"bent shape", record(160, {{1, "2R"},
                                    {3, " 5"},
                                    {5, " 17"},
                                    {12, "501   "},
                                    {23, " 100 "},
                                    {28, " 400 "},
                                    {33, " 100 "},
                                    {79, " 4"},
                                    {81, "   600"}})},
        {"shapes end", "8"},
        // Job number, release number and control code as typed, then the material usage.
        {"order", record(71, {{1, "3A"}, {4, "1234"}, {14, "1"}, {20, "AB"}, {24, "FOOTINGS"}})},
        // The reference as typed, the grade twice, "40000" at 39.
        {"reference", record(61, {{1, "3B"}, {4, "REF 7"}, {21, grade}, {27, grade}, {39, "40000"}})},
        {"comment", record(80, {{1, "0"}, {4, "SITE OFFICE"}})},
        // Quantity right-justified in 4-8, size 6 at 13, 19-06 -> "1906 " -> " 1906" at 16, the grade at 49.
        {"straight bar", record(160, {{1, "6R"}, {4, "   24"}, {13, " 6"}, {16, " 1906"}, {49, grade}})},
        // A bent bar's record has no size, length or labour code: its shape is in the shape record of its mark.
        {"bent bar", record(160, {{1, "6R"}, {4, "   10"}, {22, "501"}, {49, grade}})},
        // 0-06 -> " 0-06 " -> " 006 " -> "  006"; a mark of 8 upper-cased, its first 6 at 22 and the whole at 91.
        {"short bar with a long mark",
         record(160,
                {{1, "6R"}, {4, "    4"}, {13, " 4"}, {16, "  006"}, {22, "ABCDEF"}, {49, grade}, {91, "ABCDEFGH"}})},
        {"weight", "8 WEIGHT: 767"},
    };
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i], cases[i].expected) << cases[i].name;
}

// A name ending in ".S" is written without it, and keeps the program's T3 types: T3 keeps its fields as they are (no
// C from O), T3A is neither asked about nor changed. A two-character type of a letter and a digit gets a blank between
// them. Lengths under a foot: 7 quarters -> " 0-013" -> " 0013", 9 -> " 0021", 20 -> " 0-05 " -> " 005 ", 100 ->
// " 2-01 " -> " 201 "; the tag 25-00 in the estimating form "   25-00 " -> "    2500" -> "  2500".
// An epoxy release ("EP") puts "E" before the grade of the header and of every bar: " E60".
TEST_F(WorkedAsaExport, KeepsTheT3TypesOfADotSNameAndCoatsEveryBarOfAnEpoxyRelease) {
    start();
    BarListHeader header = headerOfRelease("1234-1");
    header.release.matCode = "EP";
    BarlineRecord spiral = bentLine("T3", dimsOf("K20 O100"), "4");
    spiral.qty = 2;
    spiral.mark = "S1";
    spiral.tagLen = 4 * 300;
    BarlineRecord other = bentLine("t3a", dimsOf("G7 K9 O100"), "4");
    other.qty = 1;
    other.mark = "S2";
    other.tagLen = 4 * 300;
    application->workstation().store.saveBarList(barListFilePath("1234-1", shop().settings), header,
                                                 std::vector{spiral, other});
    picks("1234-1");
    keepsTextHeight().type("Browse for Prototype", "n");
    window().chooseFirstRelease();
    exports("LAB.008.S");
    const std::vector<std::string> records = writtenRecords("LAB.008");
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].substr(81, 4), " E60");
    EXPECT_EQ(
        records[1],
        record(160, {{1, "2R"}, {3, " 4"}, {5, "T 3"}, {12, "S1    "}, {63, " 005 "}, {68, " 201 "}, {81, "  2500"}}));
    EXPECT_EQ(records[2], record(160, {{1, "2R"},
                                       {3, " 4"},
                                       {5, "T3A"},
                                       {12, "S2    "},
                                       {48, " 0013"},
                                       {63, " 0021"},
                                       {68, " 201 "},
                                       {81, "  2500"}}));
    for (const std::string& bar : records) {
        if (bar.starts_with("6R")) {
            EXPECT_EQ(bar.substr(48, 4), " E60") << bar;
        }
    }
}

// Lines with F values: the detailer is asked which to export. "ABC" is too long outside the REL mode (at most 2
// characters) and is asked again; "a1" is taken as "A1" and keeps line 1 alone: 10 x 10 ft x 1.043 = 104.3 -> 104 lb.
// A second export to the same name asks before it replaces the file; No leaves the file as it was and no file is
// reported created.
TEST_F(WorkedAsaExport, ExportsTheLinesOfTheFValueAskedForAndAsksBeforeReplacingAFile) {
    openRelease({tenFootBars(10, "M1", "A1"), tenFootBars(5, "M2", "B2")});
    exports("LAB.009", [this] {
        dialogs.type("F field value", "abc{Enter}")
            .type("F field value", "a1{Enter}")
            .type("Store this name", "n")
            .type("File Successfully Created", "{Enter}");
    });
    const std::vector<std::string> records = writtenRecords("LAB.009");
    ASSERT_EQ(records.size(), 7u) << "header, shapes end, order, reference, comment, one bar, weight";
    EXPECT_EQ(records[5], record(160, {{1, "6R"}, {4, "   10"}, {13, " 5"}, {16, " 1000"}, {22, "M1"}, {49, "  60"}}));
    EXPECT_EQ(records[6], "8 WEIGHT: 104");

    exports("LAB.009", [this] {
        dialogs.type("F field value", "{Enter}")
            .type("File already exists", "n")
            .type("File Creation FAILED", "{Enter}");
    });
    EXPECT_EQ(writtenRecords("LAB.009"), records);
}

} // namespace
} // namespace torvik
