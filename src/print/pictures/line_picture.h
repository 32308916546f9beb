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
    /// Off: the shape alone, without values and captions.
    bool lettered = true;
    /// The dimensions are laid over the shape, which leaves no room for captions. The picture then stands under the
    /// rule of the bar's row, half an eighth of an inch below `at`.
    bool dimsOverlaid = false;
};

/// The shape of a line's bar with its values, without the legs that the line leaves blank. The shop's own picture comes
/// first, then the built-in drawing. After a dot sketch the font is Courier and the position lies under the picture.
void drawBendPictureForLine(Canvas& canvas, const BendPictureFields& fields, const LinePictureOptions& options,
                            const Shop& shop, PictureLibrary& library);

} // namespace torvik
