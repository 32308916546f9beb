#pragma once

#include "storage/record_columns.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <mutex>
#include <string>

namespace torvik {

class Prompter;

/// How a write that another thread waits for is left. Until the write sends its commit, leaving it keeps the commit
/// from ever being sent and interrupts the statement that runs, so that the server takes back what it wrote; once
/// the commit is sent, only the server's answer tells whether the write was made, and leaving it gives false.
class WriteLeave {
public:
    /// From the thread that waits. True when nothing of the write will be committed.
    bool leave();
    /// On the write's thread, before each statement; one outside a transaction commits itself. Throws once left.
    void beforeStatement(bool commitsItself);
    /// On the write's thread, just before the commit is sent. Throws once left.
    void beforeCommit();
    /// The statement that leave() interrupts; null once it has ended, before it is freed.
    void running(void* statement);

private:
    std::mutex mutex_;
    bool left_ = false;
    bool sent_ = false;
    void* statement_ = nullptr;
};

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

    /// With `leave`, its statements and its commit can be left from another thread.
    SqlSession(const std::string& connectionText, const QString& connectionName, SqlReport report, Prompter& prompter,
               int connectTimeoutSeconds = connectSeconds, WriteLeave* leave = nullptr);
    ~SqlSession();
    SqlSession(const SqlSession&) = delete;
    SqlSession& operator=(const SqlSession&) = delete;

    /// Later failures are told under this name.
    void reportAs(SqlReport report) { report_ = std::move(report); }
    /// While a statement of the connection's own ODBC handle runs: the one that a leave interrupts.
    class Running {
    public:
        Running(SqlSession& session, void* statement);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        WriteLeave* leave_;
    };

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
    WriteLeave* leave_ = nullptr;
    /// While begin() sets the connection up: its statements write nothing.
    bool settingUp_ = false;
};

} // namespace torvik
