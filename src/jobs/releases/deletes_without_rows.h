#pragma once

#include <string_view>

namespace torvik {

struct Workstation;

// A release deleted while the shop's database is not in use goes from its files alone: the database does not hear of
// it, and its rows would list it again once the database is in use. So its job keeps a note of it beside its release
// file (REL\<job>.DRL, a release number a line), which the database's mode carries out.

/// Notes the deleted release in its job's note, where the database is not in use.
void noteDeletedWithoutRows(std::string_view jobNumber, std::string_view release, Workstation& station);

/// In database mode, for each release that the job's note names and that has no bar-list file again: where the
/// database still holds its row or lines, asks, with their count, whether they go as well, and keeps them on No, which
/// lists the release again. The note then goes. A refusal or a failure keeps the note for the next time.
void settleDeletesWithoutRows(std::string_view jobNumber, Workstation& station);
/// The same for every job that has a note, as the program starts.
void settleEveryDeleteWithoutRows(Workstation& station);

} // namespace torvik
