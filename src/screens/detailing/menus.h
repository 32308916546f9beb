#pragma once

#include "barlist/grid/asa_offer.h"
#include "barlist/grid/drawing_actions.h"
#include "screens/common/commands.h"

class QWidget;

namespace torvik {

class EditEngine;
class ReleaseCommands;

/// The column of list-wide and drawing-wide commands behind the "Menu" button.
class MiscMenu {
public:
    MiscMenu(QWidget& screen, ReleaseContents& release, Workstation& workstation, ReleaseCommands& commands,
             EditEngine& engine);

    /// Returns after the command that was chosen, with the line that a selection in the drawing has led to.
    /// The screen's own switch of recutting mode is listed with the others.
    std::optional<LineNo> run(Command recuttingSwitch);

private:
    void printBarList();
    void scanForErrors();

    QWidget& screen_;
    ReleaseContents& release_;
    Workstation& workstation_;
    ReleaseCommands& commands_;
    EditEngine& engine_;
    DrawingActions actions_;
    AsaOffer asaOffer_;
};

/// The editors of the preferences and the reference tables. It stays open until its "Return".
void runSetupMenu(QWidget& screen, const ReleaseContents& release, Workstation& workstation, ReleaseCommands& commands);

} // namespace torvik
