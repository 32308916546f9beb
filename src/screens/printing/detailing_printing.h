#pragma once

#include "print/detailing/detailing_printout.h"

class QWidget;

namespace torvik {

/// The detailing printouts of the open release, from its choices dialog to the preview. The memory lasts as long as
/// the screen that keeps it.
void printDetailingLists(const DetailingRelease& release, Workstation& workstation, QWidget* parent,
                         DetailingMemory* memory = nullptr);
void printBendingDetails(const DetailingRelease& release, Workstation& workstation, QWidget* parent);

} // namespace torvik
