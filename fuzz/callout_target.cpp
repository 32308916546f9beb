// A callout file as the drawing's callout command reads it back: the whole input is the file's text.
// Every row of the table must have exactly as many cells as the table has columns.
#include "cad/callout/callout_table.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"

namespace torvik {
namespace {

void run(std::string_view input, const TestWorkstation&) {
    CalloutTable table;
    if (!unlessRefused([&] { table = readCalloutTable(input); })) return;
    requireInvariant(table.columns >= 0, "a table has no fewer than no columns");
    for (const CalloutTable::Row& row : table.rows)
        requireInvariant(std::ssize(row.cells) == table.columns, "each row has one cell for each column");
}

std::vector<std::string> seeds(const TestWorkstation&) {
    return {
        "1\r\nBARS\r\n , , \r\nA,B,C\r\n5,12,20-6\r\n",
        "0\r\nSCHEDULE\r\n , , , \r\nMARK,QTY,SIZE,LENGTH\r\n501,10,5,6-0{{{ 17\r\n502,4,6,12-3{{{ 18\r\n",
        "1\r\nLAPS\r\n , \r\nSIZE,LAP\r\n" + std::string(60, 'W') + ",2-0\r\nX{{{\r\n",
        "0\r\n\r\n\r\n,\r\n,,,,\r\n",
        "1\r\nBEND\r\n , , \r\nA,B,C\r\n1,2,3\r\nPICKED\r\n4 5 6\r\n",
    };
}

} // namespace

FuzzTarget calloutTarget() {
    return {"callout", run, seeds};
}

} // namespace torvik
