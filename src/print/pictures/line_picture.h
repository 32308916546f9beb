#pragma once

#include "print/page/canvas.h"
#include "print/pictures/bend_fields.h"

namespace torvik {

class PictureLibrary;

struct LinePictureOptions {
    /// The top left corner.
    PagePoint at;
    /// At 1 a picture is 2 2/3 inches wide.
    double scale = 0.5;
    /// The dimensions are laid over the shape, which leaves no room for captions. The picture then stands under the
    /// rule of the bar's row, half an eighth of an inch below `at`.
    bool dimsOverlaid = false;
    /// Where the cell of a picture ends to the right and below, for a cell too small for the picture's own room; 0 for
    /// none. The cell's top is the picture's corner. The texts keep a cell's margin inside it, set smaller and closer
    /// together where they must.
    double cellRight = 0;
    double cellBottom = 0;
};

/// The shape of a line's bar with its values, without the legs that the line leaves blank: the type's own picture, else
/// the shop's box for any type, with the type's name. A type without either is named alone, and its values listed when
/// the shop asks for that. Afterwards the font is Courier and the position lies under the picture.
void drawBendPictureForLine(Canvas& canvas, const BendPictureFields& fields, const LinePictureOptions& options,
                            const Shop& shop, PictureLibrary& library);

} // namespace torvik
