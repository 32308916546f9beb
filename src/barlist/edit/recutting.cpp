/*
 * Switches recutting mode on and off, and applies the job's fabrication rule to many lines at
 * once, each such run starting only after the detailer confirms it.
 */
#include "barlist/edit/recutting.h"

#include "barlist/list/release_contents.h"
#include "bends/catalogue/recut.h"
#include "core/doors/prompter.h"
#include "core/lines/line_kinds.h"

#include <algorithm>

namespace torvik {

RecuttingMode recuttingOnOrOff(bool wasOn, const ReleaseContents& release, Prompter& prompter) {
    if (wasOn) return {};
    if (release.job.fabRule.blank()) {
        prompter.tell({"Recutting Button Clicked", "NO Fabrication Union Rule has been Chosen from the Job Screen!"});
        return {};
    }
    const auto lines = release.list.lines();
    const auto first = std::ranges::find_if(lines, lineIsRecut);
    return {true, first == lines.end() ? 1 : first->line};
}

void recutAllButROrILines(ReleaseContents& release, const Shop& shop, Prompter& prompter) {
    if (!confirmProceed("Recut All Lines Except those with R or I", prompter)) return;
    for (BarlineRecord& line : release.list.linesToChange())
        if (line.rcCode.blank()) setLineRecut(line, release.job.fabRule, release.units(), shop);
}

void recutAllLines(ReleaseContents& release, const Shop& shop, Prompter& prompter) {
    if (!confirmProceed("Recut All Lines EVEN THOSE WITH R AND I", prompter)) return;
    for (BarlineRecord& line : release.list.linesToChange()) {
        setLineRecut(line, release.job.fabRule, release.units(), shop);
        // Cleared after the recut, so that a later recutAllButROrILines, which passes over lines
        // with a code, takes in this line too.
        line.rcCode = "";
    }
}

} // namespace torvik
