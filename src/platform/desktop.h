#pragma once

#include "core/doors/prompter.h"

#include <string_view>

namespace torvik {

class Disk;
struct Settings;

/// Opens a file in the application that the desktop has for it. Throws when it is missing or nothing opens it.
void openDocument(std::string_view path, const Disk& disk);

/// Starts a sound and returns. A sound set to NONE stays silent; one without a file or a player is the system's beep.
void playSound(Sound sound, const Settings& settings, const Disk& disk);

} // namespace torvik
