#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/lengths/units.h"

namespace torvik {

class Disk;
class Drawing;
class Prompter;
struct Settings;
struct Shop;

/// The ten lines of a release's .DES file. Those without a name here are carried along.
struct DrawingSettings {
    std::array<std::string, 10> lines{};

    std::string& textHeight() { return lines[0]; }
    const std::string& textHeight() const { return lines[0]; }
    std::string& textWidthFactor() { return lines[1]; }
    /// "Bend Schedule has been done", or empty.
    std::string& bendScheduleNote() { return lines[2]; }
    const std::string& bendScheduleNote() const { return lines[2]; }
};

DrawingSettings getDwgSettings(std::string_view release, const Settings& settings, const Disk& disk);
/// Writes nothing in read-only mode.
void putDwgSettings(std::string_view release, const DrawingSettings& drawingSettings, const Settings& settings,
                    Disk& disk);

enum class TextHeightMode {
    Silent, ///< Takes the program-wide height and width factor without asking.
    Ask,
    AskOrCancel, ///< On opening a release, where a blank height goes back to the choice of release.
    /// As Ask, where the release has lost its height and a command needs it on its way: the boxes come up only on
    /// that data, and take none of what was typed for the command's next steps.
    AskOnTheWay,
};

/// Settles the text height and width factor, and applies the height to the drawing if one is open (else pass null).
/// The width factor also becomes the program-wide one. False when the user cancelled.
bool textHeightDialog(DrawingSettings& drawingSettings, TextHeightMode mode, Drawing* drawing, Units units, Shop& shop,
                      Prompter& prompter);

/// Gives the release's text height to the drawing's active text style.
void applyTextHeight(Drawing& drawing, const DrawingSettings& drawingSettings);

} // namespace torvik
