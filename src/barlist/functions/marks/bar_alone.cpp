/*
 * Works on its own copy of the line, so the caller's record stays as it was, and resets the fields
 * that say how many are wanted along with those that the options name.
 */
#include "barlist/functions/marks/bar_alone.h"

namespace torvik {

BarlineRecord barAlone(BarlineRecord line, BarAloneOptions options) {
    line.mark = "";
    line.comment = "";
    line.req = line.times = line.qty = line.cutLen = 0;
    line.estMult = 0;
    if (options.withoutFab) line.fab = "";
    if (options.withoutEntry) {
        line.code = "";
        line.plusMinus = "";
        line.commentExpanded = "";
    }
    if (options.withoutStructure) line.structure = "";
    if (options.withoutAddDeduct) line.adde = "";
    if (options.withoutVaryGroup) line.varyGroup = 0;
    if (options.withoutRecutCount) line.k9 = 0;
    return line;
}

} // namespace torvik
