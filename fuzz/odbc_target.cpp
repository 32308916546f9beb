// How the database is reached: the first line of the input is the shop's connection text, in the suite's older form
// or in ODBC's own, and the rest is a file data source (.dsn), which stands where the text says "{dsn}". The text is
// made into what the driver is given, as a connection is, and masked as it is shown. The same text, with the same
// file, always gives the same name; without the file it gives that name still, when the file was not read, or none.
#include "core/settings/connect_string.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"
#include "storage/odbc_database_name.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace torvik {
namespace {

std::filesystem::path dataSourceFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("torvik-fuzz-" + std::to_string(getpid()) + ".dsn");
    return file;
}

void run(std::string_view input, const TestWorkstation&) {
    const std::string text = replaceAll(takeUpTo('\n', input), "{dsn}", dataSourceFile().string());
    std::ofstream(dataSourceFile(), std::ios::binary | std::ios::trunc) << input;
    withPasswordsMasked(text);
    const std::string connection = odbcConnectionText(text);
    withPasswordsMasked(connection);
    const std::optional<QString> name = odbcDatabaseName(connection);
    requireInvariant(odbcDatabaseName(connection) == name, "the same text gives the same name");
    std::filesystem::remove(dataSourceFile());
    const std::optional<QString> without = odbcDatabaseName(connection);
    requireInvariant(!without || without == name, "a file data source that is not there gives no name");
}

std::vector<std::string> seeds(const TestWorkstation&) {
    constexpr const char* dataSource = "[ODBC]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER=db.shop.lan\r\nPORT=5432\r\n"
                                       "DATABASE=rebar\r\nUID=detail\r\n";
    return {
        std::string("FILEDSN={dsn};PWD={se;cr}}et};\n") + dataSource,
        std::string("DRIVER={PostgreSQL Unicode};FILEDSN={dsn};Database=other\n") + dataSource,
        std::string("ODBC;Data Source={dsn}; Initial Catalog=rebar; User ID=sa; Password=pa;ss;\n") + dataSource,
        std::string(R"(ODBC;Data Source='.\SQLExpress'; Initial Catalog=; Integrated Security=true;)") + '\n',
        "DSN=Shop;UID=detail;PWD=\"x;y\";SERVER=db\n",
        "Shop data\n",
        "FILEDSN={dsn}\n[odbc]\n; a note\nDSN=Loop\nSAVEFILE=x.dsn\n[Other]\nDRIVER=none\n",
    };
}

} // namespace

FuzzTarget odbcTarget() {
    return {"odbc", run, seeds};
}

} // namespace torvik
