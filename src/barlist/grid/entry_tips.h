#pragma once

#include <string>
#include <vector>

namespace torvik {

struct Workstation;

/// The help on keys and shorthand that every entry screen offers.
std::vector<std::string> entryTips();

/// Explains the "Mat List" button, once on each computer.
void matListNotice(Workstation& workstation);

} // namespace torvik
