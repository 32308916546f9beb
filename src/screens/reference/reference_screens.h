#pragma once

#include <string>

class QWidget;

// The editors of the shop's reference tables. Each saves on closing, without asking.
namespace torvik {

struct Workstation;

/// Lines may move, so no material's line number outlasts this.
void editMaterials(Workstation& workstation, QWidget* parent);

/// Afterwards the shop has the macros of the file last edited. `currentJob` is proposed for a new file.
void editMacroFiles(const std::string& currentJob, Workstation& workstation, QWidget* parent);

/// Afterwards the shop has the default table, whatever job is open. `currentJob` is proposed for a job's own table.
void editStockAndLap(const std::string& currentJob, Workstation& workstation, QWidget* parent);

} // namespace torvik
