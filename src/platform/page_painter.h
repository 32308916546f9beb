#pragma once

#include "print/page/document.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>

class QPainter;

namespace torvik {

/// The one painter of pages, for the screen, paper and PDF. It keeps the pictures that it has decoded, so it must not
/// outlive the document that it paints.
class PagePainter {
public:
    /// The painter's unit must be the twip and its origin the corner of the sheet.
    void paint(QPainter& painter, const Page& page);

private:
    void draw(QPainter& painter, const TextOp& op);
    void draw(QPainter& painter, const LineOp& op);
    void draw(QPainter& painter, const RectangleOp& op);
    void draw(QPainter& painter, const EllipseOp& op);
    void draw(QPainter& painter, const PathOp& op);
    void draw(QPainter& painter, const DotsOp& op);
    void draw(QPainter& painter, const ImageOp& op);
    void draw(QPainter& painter, const DotCopyOp& op);

    QImage imageToCopy(const DotCopyOp& op);

    QHash<const std::string*, QImage> images_;
    QHash<const Page*, QPainterPath> dotCopies_;
};

} // namespace torvik
