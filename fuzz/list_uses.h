#pragma once

#include "core/files/data_store.h"
#include "print/barlist/printout_choices.h"

namespace torvik {

struct FuzzedWorkstation;

// What a detailer goes on to do with whatever lines an input has led to.

/// A straight bar, bent bars, a bar of the shop's own type, a function line, an accessory and a comment.
std::vector<BarlineRecord> mixedSampleLines();

/// The style of printout that the fourth character of an input names.
inline BarlistStyle styleInHead(std::string_view head) {
    return barlistStyleOf(head.size() > 3 ? head[3] - '0' : 1, BarlistKind::Portrait);
}

/// Shows, recomputes, checks and draws one line.
void useLine(const BarlineRecord& line, Units units, FuzzedWorkstation& station);

/// As useLine(), then totals, sorts and prints. Of a long list only the start is used, to keep the fuzzer quick.
void useList(const BarListHeader& header, std::span<const BarlineRecord> lines, FuzzedWorkstation& station,
             BarlistStyle style = BarlistStyle::Schedules);

void requireListReloads(const BarListHeader& header, std::span<const BarlineRecord> lines, FuzzedWorkstation& station);

} // namespace torvik
