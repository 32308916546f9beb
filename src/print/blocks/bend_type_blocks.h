#pragma once

#include "bends/catalogue/bend_code.h"

#include <string>

// The block drawings from which the bend-type chart is drawn, one for each type.
namespace torvik {

struct Shop;

inline constexpr double bendBlockWidth = 64.844;
inline constexpr double bendBlockHeight = 36.5;

/// Types whose chart cell is twice as wide.
inline constexpr std::string_view doubleWidthBlocks = "3A S4A";

/// A DXF drawing of the type, in lines under its name, fitted into its block from the origin up and to the right; a
/// type that has no sketch gets a rectangle with its name.
std::string bendTypeBlock(const BendCode& code, const Shop& shop);

} // namespace torvik
