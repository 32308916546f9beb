#include "barlist/edit/columns.h"
#include "barlist/edit/drawing_picks.h"
#include "barlist/edit/function_entry.h"
#include "core/lines/function_codes.h"
#include "core/materials/material_lookup.h"

#include <algorithm>

namespace torvik {
namespace {

/// The beginning of a name is completed to the entry that stands selected in the materials list.
std::string nameFromMaterialsList(const std::string& typed, const MaterialPick& pick, Units units, const Shop& shop) {
    if (!pick.name.empty()) {
        const bool chosen = typed.empty() ? pick.clicked : sameText(safeLeft(pick.name, std::ssize(typed)), typed);
        return chosen ? trimNulls(safeLeft(pick.name, decltype(MaterialRecord::mat6)::width)) : typed;
    }
    const auto& names = shop.sizeNames.entries(units.sizes);
    const auto found = std::ranges::find_if(names, [&](const SizeName& name) { return sameText(name.code, typed); });
    return found != names.end() ? found->code : typed;
}

} // namespace

bool settleSizeGrade(BarlineRecord& line, EditContext& context) {
    const ResolvedSizeGrade resolved = resolveSizeGrade(line.szGr, context.units(), context.shop);
    if (!resolved.known) {
        context.prompter.playErrorSound();
        // In the grid the cursor stays in the size, and what was typed on past it before this could be read is
        // dropped. A function's size box, asked again, has given up what was typed for its command, and says so.
        context.prompter.tell(
            {"", "Material Code " + std::string(line.szGr) + " Not Found", Icon::None, okDropsUnread()});
    } else if (!isBlank(resolved.shortName)) {
        line.szGr = materialShortName(resolved.shortName, context.units(), context.shop);
    }
    return resolved.known;
}

EntryEnd enterSize(CellEdit& edit, EditContext& context) {
    BarlineRecord& line = edit.line;
    std::string size = trimUpper(edit.text);
    if (sameText(size, line.szGr) && !edit.pick.clicked) return EntryEnd::Drop;
    if (lineHasFcnCode(line)) return changeFunctionSize(edit, context);

    if (size.size() >= 2 && size.ends_with('P')) {
        size.pop_back();
        takeBarFromDrawing(line, context);
    }
    if (context.shop.settings.materialsList)
        size = nameFromMaterialsList(size, edit.pick, context.units(), context.shop);
    line.szGr = materialShortName(size, context.units(), context.shop);

    if (!settleSizeGrade(line, context)) {
        // What was typed on for the cells after the size before the notice could be read would go into the size.
        context.prompter.entryRefused();
        edit.outcome.refused = true;
        line.szGr = "";
    } else if (!line.typ.blank()) {
        // Another bar bends around another pin.
        line.cutLen = 0;
        line.cutLenEntered = false;
        edit.markDataChanged = true;
    }
    return EntryEnd::Recompute;
}

} // namespace torvik
