#pragma once

#include "barlist/edit/edit_context.h"

#include <cstdint>

namespace torvik {

enum class FunctionCode;

/// The least width and height of a range's outline, in drawing units.
double rangeLeastSide(Units units);

/// What the command does once the detailer would not pick again: give up, or measure between two points.
enum class AfterNoPick : std::uint8_t { GivesUp, TwoPoints };

/// Has the outline of a function line's structure picked, or with FunctionCode::None a length, and offers to try
/// again when nothing is hit.
std::optional<PickedShape> pickStructureForCode(FunctionCode code, EditContext& context,
                                                AfterNoPick then = AfterNoPick::GivesUp);

/// The same for opening `number` (from 1) of a range.
std::optional<PickedShape> pickRangeOpening(int number, EditContext& context);

/// Asks where a structure is to be drawn and, unless its kind always stands upright, at which angle.
std::optional<OutlinePlacement> pickStructurePlacement(FunctionCode code, EditContext& context);

/// In drawing units. `subject` goes in front of the two prompts.
std::optional<double> pickDistance(std::string_view subject, DrawingLink& drawing);

/// A length picked in the drawing, or what the pick found instead.
struct PickedLength {
    std::optional<Length> length; ///< Above 0 when there is one.
    std::string miss;             ///< Otherwise what happened, in words: an entity without length, nothing, or 0.
};

/// The length of a picked entity or, when the detailer picks none, between two points.
PickedLength pickTwoPointsDistance(EditContext& context);

/// Tells under the grid why a pick gave no length, and `then`, what became of the value that it was to give.
void tellMissedLength(const std::string& miss, std::string_view then, EditContext& context);

/// Gives the line the length of what is picked, and the shape too when that is an arc. A pick that finds no length
/// leaves the line as it was, and says so.
void takeBarFromDrawing(BarlineRecord& line, EditContext& context);

/// Reports the area of an outline less its openings, and returns the side of a square of that area; 0 without one.
Length reportNetArea(const PickedShape& outline, const std::string& title, EditContext& context);

} // namespace torvik
