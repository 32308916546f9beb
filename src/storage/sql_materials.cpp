/*
 * Reads the materials as a table of fixed length and replaces the stored rows as a whole, in one
 * transaction.
 */
#include "storage/sql_store.h"

#include "core/error.h"
#include "core/files/shop_tables.h"
#include "core/settings/settings.h"
#include "storage/table_reads.h"
#include "storage/table_writes.h"

#include <algorithm>

namespace torvik {
using namespace tableRows;

std::vector<MaterialRecord> SqlStore::loadMaterialLines() {
    const std::string list = "The materials";
    unread_.insert(list);
    SqlSession session = open({"EDBfgetahmaterials", "File Conversion Error", list});
    std::vector<MaterialRecord> lines = readRows(session, materialsTable(), "1 = 1", {});
    unread_.erase(list);
    // A shorter table is filled up with default records and a longer one is cut, so the caller
    // gets materialLineCount lines either way.
    lines.resize(materialLineCount);
    return lines;
}

void SqlStore::saveMaterials(std::span<const MaterialRecord> lines) {
    if (settings_.readOnlyMode) return;
    const std::string list = "The materials";
    // True of an empty span as well, so neither no lines nor only blank ones get as far as the
    // DELETE.
    if (std::ranges::all_of(lines, [](const MaterialRecord& line) { return line.mat6.blank(); }))
        throw Error(list, "a table without materials is not saved");
    requireLoaded(list);
    SqlSession session = open({"EDBfputahmaterials", "EDB Error", list});
    session.begin();
    session.run("DELETE FROM Materials");
    std::vector<NewRow<MaterialRecord>> rows;
    for (const MaterialRecord& line : lines.first(std::min(lines.size(), materialLineCount))) {
        // Blank lines leave no gap: if only the first and third are filled, they get the row
        // numbers of 0 and 1.
        if (!line.mat6.blank()) rows.push_back({&line, {.line = rowNumber(rows.size()), .kind = 0, .key = {}}});
    }
    insertRows(session, materialsTable(), rows);
    session.commit();
}

} // namespace torvik
