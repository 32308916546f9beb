#pragma once

#include "barlist/list/bar_list.h"
#include "core/lengths/conversion.h"
#include "core/records/companion_records.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"

namespace torvik {

/// What is edited of the open release. The object stays while releases come and go, so that the engine and the
/// screen can hold on to it.
struct ReleaseContents {
    JobRecord job;
    ReleaseRecord release;
    BarList list;
    DrawingCompanions companions;

    bool edited = false;           ///< Since it was opened, or since its takeoff chart was last shown.
    bool bentMarksChanged = false; ///< A bend schedule in the drawing may be out of date.
    /// The detailer has heard once which of its lines a database keeps otherwise than the list holds them.
    bool linesNotKeptTold = false;

    Units units() const { return unitsFromHeader(job); }
};

} // namespace torvik
