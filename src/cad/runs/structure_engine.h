#pragma once

#include <functional>

#include "barlist/edit/drawing_link.h"
#include "cad/adapter/drafting.h"
#include "cad/runs/range_labels.h"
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
    /// Which corners of a panel take corner bars, where its line asks.
    std::function<int()> panelCorners{};
    /// Where a range leaves the labels of its runs, to be finished once its lines have their marks.
    RangeRunLabels* runLabels = nullptr;
};

/// Draws the bars of a function line on its outline: the runs of a run or area code, a range over the outline and
/// its openings, or a panel by its detailer. Only a range makes bar lines here; the others come from the function
/// line itself.
/// `generated` are the lines that the function line has made, whose marks label a panel's edge bars.
StructureBars structureBarEngine(const StructureDrawing& drawing, const Handle& outline, const BarlineRecord& line,
                                 const CallRecord& call, const std::vector<BarlineRecord>& generated = {});

} // namespace torvik
