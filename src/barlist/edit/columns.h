#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

// What each column makes of its text.

EntryEnd enterCode(CellEdit& edit, EditContext& context);
EntryEnd enterQuantity(CellEdit& edit, EditContext& context);
/// X and Rq.
EntryEnd enterMultiplier(CellEdit& edit, EditContext& context);
EntryEnd enterSize(CellEdit& edit, EditContext& context);
/// TagLen and CutLen.
EntryEnd enterLength(CellEdit& edit, EditContext& context);
EntryEnd enterMark(CellEdit& edit, EditContext& context);
EntryEnd enterBendType(CellEdit& edit, EditContext& context);
EntryEnd enterGridDimension(CellEdit& edit, EditContext& context);
EntryEnd enterLabour(CellEdit& edit, EditContext& context);
EntryEnd enterCoating(CellEdit& edit, EditContext& context);
/// The columns that hold what is typed and no more: F, the note, the accessories and the recut entries.
EntryEnd enterPlainField(CellEdit& edit, EditContext& context);

/// Sounds the error and keeps the cursor in the cell, whose old value stays.
EntryEnd refuseEntry(CellEdit& edit, Prompter& prompter);

/// Whether the size names something known, in which case a key code has become its material's name. Says so when not.
bool settleSizeGrade(BarlineRecord& line, EditContext& context);

/// The lengths of a bent bar follow its shape again, but for a tag length that the shop keeps.
EntryEnd finishDimensionEdit(CellEdit& edit, EditContext& context);

} // namespace torvik
