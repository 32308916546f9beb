#include "storage/sql_session.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/settings/connect_string.h"
#include "platform/qt_text.h"
#include "storage/odbc_database_name.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include <sql.h>

#include <stdexcept>

namespace torvik {
namespace {

std::string describe(const QSqlError& error) {
    const QString text = error.text().trimmed();
    return fromQString(text.isEmpty() ? QStringLiteral("the database gave no reason") : text);
}

/// What the write's own thread finds once it has been left: the waiting thread has told the user.
Error leftWrite() {
    return Error("The database", "the wait for the save was cancelled, so nothing of it is committed");
}

} // namespace

bool WriteLeave::leave() {
    const std::lock_guard lock(mutex_);
    if (sent_) return false;
    left_ = true;
    // A driver may not interrupt it, but its commit is never sent either way.
    if (statement_) SQLCancel(statement_);
    return true;
}

void WriteLeave::beforeStatement(bool commitsItself) {
    const std::lock_guard lock(mutex_);
    if (left_) throw leftWrite();
    if (commitsItself) sent_ = true;
}

void WriteLeave::beforeCommit() {
    beforeStatement(true);
}

void WriteLeave::running(void* statement) {
    const std::lock_guard lock(mutex_);
    statement_ = statement;
}

SqlSession::Running::Running(SqlSession& session, void* statement) : leave_(session.leave_) {
    if (!leave_) return;
    leave_->beforeStatement(!session.inTransaction_ && !session.settingUp_);
    leave_->running(statement);
}

SqlSession::Running::~Running() {
    if (leave_) leave_->running(nullptr);
}

SqlSession::SqlSession(const std::string& connectionText, const QString& connectionName, SqlReport report,
                       Prompter& prompter, int connectTimeoutSeconds, WriteLeave* leave)
    : report_(std::move(report)), prompter_(prompter), dataSource_(withPasswordsMasked(connectionText)),
      name_(connectionName), leave_(leave) {
    const std::optional<QString> databaseName = odbcDatabaseName(odbcConnectionText(connectionText));
    if (!databaseName)
        fail("the data source " + dataSource_ +
             " cannot be reached: its file data source cannot be read, or it holds \".dsn\" elsewhere than in "
             "the name of a file data source");
    database_ = QSqlDatabase::addDatabase("QODBC", name_);
    database_.setDatabaseName(*databaseName);
    // Without it a server that takes the connection and says nothing is waited for without end.
    database_.setConnectOptions(QString("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(connectTimeoutSeconds));
    if (!database_.open()) {
        const std::string cause = withPasswordsMasked(describe(database_.lastError()));
        // No destructor runs for a session that is not made.
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        fail("the data source " + dataSource_ + " cannot be reached: " + cause);
    }
}

SqlSession::~SqlSession() {
    if (inTransaction_) database_.rollback();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void SqlSession::begin(bool serializable) {
    // For the connection's transactions to come: the drivers keep each statement of a transaction apart, and the
    // isolation of a transaction cannot be changed from within it.
    if (serializable) {
        settingUp_ = true;
        run(dialect() == SqlDialect::PostgreSql
                ? "SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE"
                : "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE");
        settingUp_ = false;
    }
    if (!database_.transaction()) fail(describe(database_.lastError()));
    inTransaction_ = true;
}

void SqlSession::commit() {
    if (leave_) leave_->beforeCommit();
    if (!database_.commit()) fail(describe(database_.lastError()));
    inTransaction_ = false;
}

QSqlQuery SqlSession::prepare(const QString& statement) {
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(statement)) fail(describe(query.lastError()));
    return query;
}

void SqlSession::execute(QSqlQuery& query) {
    const QVariant handle = query.result()->handle();
    const Running running(*this, handle.metaType() == QMetaType::fromType<void*>()
                                     ? *static_cast<void* const*>(handle.constData())
                                     : nullptr);
    if (!query.exec()) fail(describe(query.lastError()));
}

QSqlQuery SqlSession::run(const QString& statement, const QVariantList& values) {
    QSqlQuery query = prepare(statement);
    for (const QVariant& value : values) query.addBindValue(value);
    execute(query);
    return query;
}

SqlDialect SqlSession::dialect() const {
    return database_.driver()->dbmsType() == QSqlDriver::PostgreSQL ? SqlDialect::PostgreSql : SqlDialect::SqlServer;
}

void* SqlSession::odbcConnection() const {
    const QVariant handle = database_.driver()->handle();
    if (database_.driverName() != QLatin1String("QODBC") || handle.metaType() != QMetaType::fromType<void*>())
        throw std::logic_error("the connection is not made through ODBC");
    return *static_cast<void* const*>(handle.constData());
}

void SqlSession::fail(const std::string& description) {
    if (inTransaction_) {
        database_.rollback();
        inTransaction_ = false;
    }
    // Either answer ends the operation: what it wrote is taken back, so there is nothing to go on with. Being no
    // question about the data, it takes the keys pressed once it could be read.
    prompter_.ask({.title = report_.title,
                   .text = description + "\nError during " + report_.operation + ". Continue anyway? ",
                   .icon = Icon::Error,
                   .buttons = Buttons::YesNo,
                   .defaultAnswer = Answer::No,
                   .asked = Asked::Always});
    throw Error(report_.thing.empty() ? "The database " + dataSource_ : report_.thing, description);
}

} // namespace torvik
