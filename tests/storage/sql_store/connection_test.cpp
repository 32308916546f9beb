#include "core/text/text.h"
#include "database.h"
#include "storage/sql_session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

/// A server on this computer that takes every connection and never says a word: the system completes the connections
/// that are asked for, and nobody reads them.
class SilentServer {
public:
    SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* any = reinterpret_cast<sockaddr*>(&address); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        if (::bind(socket_, any, length) != 0 || ::listen(socket_, 8) != 0 || ::getsockname(socket_, any, &length) != 0)
            ADD_FAILURE() << "no silent server";
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port = 0;

private:
    int socket_;
};

// A server that takes the connection and never answers is given up once the connection's time-out has passed, with
// either driver, and told as a server that cannot be reached.
TEST(SilentServers, AreGivenUpAfterTheConnectionsTimeOut) {
    const SilentServer silent;
    const std::string at = "127.0.0.1;Port=" + std::to_string(silent.port) + ";";
    for (const std::string& text : {"Driver={PostgreSQL Unicode};Servername=" + at + "Database=quenra;Uid=torvik;",
                                    "Driver={FreeTDS};Server=" + at + "Database=quenra;Uid=torvik;TDS_Version=7.4;"}) {
        ScriptedPrompter prompter;
        prompter.answer("Error during EDBfgetahbarlst", Answer::No);
        EXPECT_THROW(SqlSession(text, "silent", {"EDBfgetahbarlst"}, prompter, 1), Error) << text;
        ASSERT_EQ(prompter.questions.size(), 1U) << text;
        const std::string shown = prompter.questions[0].text;
        EXPECT_TRUE(contains(shown, "cannot be reached")) << shown;
        EXPECT_TRUE(contains(lowerCase(shown), "timeout expired")) << shown;
    }
}

} // namespace
} // namespace torvik
