#include "benchmarks.h"
#include "core/error.h"
#include "core/records/record_rules.h"
#include "installation.h"
#include "limits.h"
#include "platform/qt_text.h"
#include "storage/record_columns.h"
#include "storage/sql_store.h"
#include "support/postgres_server.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <fstream>
#include <memory>

namespace torvik {

/// The installation's list in a server of its own.
struct DatabaseSite {
    explicit DatabaseSite(Installation& installation) : site(installation) {
        server.sql(schemaScript(SqlDialect::PostgreSql));
        site.disk.replace(site.shop.settings.miscFolder + "EDBconnectstring.txt", server.connectionText());
        writeCopyFile();
    }

    /// The rows as the store would write them, for the server to read on its own.
    void writeCopyFile() {
        const SqlTable<BarlineRecord> table = barlinesTable();
        std::ofstream file(copyFile());
        for (const BarlineRecord& line : site.lines) {
            if (!keepsItsSize(line)) continue;
            const RowKeys keys{.line = line.line, .kind = 1, .key = "1234-1"};
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const SqlColumn<BarlineRecord>& column = table.columns[i];
                const std::string value = fromQString(column.value(line, keys).toString());
                file << (i > 0 ? "," : "") << (column.kind == SqlKind::Text ? "\"" + value + "\"" : value);
            }
            file << "\n";
        }
    }

    std::string copyFile() const { return (server.folder() / "list.csv").string(); }

    Installation& site;
    int saves = 0; ///< Of the changed list, which alternates between two.
    PostgresServer server;
    SqlStore store{site.shop.settings, site.disk, site.prompter, site.clock};
};

namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

constexpr const char* listPath = R"(C:\QUENRA\DATA\BARLISTS\1234-1.DET)";

/// A connection opened for one round, as the store opens one for each call.
class PlainConnection {
public:
    explicit PlainConnection(const DatabaseSite& database) {
        connection_ = QSqlDatabase::addDatabase("QODBC", name_);
        connection_.setDatabaseName(QString::fromStdString(database.server.connectionText()));
        opened_ = connection_.open();
    }
    ~PlainConnection() {
        connection_.close();
        connection_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    /// False when a statement fails.
    bool run(const QString& statement) {
        QSqlQuery query(connection_);
        return opened_ && query.exec(statement);
    }
    QSqlDatabase& connection() { return connection_; }
    bool opened() const { return opened_; }

private:
    QString name_ = "plain";
    QSqlDatabase connection_;
    bool opened_ = false;
};

/// A save and a load of the list beside the same rows replaced by the server's own bulk load from a file that it reads
/// itself, in one transaction, and then written out by the server to a file of its own: the floor of any save and load
/// through a connection, which writes the rows and reads them back.
void saveAndLoadBesideCopy(State& state, DatabaseSite& database) {
    // The copy between the saves writes the same rows through a connection of its own, as another workstation
    // would: the store reads them again before it saves over them, as the program does.
    std::vector<BarlineRecord> lines;
    try {
        // The first round stores the list.
        const std::optional<StoredBarList> read = database.store.loadBarList(listPath);
        lines = read ? read->lines : database.site.lines;
    } catch (const Error& failure) {
        return state.SkipWithError(failure.what());
    }
    // A list saved as it was read writes nothing: each round changes one line of the list as read, and the save
    // writes the whole list.
    const auto changed = std::ranges::find_if(lines, [](const BarlineRecord& line) { return !line.szGr.blank(); });
    if (changed == lines.end()) return state.SkipWithError("the list has no bar line");
    const QString list = "releasenumber = '1234-1' AND bardetest = 1";
    const QString copyIn = QString::fromStdString("COPY Barlines FROM '" + database.copyFile() + "' CSV");
    const QString copyOut = "COPY (SELECT * FROM Barlines WHERE " + list + " ORDER BY line) TO '" +
                            QString::fromStdString(database.copyFile()) + ".out' CSV";
    std::vector<NamedPass> works = {
        {"databaseSaveLoad", {.run = [&]() -> Refusal {
             try {
                 changed->qty += ++database.saves % 2 == 0 ? -1 : 1;
                 database.store.saveBarLines(listPath, lines);
                 const std::optional<StoredBarList> loaded = database.store.loadBarList(listPath);
                 if (!loaded || loaded->lines.size() < database.site.lines.size() / 2)
                     return "the list did not come back";
             } catch (const Error& failure) {
                 return failure.what();
             }
             return passed;
         }}},
        {"databaseCopyBothWays", {.run = [&]() -> Refusal {
             PlainConnection plain(database);
             plain.connection().transaction();
             const bool copied = plain.run("DELETE FROM Barlines WHERE " + list) && plain.run(copyIn);
             if (!copied || !plain.connection().commit()) return "the rows could not be copied";
             if (!plain.run(copyOut)) return "the rows could not be read back";
             return passed;
         }}},
    };
    timeSideBySide(state, works);
}

/// Each iteration of a connection and of its plain connection makes so many, so that it takes more than 3 ms: with one,
/// the plain connection took 2.8 ms.
constexpr int connectionsAnIteration = 3;

/// A connection of its own, opened and asked the least that a server answers.
void plainConnect(State& state, DatabaseSite& database) {
    for ([[maybe_unused]] auto round : state) {
        for (int n = 0; n < connectionsAnIteration; ++n) {
            PlainConnection plain(database);
            if (!plain.run("SELECT 1")) return state.SkipWithError("the server did not answer");
        }
    }
    state.counters[passesCounter] = connectionsAnIteration;
}

/// What each call of the store pays before it does anything.
void connect(State& state, DatabaseSite& database) {
    for ([[maybe_unused]] auto round : state)
        for (int n = 0; n < connectionsAnIteration; ++n) DoNotOptimize(database.store.lockHolder({}));
    state.counters[passesCounter] = connectionsAnIteration;
}

} // namespace

std::shared_ptr<DatabaseSite> addDatabaseBenchmarks(Installation& installation) {
    if (!PostgresServer::programs()) return nullptr;
    auto database = std::make_shared<DatabaseSite>(installation);
    addBenchmark("databaseSaveLoadBesideCopy", saveAndLoadBesideCopy, *database).Iterations(2);
    addBenchmark("databaseConnect", connect, *database);
    addBenchmark("plainConnect", plainConnect, *database);
    return database;
}

} // namespace torvik
