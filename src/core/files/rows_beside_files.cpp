/*
 * Merges a record that the database holds with the same record from the files. The stored copy is
 * the base, and the fields that no column holds are laid over it from the filed one. The header
 * form decides for its release and its job separately.
 */
#include "core/files/rows_beside_files.h"

namespace torvik::rowsBesideFiles {

JobRecord withWhatOnlyTheFileKeeps(JobRecord stored, const JobRecord& filed) {
    stored.weightTotals = filed.weightTotals;
    stored.saveMark = filed.saveMark;
    stored.saveCount = filed.saveCount;
    stored.reserved = filed.reserved;
    return stored;
}

ReleaseRecord withWhatOnlyTheFileKeeps(ReleaseRecord stored, const ReleaseRecord& filed) {
    // Put aside before the file's whole table is laid over it. Only four columns of the total row
    // come back from the database; every other cell stays the file's.
    const WeightTotals totals = stored.weightTotals;
    stored.weightTotals = filed.weightTotals;
    for (const WeightColumn column : {WeightColumn::ShippedStraight, WeightColumn::ShippedBent,
                                      WeightColumn::UnshippedStraight, WeightColumn::UnshippedBent})
        stored.weightTotals.at(WeightTotals::totalRow, column) = totals.at(WeightTotals::totalRow, column);
    stored.oldReleaseNumber = filed.oldReleaseNumber;
    stored.oldShipperLoadNo = filed.oldShipperLoadNo;
    stored.reserved = filed.reserved;
    return stored;
}

BarListHeader withWhatOnlyTheFileKeeps(const BarListHeader& stored, const BarListHeader& filed) {
    // A blank stored number means that there is no row to merge, so that part stays as filed.
    BarListHeader header = filed;
    if (!stored.release.releaseNumber.blank()) header.release = withWhatOnlyTheFileKeeps(stored.release, filed.release);
    if (!stored.job.jobNumber.blank()) header.job = withWhatOnlyTheFileKeeps(stored.job, filed.job);
    return header;
}

bool holdsNoLines(const StoredBarList& list) {
    return list.lines.size() == 1 && list.lines.front() == BarlineRecord{};
}

} // namespace torvik::rowsBesideFiles
