#pragma once

#include <optional>
#include <string>

class QWidget;

namespace torvik {

struct Workstation;

/// Lists the bend types, shows their pictures and prints sheets of them. Returns the type that was clicked last.
std::optional<std::string> showBendTypesScreen(Workstation& workstation, QWidget* parent);

} // namespace torvik
