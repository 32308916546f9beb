#pragma once

class QWidget;

namespace torvik {

struct Workstation;

// The editors of PARMS.TXT and PARMSCAD.TXT. They return once the user has closed them, with the lines saved and
// applied.
void editSuitePreferences(Workstation& workstation, QWidget* parent);
void editCadPreferences(Workstation& workstation, QWidget* parent);

} // namespace torvik
