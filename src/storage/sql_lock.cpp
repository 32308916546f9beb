#include "storage/sql_store.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/processes.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_lock.h"
#include "core/settings/settings.h"
#include "platform/qt_text.h"
#include "storage/list_kinds.h"
#include "storage/table_columns.h"

#include <QDateTime>
#include <QSqlError>

#include <fmt/core.h>

#include <utility>

namespace torvik {
using namespace tableRows;
namespace {

/// The row of a lock in `Filelocks`. The job master's is a row of "Jobs". A job's lock keeps the rows of its releases
/// and its bar lists, which every workstation of the database shares whatever its data folder: it is a row of
/// "Releases" with the job's number.
struct LockRow {
    QString table;
    std::optional<QString> job;

    QString where() const {
        return job ? QStringLiteral("locktablename = ? AND ") + keyIs("locktablenamerelno")
                   : QStringLiteral("locktablename = ?");
    }
    QVariantList binds() const {
        if (job) return {table, *job};
        return {table};
    }
    std::string id() const { return fromQString(table + QLatin1Char('/') + job.value_or(QString())); }
    /// Of a test, or of a take or a giving up.
    SqlReport report(bool changes) const {
        if (!job)
            return {changes ? "EDBLocjobmasfilenow" : "EDBLocjobmasfileis", "File Conversion Error",
                    "The lock of the job master"};
        return {changes ? "EDBLocjobfilenow" : "EDBLocjobfileis", "File Conversion Error",
                "The lock of job " + fromQString(*job)};
    }
};

const QString jobLockTable = QStringLiteral("Releases");

LockRow rowOf(const LockName& lock) {
    if (lock.jobNumber) return {jobLockTable, toQString(listKinds::releaseKey(*lock.jobNumber))};
    return {QStringLiteral("Jobs"), std::nullopt};
}

/// The row of a lock from its id().
LockRow rowOfId(const std::string& id) {
    const std::size_t slash = id.find('/');
    const QString table = toQString(id.substr(0, slash));
    if (table != jobLockTable) return {table, std::nullopt};
    return {table, toQString(id.substr(slash + 1))};
}

} // namespace

std::optional<LockHolder> SqlStore::lockHolder(const LockName& lock) {
    const LockRow row = rowOf(lock);
    SqlSession session = open(row.report(false));
    QSqlQuery query = session.run("SELECT name, datetimelockset FROM Filelocks WHERE " + row.where(), row.binds());
    if (!query.next()) {
        if (query.lastError().isValid()) session.fail(fromQString(query.lastError().text()));
        return std::nullopt;
    }
    const QDateTime set = query.value(1).toDateTime();
    const DateTime moment{set.date().year(), set.date().month(),  set.date().day(),
                          set.time().hour(), set.time().minute(), set.time().second()};
    // The suite shows the time first: "02:05 PM Saturday, Mar 15 1997".
    const std::string since = fmt::format("{:02}:{:02} {} {}", (moment.hour + 11) % 12 + 1, moment.minute,
                                          moment.hour < 12 ? "AM" : "PM", longDateText(moment));
    return LockHolder{storedText(fromQString(query.value(0).toString())), since};
}

std::string SqlStore::lockSignature() const {
    if (!processes_) return {};
    // The computer's name gives way to the process number, which tells the run.
    constexpr std::size_t columnWidth = 50;
    const std::int64_t process = processes_->ownId();
    const std::size_t room = columnWidth - lockSignatureText({"", process}).size();
    return lockSignatureText({processes_->computerName().substr(0, room), process});
}

bool SqlStore::leftBehindHere(const QString& signature) const {
    if (!processes_) return false;
    const std::optional<LockSignature> run = readLockSignature(fromQString(signature));
    const std::optional<LockSignature> own = readLockSignature(lockSignature());
    if (!run || !own || run->computer != own->computer) return false;
    // This run holds none of the rows that it is asked about: one with its own number is one that it gave up and
    // could not delete, or that an ended run of the same number left.
    return run->process == own->process || !processes_->runs(run->process);
}

// Every workstation of the shop has the same blank user name, so a row of that name is another's as much as ours:
// only the takes of this run count as our own, and the rows that a run of this computer left, which it takes back.
// The test and the take are one serializable transaction, so that two workstations that take at the same moment do
// not both get the lock.
bool SqlStore::takeLock(const LockName& lock) {
    const LockRow row = rowOf(lock);
    if (const auto own = lockTakes_.find(row.id()); own != lockTakes_.end()) {
        ++own->second;
        return true;
    }
    SqlSession session = open(row.report(true));
    session.begin(true);
    QSqlQuery held = session.run("SELECT locksetbyprocess FROM Filelocks WHERE " + row.where(), row.binds());
    bool leftBehind = false;
    while (held.next()) {
        if (!leftBehindHere(held.value(0).toString())) return false;
        leftBehind = true;
    }
    if (held.lastError().isValid()) session.fail(fromQString(held.lastError().text()));
    held.finish();
    if (leftBehind) session.run("DELETE FROM Filelocks WHERE " + row.where(), row.binds());
    const DateTime now = clock_.now();
    const QDateTime moment(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute, now.second));
    session.run("INSERT INTO Filelocks (name, locktablename, locktablenamerelno, locksetbyprocess, datetimelockset) "
                "VALUES (?, ?, ?, ?, ?)",
                {text(storedText(settings_.edbUserName)), row.table, row.job.value_or(QString("")),
                 text(lockSignature()), moment});
    session.commit();
    lockTakes_[row.id()] = 1;
    return true;
}

void SqlStore::giveUpLock(const LockName& lock) {
    const auto held = lockTakes_.find(rowOf(lock).id());
    if (held == lockTakes_.end() || --held->second > 0) return;
    const std::string id = held->first;
    lockTakes_.erase(held);
    deleteLockRow(id);
}

void SqlStore::deleteLockRow(const std::string& id) {
    const LockRow row = rowOfId(id);
    try {
        SqlSession session = open(row.report(true));
        QVariantList binds = row.binds();
        binds.push_back(text(storedText(settings_.edbUserName)));
        session.run("DELETE FROM Filelocks WHERE " + row.where() + " AND " + keyIs("name"), binds);
    } catch (const Error& failure) {
        prompter_.tell({"Lock Not Removed",
                        std::string(failure.what()) + "\n\nOthers are locked out until this row is deleted" +
                            (processes_ ? "; this computer takes it back as it next takes the lock." : "."),
                        Icon::Warning});
    }
}

void SqlStore::giveUpEveryLock() {
    for (const auto& held : std::exchange(lockTakes_, {})) deleteLockRow(held.first);
}

void SqlStore::clearJobLocks() {
    SqlSession session = open({"EDBLocjobfilenow", "File Conversion Error", "The locks of the jobs"});
    session.run("DELETE FROM Filelocks WHERE locktablename = ?", {jobLockTable});
}

} // namespace torvik
