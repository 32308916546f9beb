#pragma once

class QWidget;

namespace torvik {

struct JobRecord;
struct Workstation;

/// Edits the unit prices, beginning with those of the job; with the default ones when it has no number.
void editUnitPrices(const JobRecord& job, Workstation& workstation, QWidget* parent);

} // namespace torvik
