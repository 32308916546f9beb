#pragma once

#include "print/detailing/detailing_request.h"
#include "print/page/document.h"

namespace torvik {

class Canvas;
class PictureLibrary;

/// Where a layout puts its pages and rows: x in tenths of an inch and rows in eighths, from the corner of the
/// printable area.
struct DetailingLayoutSpec {
    DetailingLayout layout;
    Orientation orientation;
    int firstRow; ///< Of the column headings; the first line stands two rows lower.
    int lastRow;  ///< A page ends once a row stands here or lower.
    double rightEdge;
    double noteColumn;
    bool pageNumbers; ///< "Page 3" at the top right.
    bool totalsPage;  ///< The shipping list totals follow the lines.
};

const DetailingLayoutSpec& detailingLayoutSpec(DetailingLayout layout);

/// The piecemark tags of the precast shops: for each line whose note reads "PM,12-A,5", a page of four tags.
void layOutPiecemarkTags(Canvas& canvas, const DetailingRequest& request, std::span<const BarlineRecord> lines);

/// The lines and the totals chart of a sheet layout fit on one sheet.
bool chartFitsOnPageOne(const DetailingRequest& request, std::span<const BarlineRecord> lines);

/// Adds the printout to the canvas, from a clean page on: the lines, then the totals page where the layout has one.
/// Returns the plain-text copy of the rows when the shop keeps one.
std::vector<std::string> layOutDetailingList(Canvas& canvas, const DetailingRequest& request,
                                             std::span<const BarlineRecord> lines, PictureLibrary& pictures);

} // namespace torvik
