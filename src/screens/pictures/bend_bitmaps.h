#pragma once

#include <string>
#include <vector>

namespace torvik {

struct Workstation;

enum class ExistingBitmaps { Keep, Overwrite };

/// Saves each type's picture, black on white and with its code in a corner, as TYPE.BMP in the misc folder's
/// "bendsbmp", for a chart in the drawing. Returns the types that are left without a bitmap; one of them does not stop
/// the others.
std::vector<std::string> createBmpFilesFromWmfBendTypes(const std::vector<std::string>& types, ExistingBitmaps existing,
                                                        Workstation& workstation);

} // namespace torvik
