#pragma once

#include "barlist/commands/find_text.h"
#include "barlist/commands/line_range.h"
#include "print/detailing/detailing_printout.h"
#include "screens/detailing/release_commands.h"

namespace torvik {

class OpenRelease;
class ReleaseSession;
struct LineRangeEntries;

/// The commands on the whole list: each asks its inputs, runs its rule, and brings drawing and cursor up to date.
class ListCommands {
public:
    ListCommands(ReleaseSession& session, DrawingLink& drawing, Workstation& workstation, ReleaseScreen& screen)
        : session_(session), drawing_(drawing), workstation_(workstation), screen_(screen) {}

    void run(LineRangeCommand command);
    void findTextInNotes();
    /// False when a mark of two bars stopped the printout, which the detailer was told.
    bool printBarList();
    /// The placing list and the other detailing printouts; with `bendingDetails` those alone, without the choices.
    void printDetailingList(bool bendingDetails);

private:
    ListCommandResult carryOut(LineRangeCommand command, const LineRangeEntries& typed, OpenRelease& release);
    ListCommandResult insertFile(const LineRangeEntries& typed, OpenRelease& release);
    ListCommandResult deleteLines(LineRange lines);
    ListCommandResult multiplyOrDivide(const LineRangeEntries& typed, BarList& list);
    void redraw(const std::set<int>& calls);

    ReleaseSession& session_;
    DrawingLink& drawing_;
    Workstation& workstation_;
    ReleaseScreen& screen_;
    NoteSearch noteSearch_;
    std::string multiplyDivideChoice_;
    DetailingMemory detailingMemory_;
};

} // namespace torvik
