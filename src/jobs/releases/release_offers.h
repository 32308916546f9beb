#pragma once

#include "jobs/grid_column.h"

// What the releases screen proposes of its own accord.
namespace torvik {

class Prompter;
class ReleaseList;
struct Workstation;

/// On the empty last line, asks whether a release is to be added there. True when its cell is to show the prefix.
bool addRelSubNew(const ReleaseList& list, int line, Prompter& prompter);

/// The shop's usual value for an empty Mat., Grd, Order # or By cell that the cursor has just reached.
void offerReleaseDefault(ReleaseList& list, GridCell cell, Workstation& station);

/// On leaving: a first, empty detailing file for each release of the job's release file that has no bar list of either
/// kind.
void offerDetailingFiles(const ReleaseList& list, Workstation& station);

} // namespace torvik
