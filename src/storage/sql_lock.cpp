#include "storage/sql_store.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/settings/settings.h"
#include "storage/table_rows.h"

#include <QDateTime>
#include <QSqlError>

#include <fmt/core.h>

namespace torvik {
using namespace tableRows;
namespace {

const QString jobsLockName = QStringLiteral("Jobs");

} // namespace

std::optional<LockHolder> SqlStore::lockHolder(const LockName& lock) {
    if (lock.jobNumber) throw std::logic_error("a job's lock is kept in a file");
    SqlSession session = open({"EDBLocjobmasfileis", "File Conversion Error", "The lock of the job master"});
    QSqlQuery query =
        session.run("SELECT name, datetimelockset FROM Filelocks WHERE locktablename = ?", {jobsLockName});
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

// Every workstation of the shop has the same blank user name, so a row of that name is another's as much as ours:
// only the takes of this run count as our own. The test and the take are one serializable transaction, so that two
// workstations that take at the same moment do not both get the lock.
bool SqlStore::takeLock(const LockName& lock) {
    if (lock.jobNumber) throw std::logic_error("a job's lock is kept in a file");
    if (lockTakes_ > 0) {
        ++lockTakes_;
        return true;
    }
    SqlSession session = open({"EDBLocjobmasfilenow", "File Conversion Error", "The lock of the job master"});
    session.begin(true);
    QSqlQuery held = session.run("SELECT COUNT(*) FROM Filelocks WHERE locktablename = ?", {jobsLockName});
    if (!held.next()) session.fail(fromQString(held.lastError().text()));
    if (held.value(0).toInt() > 0) return false;
    held.finish();
    const DateTime now = clock_.now();
    const QDateTime moment(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute, now.second));
    session.run("INSERT INTO Filelocks (name, locktablename, locktablenamerelno, locksetbyprocess, datetimelockset) "
                "VALUES (?, ?, ?, ?, ?)",
                {text(storedText(settings_.edbUserName)), jobsLockName, QString(""), QString(""), moment});
    session.commit();
    lockTakes_ = 1;
    return true;
}

void SqlStore::giveUpLock(const LockName& lock) {
    if (lock.jobNumber || lockTakes_ == 0 || --lockTakes_ > 0) return;
    try {
        SqlSession session = open({"EDBLocjobmasfilenow", "File Conversion Error", "The lock of the job master"});
        session.run("DELETE FROM Filelocks WHERE locktablename = ? AND " + keyIs("name"),
                    {jobsLockName, text(storedText(settings_.edbUserName))});
    } catch (const Error& failure) {
        prompter_.tell({"Lock Not Removed",
                        std::string(failure.what()) + "\n\nOthers are locked out until this row is deleted.",
                        Icon::Warning});
    }
}

} // namespace torvik
