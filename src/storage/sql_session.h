#pragma once

#include "storage/record_columns.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <string>

namespace torvik {

class Prompter;

/// How a failing statement is told: the operation's name in "Error during ...", the box's title, and what the user
/// knows the rows by.
struct SqlReport {
    std::string operation;
    std::string title = "File Conversion Error";
    std::string thing;
};

/// One connection to the shop's database, for one operation: it opens when made and closes when destroyed, taking back
/// what its transaction had not committed. A statement that fails is told once and thrown as an `Error`.
class SqlSession {
public:
    /// How long a connection waits for the server to take it: an ODBC call cannot be left while it runs, and the
    /// thread that makes it waits this long for a server that never answers.
    static constexpr int connectSeconds = 15;

    SqlSession(const std::string& connectionText, const QString& connectionName, SqlReport report, Prompter& prompter,
               int connectTimeoutSeconds = connectSeconds);
    ~SqlSession();
    SqlSession(const SqlSession&) = delete;
    SqlSession& operator=(const SqlSession&) = delete;

    /// Later failures are told under this name.
    void reportAs(SqlReport report) { report_ = std::move(report); }

    /// Until commit(), nothing that this session writes is seen by others or stays when it fails.
    void begin(bool serializable = false);
    void commit();

    /// A statement with its values bound in order, run at once.
    QSqlQuery run(const QString& statement, const QVariantList& values = {});
    /// A statement to be bound and run many times.
    QSqlQuery prepare(const QString& statement);
    void execute(QSqlQuery& query);

    [[noreturn]] void fail(const std::string& description);

    /// PostgreSQL, or else SQL Server, the database of the suite.
    SqlDialect dialect() const;

    /// The connection's own ODBC handle, for the statements that bind or fetch many rows at once.
    void* odbcConnection() const;

private:
    SqlReport report_;
    Prompter& prompter_;
    std::string dataSource_; ///< The connection text with its passwords masked.
    QString name_;
    QSqlDatabase database_;
    bool inTransaction_ = false;
};

} // namespace torvik
