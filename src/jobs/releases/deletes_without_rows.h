#pragma once

#include <string>
#include <string_view>

namespace torvik {

struct StoredRowsOfJob;
struct Workstation;

// A release deleted while the shop's database is not in use goes from its files alone: the database does not hear of
// it, and its rows would list it again once the database is in use. A release renamed so keeps its rows under the old
// number. So its job keeps a note of both beside its release file (REL\<job>.DRL, in the order made: a deleted
// release's number a line, a renamed one's old number and new), which the database's mode carries out. A job deleted
// so is noted in the same way beside the job master (JOBMAS.DJL, a job number a line), with its releases, and so is a
// job given a new number (its old number and its new, a line).

/// Notes the deleted release in its job's note, where the database is not in use.
void noteDeletedWithoutRows(std::string_view jobNumber, std::string_view release, Workstation& station);

/// Notes the renamed release in its job's note, where the database is not in use.
void noteRenamedWithoutRows(std::string_view jobNumber, std::string_view from, std::string_view to,
                            Workstation& station);

/// Notes the deleted job beside the job master, where the database is not in use.
void noteJobDeletedWithoutRows(std::string_view jobNumber, Workstation& station);

/// Notes the job given a new number beside the job master (its old number and its new, a line), where the database is
/// not in use. The job's note of its releases goes over to the new number, with their numbers.
void noteJobRenumberedWithoutRows(std::string_view from, std::string_view to, Workstation& station);

/// "2 releases of this job and 5 lines of their bar lists"
std::string storedRowsOfJobText(const StoredRowsOfJob& stored);

/// In database mode, each change of the job's note in its order. A rename gives the release's row and the lines of
/// both its lists the new number in one step, or, where rows stand under the new number already, keeps the old one,
/// which is told. A delete, of a release that has no bar-list file again but one that a later rename gave its number:
/// where the database still holds its row or lines, asks, with their count, whether they go as well, in one step, and
/// keeps them on No, which lists the release again. The note then goes. A change that is refused as another
/// workstation has changed the rows, or that fails, stays in it for the next time, with those after it.
void settleDeletesWithoutRows(std::string_view jobNumber, Workstation& station);
/// The same for each job that the job master's note names, in its order, its row of Jobs with the rows of its
/// releases, while this run holds the job master's lock; a deleted job that the job master file lists again is passed
/// over, unless a later renumbering gave another job its number. A renumbering gives the job's row of Jobs, its
/// releases' rows and their lines the new number in one step, or, where rows stand under it already, keeps the old
/// one, which is told.
void settleJobDeletesWithoutRows(Workstation& station);
/// The jobs and then the releases of every job that has a note, as the program starts.
void settleEveryDeleteWithoutRows(Workstation& station);

} // namespace torvik
