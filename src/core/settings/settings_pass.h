#pragma once

namespace torvik {

class Disk;
class PreferenceFile;
struct CadSettings;
struct Shop;

struct PassOutcome {
    /// A default was written on a line, so the file is worth saving.
    bool preferencesDirty = false;
    /// The widest bent bar is no length; the caller sounds the error.
    bool lengthRefused = false;
};

/// Sets the shop's settings from its preference lines. It starts from the settings as they are,
/// since a few outlast their line. It asks nothing and writes no file.
PassOutcome applyPreferences(Shop& shop, const Disk& disk);

/// The same for the drawing preferences; the drawing folder is left on the drive that its line names.
void applyCadPreferences(CadSettings& cad, PreferenceFile& lines);

} // namespace torvik
