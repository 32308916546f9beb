#include "storage/sql_store.h"

#include "core/settings/settings.h"
#include "storage/list_kinds.h"
#include "storage/seen_rows.h"
#include "storage/table_reads.h"
#include "storage/table_writes.h"

// The lines of a release's two lists as one: emptied with its delete, and given its new number with its rename.

namespace torvik {
using namespace tableRows;
using namespace listKinds;

SqlStore::EmptiedLists SqlStore::emptyRelease(SqlSession& session, const std::string& release) {
    EmptiedLists lists;
    for (const char* extension : {".DET", ".DAT"}) {
        const std::string path = release + extension;
        bool again = false;
        std::optional<std::size_t> rowsPrint;
        lists.emplace_back(barListName(path), replaceLines(session, path, {}, ProgramMode::Detailing, true, true, again,
                                                           nullptr, rowsPrint));
    }
    return lists;
}

void SqlStore::emptied(EmptiedLists& lists) {
    for (auto& [list, written] : lists) {
        if (written) seen_[list] = std::move(*written);
        seenLines_[list].clear();
        kept_.erase(list);
    }
}

namespace {

/// The rows of a release's detailing file and of its production list; in estimating mode, of the estimate.
QString bothLists(ProgramMode mode = ProgramMode::Detailing) {
    if (mode == ProgramMode::Estimating) return QStringLiteral(" AND bardetest = %1").arg(estimatingKind);
    return QStringLiteral(" AND bardetest IN (%1, %2)").arg(detailingKind).arg(productionKind);
}

} // namespace

bool SqlStore::holdsLines(SqlSession& session, const std::string& key, ProgramMode mode) {
    return session.run("SELECT line FROM Barlines WHERE " + keyIs("releasenumber") + bothLists(mode), {text(key)})
        .next();
}

void SqlStore::moveLines(SqlSession& session, const std::string& key, const std::string& newKey, ProgramMode mode) {
    // The rows change their number as they stand, in one statement: what their lines could not hold goes with them.
    // The production list's go with the detailing file's, as the release's files of both take the new number.
    session.run("UPDATE Barlines SET releasenumber = ? WHERE " + keyIs("releasenumber") + bothLists(mode),
                {text(newKey), text(key)});
}

StoredRename SqlStore::renameStoredRelease(std::string_view jobNumber, std::string_view from, std::string_view to) {
    if (settings_.readOnlyMode) return StoredRename::NoneStored;
    const std::string job = releaseKey(jobNumber);
    const std::string key = releaseKey(from);
    const std::string newKey = releaseKey(to);
    SqlSession session = open({"EDBfputahrellst", "File Conversion Error", "The releases of job " + job});
    session.begin();
    holdForSave(session, "Releases");
    holdForSave(session, "Barlines");
    const QString release = "SELECT line FROM Releases WHERE " + keyIs("jobnumber") + " AND " + keyIs("releasenumber");
    if (session.run(release, {text(job), text(newKey)}).next() || holdsLines(session, newKey))
        return StoredRename::NumberTaken;
    const bool hasRow = session.run(release, {text(job), text(key)}).next();
    const bool hasLines = holdsLines(session, key);
    if (!hasRow && !hasLines) return StoredRename::NoneStored;
    session.run("UPDATE Releases SET releasenumber = ? WHERE " + keyIs("jobnumber") + " AND " + keyIs("releasenumber"),
                {text(newKey), text(job), text(key)});
    moveLines(session, key, newKey);
    session.commit();
    carryLines(key, newKey);
    // The job's releases are to be read again before they are saved: this store's last reading of them is gone.
    seen_.erase("The releases of job " + job);
    return StoredRename::Moved;
}

void SqlStore::carryLines(const std::string& key, const std::string& newKey, ProgramMode mode) {
    // What this store knew of the rows under the old number it knows of them under the new one.
    const bool estimate = mode == ProgramMode::Estimating;
    for (const char* extension : {".DAT", ".DET"}) {
        if (estimate && std::string_view(extension) == ".DET") continue;
        const std::string was = barListName(key + extension, mode);
        const std::string is = barListName(newKey + extension, mode);
        const auto carry = [&](auto& known) {
            auto node = known.extract(was);
            known.erase(is);
            if (!node.empty()) {
                node.key() = is;
                known.insert(std::move(node));
            }
        };
        carry(seen_);
        carry(seenLines_);
        carry(kept_);
        seenHeaders_.erase(was);
        seenHeaders_.erase(is);
        if (unread_.erase(was) > 0) unread_.insert(is);
    }
}

} // namespace torvik
