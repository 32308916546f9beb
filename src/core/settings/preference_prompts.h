#pragma once

#include "core/settings/preference_file.h"

#include <string>

namespace torvik {

/// A file with a prompt on every line that Torvik reads, and no values.
PreferenceFile promptedSuitePreferences();
PreferenceFile promptedCadPreferences();

/// Markdown tables of those lines, for docs/preferences.md.
std::string suitePreferenceReference();
std::string cadPreferenceReference();

} // namespace torvik
