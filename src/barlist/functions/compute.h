#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "barlist/functions/panels/diagonal_choices.h"
#include "core/doors/prompter.h"
#include "core/records/barline_record.h"

namespace torvik {

struct ReleaseRecord;
struct Shop;

/// What a function line stands for.
struct GeneratedLines {
    BarlineRecord functionLine; ///< With the inputs and quantity that its generator wrote back.
    std::vector<BarlineRecord> lines{};
    double weight = 0; ///< Of all the lines, as lineWeight() gives it.

    // For whoever regenerates at the user's request; totals and reports pass these over.
    std::vector<Message> warnings{};
    bool beep = false;     ///< A count came to nothing, or to one bar for want of room.
    std::string refusal{}; ///< Why the inputs make no bars. There are then no lines.
};

/// Works out the bars of a function line, lengths and all. It asks nothing and changes nothing.
/// The release lends its coating to automatic marks and to laps that a macro names.
GeneratedLines fcnLineCompute(const BarlineRecord& functionLine, const ReleaseRecord& release, Units units,
                              const Shop& shop, const DiagonalBarChoices& diagonals = {});

/// Gives a generated line what it inherits: F column, labour, coating, size and the multipliers.
void derivedLineCopyHeader(BarlineRecord& derived, const BarlineRecord& source);

} // namespace torvik
