/*
 * Opens the store's database sessions and keeps, in one set of names, the lists whose read was
 * given up, which requireLoaded() refuses to have saved over.
 */
#include "storage/sql_store.h"

#include "core/error.h"
#include "core/settings/connect_string.h"
#include "storage/list_kinds.h"
#include "storage/sql_session.h"

namespace torvik {
using namespace listKinds;

// The store's own address keeps its connection names apart from those of any other store alive at
// the same time.
SqlStore::SqlStore(const Settings& settings, const Disk& disk, Prompter& prompter, const Clock& clock)
    : settings_(settings), disk_(disk), prompter_(prompter), clock_(clock),
      connectionName_(QStringLiteral("torvik-store-%1").arg(reinterpret_cast<quintptr>(this))) {}

// SqlSession cannot be copied, so it is built directly in the caller's place. The count is atomic:
// two threads opening at once get, say, "-1" and "-2".
SqlSession SqlStore::open(SqlReport report) {
    // Each session has a name of its own: a session that another thread holds open is never taken over.
    return SqlSession(connectionText_ ? *connectionText_ : edbConnectString(settings_, disk_),
                      connectionName_ + QStringLiteral("-%1").arg(++sessions_), std::move(report), prompter_,
                      SqlSession::connectSeconds, leave_);
}

void SqlStore::barListLeftUnread(std::string_view path) {
    unread_.insert(barListName(path));
}

void SqlStore::jobsLeftUnread(ProgramMode mode) {
    unread_.insert(jobMasterName(jobKind(mode)));
}

// requireLoaded() must be given exactly this text, or it finds nothing to refuse.
void SqlStore::releasesLeftUnread(std::string_view jobNumber) {
    unread_.insert("The releases of job " + releaseKey(jobNumber));
}

void SqlStore::materialsLeftUnread() {
    unread_.insert("The materials");
}

// A list that was never read passes too: only a name in the set throws.
void SqlStore::requireLoaded(const std::string& list) const {
    if (unread_.contains(list))
        throw Error(list, "its rows could not be read, so they are not saved over; open it again first");
}

} // namespace torvik
