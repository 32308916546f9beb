#pragma once

#include "print/barlist/barlist_request.h"

class QWidget;

// The bar-list printouts as a screen starts them: the choices dialog, the printer dialog, and the preview or paper.
namespace torvik {

struct Workstation;

void printBarList(const BarlistRequest& request, Workstation& workstation, QWidget* parent);

/// Every release of the job, from its file, in one document.
void printBarListsForJob(const JobRecord& job, Workstation& workstation, QWidget* parent);

} // namespace torvik
