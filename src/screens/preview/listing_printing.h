#pragma once

#include <string>
#include <vector>

class QWidget;

namespace torvik {

struct Workstation;

/// Writes a table's listing, whose heading takes five lines, to the report file and prints it.
void printTableListing(const std::vector<std::string>& lines, const std::string& title, Workstation& workstation,
                       QWidget* parent);

} // namespace torvik
