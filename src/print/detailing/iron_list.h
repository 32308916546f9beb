#pragma once

#include "print/detailing/detailing_request.h"
#include "print/detailing/iron_list_summary.h"

#include <span>

// The precast shop's iron list: the bars of a casting bed by the piece marks they go into.
namespace torvik {

class Canvas;
class PictureLibrary;

/// How many picture rows a grid column has below a block of so many rows at the top of the page, and how many rows
/// of 0.65 inch the block takes (-1 for none: the grid then starts higher).
struct IronGridRows {
    int blockShare = 0;
    int rows = 0;
};
IronGridRows ironGridRows(int blockRows);

/// The iron list of the prepared lines: the summary on the first page, each bent mark once in the grid of
/// pictures, and the straight bars, equal ones merged, in the table at the right.
void layOutIronList(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines,
                    PictureLibrary& pictures);

} // namespace torvik
