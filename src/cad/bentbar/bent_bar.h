#pragma once

#include "cad/bentbar/bar_points.h"

#include <optional>
#include <string>

// A bar of a line made ready for drawing: its path corrected for the view and walked into points. The drawer
// (cad/bardraw) puts them into the drawing; the stretch edit reads the prepared path alone.
namespace torvik {

class Prompter;

/// A bar as it is to be drawn, in its own frame.
struct PreparedBar {
    /// The path as drawn: the stretch edit finds the picked leg's letter here.
    BendPath path;
    BarPoints drawn;
    /// The type as the label sees it: blank in plan for a type that stays in one plane.
    BendCode labelType;
    /// In drawing units.
    double barDiameter = 0;
    /// The line's J was no diameter for its bends, and the standard one was taken: the user hears the error.
    bool refusedJ = false;
};

/// Nothing for a spiral that cannot be drawn: A, B or C missing, or fewer than 4 turns.
std::optional<PreparedBar> prepareBentBar(const BarlineRecord& line, const BendPath& path, BarView view, Units units,
                                          const Shop& shop);

/// The view that askBarView gives to Enter, or without asking where it does not ask.
BarView likelyBarView(bool threeDFirst, const Shop& shop);

/// Asks the user how to show the bar, where the preferences say to; section when the answer is none of the choices.
BarView askBarView(const BarlineRecord& line, bool threeDFirst, Units units, const Shop& shop, Prompter& prompter);

} // namespace torvik
