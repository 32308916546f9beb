#include "core/files/text_file.h"
#include "program_for_cases.h"
#include "screens/common/record_grid.h"
#include "screens/jobs/jobs_screen.h"
#include "screens/jobs/unit_pricing_editor.h"
#include "support/job_lines.h"
#include "support/qt/running_program.h"

namespace torvik {
namespace {

/// A job line as the screen shows it: its number, contractor and start date.
struct JobLine {
    const char* number;
    const char* customer = "";
    const char* startDate = "";
};

struct SortCase {
    const char* name;
    bool jobNumbersDescending; ///< Preference line 68 blank or "Y"; "N" sorts up.
    const char* button;
    std::vector<JobLine> jobs;
    const char* expected; ///< The job numbers of the saved job master, in order.
};

// Worked by hand from the sort rules. A job number that is all digits keys as the number zero-padded to 8 digits;
// other numbers key as their first 8 characters and blanks. Keys that are not both numbers with a point compare as
// text, character code by character code.
const SortCase sortCases[] = {
    // 12, 3 and 100 are shorter than 3 characters or fail the letter tests, so every pattern fails and the default
    // keys stand: 00000012, 00000003, 00000100 and "AB      ". With line 68 blank the sort runs from the highest key
    // down, and A is above every digit.
    {"JobNumbersRunFromTheHighestKeyDownByDefault", true, "Command1", {{"12"}, {"3"}, {"100"}, {"AB"}}, "AB,100,12,3"},
    // Line 68 "N": the lowest key first.
    {"JobNumbersRunUpWhenLine68IsN", false, "Command1", {{"12"}, {"3"}, {"100"}, {"AB"}}, "3,12,100,AB"},
    // Every number has a digit, then a letter: the key is the first digit and the rest after the letter zero-padded
    // to six, the letter taking no part: 5A12 -> 5000012, 5B3 -> 5000003, 4Z9999 -> 4009999.
    {"ADigitLetterNumberKeysWithoutItsLetter", false, "Command1", {{"5A12"}, {"5B3"}, {"4Z9999"}}, "4Z9999,5B3,5A12"},
    // Sort Cust.: the contractor upper-cased, padded to 30, then the line number in 5, so that jobs of one
    // contractor keep their order: ALPHA (2), ALPHA (4), BETA (1), BETA (3).
    {"JobsOfOneContractorKeepTheirOrder",
     true,
     "Command3",
     {{"1", "Beta"}, {"2", "alpha"}, {"3", "Beta"}, {"4", "Alpha"}},
     "2,4,1,3"},
    // Sort Date: century 19 only for a year above 90, so 12/31/90 keys 2090 12/31 and sorts after 01/01/05; a job
    // without a start date has the empty key and comes first.
    {"AYear90IsOfThisCenturyAndNoDateComesFirst",
     true,
     "Command4",
     {{"1", "", "12/31/90"}, {"2", "", "01/01/05"}, {"3"}},
     "3,2,1"},
};

void PrintTo(const SortCase& sort, std::ostream* out) {
    *out << sort.name;
}

class JobSorts : public ProgramForCases<SortCase> {};

TEST_P(JobSorts, ReachTheJobMasterInTheirOrder) {
    const SortCase& sort = GetParam();
    Workstation& workstation = station();
    workstation.shop.settings.jobSortDescending = sort.jobNumbersDescending;
    std::vector<JobRecord> jobs;
    for (const JobLine& line : sort.jobs) {
        JobRecord& job = jobs.emplace_back(jobNumbered(line.number));
        job.customer = line.customer;
        job.startDate = line.startDate;
    }
    workstation.store.saveJobs(jobs, ProgramMode::Detailing, Surplus::Dropped);

    dialogs.expect("frmRivavivir", [&](QDialog& screen) {
        clickButton(screen, sort.button);
        typeKeys("{Esc}");
    });
    JobsScreenMemory memory;
    showJobsScreen(workstation, memory, nullptr);
    EXPECT_EQ(numbersOf(workstation.store.loadJobs()), sort.expected);
}

INSTANTIATE_TEST_SUITE_P(Worked, JobSorts, testing::ValuesIn(sortCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PriceCase {
    const char* name;
    int column; ///< Of the grid, from 1: material, then item and price for straight, light, heavy and stock, then unit.
    const char* typed;
    bool applyToAll;          ///< "Apply Data Entry to all 4 Columns".
    std::vector<int> columns; ///< The columns of row 1 that take the text.
    const char* stored;
};

// Worked by hand from the editor's cell rules. The file holds one value a line, 20 lines a material row, so row 1's
// column c is line c. Trailing blanks are dropped; a price (columns 3, 5, 7, 9) is right-aligned in 10 characters;
// the unit code (column 10) is upper-cased. With "apply to all" a price goes to the four price columns and an item
// name to the four item columns (2, 4, 6, 8).
const PriceCase priceCases[] = {
    {"APriceIsRightAlignedInTen", 3, "1.5", false, {3}, "       1.5"},
    {"APriceGoesToTheFourPriceColumnsWhenAskedFor", 3, "1.5", true, {3, 5, 7, 9}, "       1.5"},
    {"AnItemNameGoesToTheFourItemColumnsWhenAskedFor", 8, "AB1", true, {2, 4, 6, 8}, "AB1"},
    {"TheUnitCodeIsUpperCased", 10, "lb", false, {10}, "LB"},
};

void PrintTo(const PriceCase& price, std::ostream* out) {
    *out << price.name;
}

class UnitPrices : public ProgramForCases<PriceCase> {};

// Job 1234 has no price file: opening makes an empty one, whose offer of short names is declined.
TEST_P(UnitPrices, AreStoredAsTheEditorFormsThem) {
    const PriceCase& price = GetParam();
    Workstation& workstation = station();
    const std::string path = unitPriceFilePath("1234", workstation.shop.settings);
    if (workstation.disk.info(path)) workstation.disk.remove(path);
    dialogs.type("File is empty", "n").expect("frmUnitPric", [&](QDialog& editor) {
        if (price.applyToAll) clickButton(editor, "chkApplycelltoallcolumns");
        widgetNamed(editor, "vaSpread1").setFocus();
        std::string keys;
        for (int column = 1; column < price.column; ++column) keys += "{Right}";
        typeKeys(keys + price.typed + "{Enter}");
        editor.close();
    });
    editUnitPrices(jobNumbered("1234"), workstation, nullptr);

    const std::vector<std::string> lines = readLines(path, workstation.disk).value();
    ASSERT_EQ(lines.size(), 20U * workstation.shop.materials.count());
    for (int column = 1; column <= 20; ++column) {
        const bool takes = std::ranges::find(price.columns, column) != price.columns.end();
        EXPECT_EQ(lines[column - 1], takes ? price.stored : "") << "column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Worked, UnitPrices, testing::ValuesIn(priceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FindCase {
    const char* name;
    const char* typed;
    std::vector<std::pair<const char*, const char*>> answers; ///< Each box that follows, with the keys that answer it.
    int line;                                                 ///< Where the cursor ends, from 1.
};

// Worked by hand from Go/Find Job over four lines:
//   1  1234  Harbor Bridge      Beta Construction
//   2  123   Washington School  Acme Builders
//   3  555   Lincoln School     Acme Builders
//   4  1234  Second Harbor      Gamma
// A job number must equal the whole number, the first such line winning at once. "N=" and "C=" search the name or
// contractor, upper-cased, for the text after the "=" anywhere, offering each match in turn; No goes on, Yes goes
// there, and past the last line a message tells that no (additional) occurrence was found. The cursor starts on
// line 4.
const FindCase findCases[] = {
    {"AJobNumberGoesToItsFirstLineAtOnce", "1234", {}, 1},
    {"AJobNumberIsMatchedWhole", "123", {}, 2},
    {"ANameInSmallLettersIsOfferedLineByLine",
     "n=school",
     {{"Do you want to go directly to Line 2 ?", "n"}, {"Do you want to go directly to Line 3 ?", "y"}},
     3},
    {"DecliningEveryContractorTellsThatNoMoreWereFound",
     "c=acme",
     {{"Do you want to go directly to Line 2 ?", "n"},
      {"Do you want to go directly to Line 3 ?", "n"},
      {"Contractor search: No additional occurrences of ACME were found.", "{Enter}"}},
     4},
    {"ANameFoundNowhereSaysNoOccurrences",
     "n=pier",
     {{"Job Name search: No occurrences of PIER were found.", "{Enter}"}},
     4},
    {"AnUnknownNumberIsNotFound", "999", {{"Job Not Found", "{Enter}"}}, 4},
};

void PrintTo(const FindCase& find, std::ostream* out) {
    *out << find.name;
}

class FindJob : public ProgramForCases<FindCase> {};

TEST_P(FindJob, PutsTheCursorOnTheLineFound) {
    const FindCase& find = GetParam();
    Workstation& workstation = station();
    std::vector<JobRecord> jobs{jobNumbered("1234", "Harbor Bridge"), jobNumbered("123", "Washington School"),
                                jobNumbered("555", "Lincoln School"), jobNumbered("1234", "Second Harbor")};
    jobs[0].customer = "Beta Construction";
    jobs[1].customer = "Acme Builders";
    jobs[2].customer = "Acme Builders";
    jobs[3].customer = "Gamma";
    workstation.store.saveJobs(jobs);

    int line = 0;
    dialogs.expect("frmRivavivir", [&](QDialog& screen) {
        dialogs.type("Go Directly to a Job #", std::string(find.typed) + "{Enter}");
        for (const auto& [box, keys] : find.answers) dialogs.type(box, keys);
        typeKeys("{Down}{Down}{Down}");
        EXPECT_EQ(widgetNamed<RecordGrid>(screen, "zgrid").currentCell().line, 4);
        clickButton(screen, "cmdGotojobnumber");
        line = widgetNamed<RecordGrid>(screen, "zgrid").currentCell().line;
        typeKeys("{Esc}");
    });
    JobsScreenMemory memory;
    showJobsScreen(workstation, memory, nullptr);
    EXPECT_EQ(line, find.line);
}

INSTANTIATE_TEST_SUITE_P(Worked, FindJob, testing::ValuesIn(findCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
