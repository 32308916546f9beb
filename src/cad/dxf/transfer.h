#pragma once

#include <string>
#include <vector>

#include "cad/dxf/dxf_document.h"

// Entities on their way from one file to another. The two may differ in version, so each is written anew from its
// shape, with its layer, colour, text style, blocks and Torvik's extended data. A kind that cannot be written here,
// such as a hatch, throws `Error` before any entity has been added.
namespace torvik {

/// Adds the model space of `source` and returns the new handles.
std::vector<Handle> importModelSpace(DxfDocument& target, const DxfDocument& source, const Transform& placement);

/// Makes the model space of `source` a block.
void importAsBlock(DxfDocument& target, const DxfDocument& source, std::string_view name);

} // namespace torvik
