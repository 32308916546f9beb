#pragma once

#include <string>

namespace torvik {

/// The checkout that the tests were built from, for tests that run a script or hold a document true.
std::string sourceFolder();

} // namespace torvik
