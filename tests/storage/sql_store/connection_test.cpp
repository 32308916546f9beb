#include "database.h"

#include <cstdlib>
#include <fstream>

namespace torvik {
namespace {

constexpr const char* listFile = R"(C:\QUENRA\DATA\BARLISTS\555-1.DET)";

using ConnectionTexts = DatabaseTest;

// A shop names its server in any of the ways that ODBC knows: a data source of odbc.ini, a file data source, or the
// driver itself, each with its pairs in any order and blanks around the signs. The data sources are the test's own,
// found through the variable that names the user's odbc.ini.
TEST_F(ConnectionTexts, EveryStandardFormReachesTheServer) {
    const std::filesystem::path folder = server().folder();
    const std::string socket = folder.string();
    std::ofstream(folder / "odbc.ini") << "[torviktest]\nDriver = PostgreSQL Unicode\nServername = " << socket
                                       << "\nPort = 5432\nDatabase = postgres\nUsername = torvik\n";
    std::ofstream(folder / "shop.dsn") << "[ODBC]\nDRIVER=PostgreSQL Unicode\nSERVERNAME=" << socket
                                       << "\nPORT=5432\nDATABASE=postgres\nUID=torvik\n";
    ASSERT_EQ(setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1), 0);

    const struct {
        const char* form;
        std::string text;
    } cases[] = {
        {"a data source", "DSN=torviktest;"},
        {"a data source without its semicolon", "DSN=torviktest"},
        {"a data source with its login after it", "dsn = torviktest; Uid = torvik;"},
        {"a data source named after its login", "Uid=torvik;DSN=torviktest;"},
        {"a data source that is given its server", "DSN=torviktest;Server=" + socket + ";"},
        {"the suite's older form", "ODBC;Data Source=torviktest; Initial Catalog=postgres; User ID=torvik;"},
        {"a file data source", "FILEDSN=" + (folder / "shop.dsn").string() + ";"},
        {"a driver with blanks around its signs",
         "Driver = {PostgreSQL Unicode}; Servername = " + socket + "; Port=5432; Database=postgres; Uid=torvik;"},
        {"a driver named after its server", "Servername=" + socket +
                                                ";Port=5432;Database=postgres;Uid=torvik;"
                                                "Driver={PostgreSQL Unicode};"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Station here(c.text);
        BarlineRecord line;
        line.line = ++number;
        line.qty = 3;
        line.szGr = "#5";
        here.store.saveBarLines(listFile, std::vector<BarlineRecord>{line});
        const std::optional<StoredBarList> loaded = here.store.loadBarList(listFile);
        ASSERT_TRUE(loaded.has_value());
        ASSERT_EQ(loaded->lines.size(), 1U);
        EXPECT_EQ(loaded->lines[0].line, number);
        EXPECT_TRUE(here.prompter.questions.empty()) << here.prompter.questions.front().text;
    }
    unsetenv("ODBCINI");
}

// A data source that is not there is told as such, and not taken for a name that begins with "DSN=".
TEST_F(ConnectionTexts, AnUnknownDataSourceIsNamedAsItIs) {
    Station here("DSN=nosuchsource;");
    here.prompter.answer("Error during EDBfgetahbarlst", Answer::No);
    EXPECT_THROW(here.store.loadBarList(listFile), Error);
    const std::string shown = here.prompter.questions.at(0).text;
    EXPECT_NE(shown.find("DSN=nosuchsource;"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("DSN=DSN="), std::string::npos) << shown;
}

} // namespace
} // namespace torvik
