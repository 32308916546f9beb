#pragma once

#include <map>
#include <string>

namespace torvik {

/// The corners of a panel's openings that share its typed total of diagonal bars: for an opening's number, the digits
/// 1 lower left, 2 upper left, 3 upper right and 4 lower right. An opening that is not named has all its corners.
using DiagonalBarChoices = std::map<int, std::string>;

} // namespace torvik
