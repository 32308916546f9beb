#pragma once

#include "barlist/edit/drawing_link.h"
#include "cad/adapter/drafting.h"
#include "core/records/companion_records.h"
#include "core/records/release_record.h"

namespace torvik {

struct Shop;

/// What drawing the bars of one function line works with.
struct StructureDrawing {
    Drafting& drafting;
    const ReleaseRecord& release;
    Units units;
    const Shop& shop;
};

/// Draws the bars of a function line on its outline: the runs of a run or area code, a range over the outline and
/// its openings, or a panel by its detailer. Only a range makes bar lines here; the others come from the function
/// line itself.
StructureBars structureBarEngine(const StructureDrawing& drawing, const Handle& outline, const BarlineRecord& line,
                                 const CallRecord& call);

} // namespace torvik
