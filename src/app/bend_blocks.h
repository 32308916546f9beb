#pragma once

#include "core/install/built_in_files.h"

namespace torvik {

class Disk;

/// The bend-type block drawings that the build has drawn, as "<TYPE>.DXF".
std::vector<BuiltInFile> builtInBendBlocks();

/// Puts them into a new installation's bendsblx folder, where the bend-type chart finds them. It overwrites nothing.
void layDownBendTypeBlocks(Disk& disk);

} // namespace torvik
