#pragma once

#include <string>

namespace torvik {

/// A file in the 2000 format with the least that CAD programs insist on.
std::string emptyDxfDrawing();

} // namespace torvik
