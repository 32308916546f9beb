#pragma once

#include "print/barlist/barlist_request.h"
#include "print/barlist/printout_choices.h"

#include <functional>

namespace torvik {

class Printer;
struct Workstation;

/// Shows the "Barlist Printout Choices" dialog with these choices, and returns them as the user left them.
using AskPrintoutChoices = std::function<PrintoutChoices(const PrintoutChoices&)>;

/// Asks what to print and how, lays the pages out and hands them to the printer.
void printBarList(const BarlistRequest& request, Workstation& workstation, Printer& printer,
                  const AskPrintoutChoices& askChoices);

/// Every release of the job that has something to print, in one document and with one set of choices.
void printBarListsForJob(const JobRecord& job, Workstation& workstation, Printer& printer,
                         const AskPrintoutChoices& askChoices);

} // namespace torvik
