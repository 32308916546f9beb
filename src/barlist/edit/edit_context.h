#pragma once

#include "barlist/check/line_check.h"
#include "barlist/edit/drawing_link.h"
#include "barlist/edit/edit_engine.h"
#include "barlist/edit/entry_dialogs.h"
#include "barlist/functions/marks/next_mark.h"
#include "barlist/list/release_contents.h"
#include "barlist/marks/next_mark.h"
#include "core/doors/prompter.h"
#include "core/shop.h"
#include "core/workstation.h"

namespace torvik {

/// What the entries of a line leave to be done when the cursor goes to another.
struct PendingLineWork {
    int changedCallNo = 0;         ///< Its callout no longer says what the list does.
    int changedFunctionCallNo = 0; ///< The same, for a function line whose inputs have changed.
    bool matchingMarkChanged = false;
    /// The line kept this mark although the detailer would not copy the bar that already has it.
    std::string disputedMark;
};

/// What the edit engine's rules work on and speak through.
struct EditContext {
    ReleaseContents& contents;
    Workstation& workstation;
    EntryDialogs& dialogs;
    DrawingLink& drawing;

    BarList& list = contents.list;
    const ReleaseRecord& release = contents.release;
    Shop& shop = workstation.shop;
    Prompter& prompter = workstation.prompter;

    PendingLineWork pending{};
    MarkHabits markHabits{};
    MarkNumbers markNumbers{};
    CheckSwitches checkSwitches{};
    double structureRotation = 0; ///< The last one given, which the next structure is offered.

    Units units() const { return contents.units(); }
};

/// One typed cell on its way into the list.
struct CellEdit {
    LineNo number = 0;
    Field field = Field::Code;
    std::string text;   ///< Without trailing blanks.
    BarlineRecord line; ///< A copy: the list has the line as it was until the entry ends.
    MaterialPick pick{};
    EditOutcome outcome{};
    bool markDataChanged = false; ///< Something has changed in which all the lines of a mark must agree.
};

/// What is left to do with the copy of the line when its column has had its say.
enum class EntryEnd : std::uint8_t {
    Drop,      ///< Nothing: the entry came to nothing, or it was a command that has changed the list itself.
    Store,     ///< It goes into the list as it is.
    Recompute, ///< It goes into the list, gets its lengths, and is held against the other lines of its mark.
};

} // namespace torvik
