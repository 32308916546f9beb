/*
 * Checks how a database connection text is masked for display, rewritten into ODBC's words and
 * shown at start-up. Both functions have to read quoted values the way a driver does, because a
 * semicolon inside quotes or braces does not end a value.
 */
#include "core/settings/connect_string.h"

#include "core/install/load_shop.h"
#include "core/settings/preferences.h"
#include "support/starter_shop.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// A doubled quote or brace belongs to the value, so {a}};b} is one password. A quote that never
// closes hides everything up to the end, and a password nested in another quoted value is masked
// too. The eight stars do not reveal the length.
TEST(ConnectString, NoPartOfAPasswordIsShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"Server=a;Initial Catalog=;", "Server=a;Initial Catalog=;"},
        {"UID=ann;pwd=a=b;Server=a", "UID=ann;pwd=********;Server=a"},
        {"Password = 'a;''b;' ;Database Password=c", "Password =********;Database Password=********"},
        {"PWD={a}};b};UID=ann", "PWD=********;UID=ann"},
        {"PWD=\"never;closed", "PWD=********"},
        {"Extended Properties=\"DSN=a;PWD=b;\"", "Extended Properties=\"DSN=a;PWD=********;\""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(withPasswordsMasked(text), shown) << text;
}

// Empty and false entries are left out, and a quoted password changes to braces with its doubled
// quote made single. A text already in ODBC's words passes unchanged.
TEST(ConnectString, TheSuitesOlderWordsBecomeThoseOfODBC) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(ODBC;Data Source='.\SQLExpress'; Initial Catalog=; Integrated Security=true;)",
         R"(DSN=.\SQLExpress;Trusted_Connection=Yes;)"},
        {"odbc;DSN=shop;Initial Catalog=Quenra;User ID=ann;Password='a;''b';Integrated Security=false",
         "DSN=shop;Database=Quenra;UID=ann;PWD={a;'b};"},
        {"Driver={PostgreSQL Unicode};Servername=db;Database=shop;",
         "Driver={PostgreSQL Unicode};Servername=db;Database=shop;"},
    };
    for (const auto& [text, odbc] : cases) EXPECT_EQ(odbcConnectionText(text), odbc) << text;
}

TEST(ConnectString, StartUpShowsItOnlyToDebugAShopThatUsesTheDatabase) {
    TestWorkstation station;
    station.disk.put(R"(C:\QUENRA\SYSTEM\misc\EDBconnectstring.txt)", " Server=a;PWD=secret \r\nsecond line");
    changePreference(station, &Settings::keywords, "debugedb");
    loadShop(station);
    EXPECT_TRUE(station.prompter.messages.empty());

    changePreference(station, &Settings::edbUsing, "EDBUSING");
    loadShop(station);
    // Messages add up over both loads, so one message here comes from the second. ASSERT stops the
    // test before an empty list is indexed.
    ASSERT_EQ(station.prompter.messages.size(), 1U);
    EXPECT_EQ(station.prompter.messages[0].text, "connect string is Server=a;PWD=********");
}

} // namespace
} // namespace torvik
