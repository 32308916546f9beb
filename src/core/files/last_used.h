#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Disk;
class Prompter;
struct Settings;

/// The choices that are offered again in the next session. Each computer keeps its own, except the control code.
enum class LastUsed : std::uint8_t {
    List,
    CopyDrive,
    ImportFolder,
    ControlCode,
    Job,
    Estimate,
    StockLapSet,
    DetailedRelease,
    PdfFolder,
    /// Where the drawing window stands beside the detailing screen: left, top, width and height, in pixels.
    DrawingWindowPlace,
    /// Where the user put the detailing screen, as the drawing window's place.
    DetailingScreenPlace
};

/// Empty when there is none. These only make proposals, so a file that cannot be read or written stops no
/// command: the user is told, and the command goes on without the proposal.
std::string readLastUsed(LastUsed what, const Settings& settings, const Disk& disk, Prompter& prompter);
/// A blank value leaves the earlier one.
void writeLastUsed(LastUsed what, std::string_view value, const Settings& settings, Disk& disk, Prompter& prompter);
/// Where the value kept is `from` (in any case), keeps `to` in its place, or none at all where `to` is blank, so that
/// nothing gone is proposed: a release deleted or renamed. A file that cannot be read is left as it stands, for its
/// reader to tell of.
void replaceLastUsed(LastUsed what, std::string_view from, std::string_view to, const Settings& settings, Disk& disk,
                     Prompter& prompter);

/// One column of a saved grid layout: name, standard number, two unused items, position, width, "ON" or "OFF".
using GridLayoutItems = std::array<std::string, 7>;

struct GridLayoutFile {
    std::string name; ///< Empty when there is no file.
    std::vector<GridLayoutItems> columns;
};

/// `columnCount` columns; items that the file lacks are empty.
GridLayoutFile readGridLayout(std::string_view path, std::size_t columnCount, const Disk& disk);

} // namespace torvik
