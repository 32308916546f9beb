#pragma once

#include "print/pictures/metafile.h"
#include "print/pictures/sketch_layout.h"

#include <QWidget>

namespace torvik {

struct BarlineRecord;
struct Workstation;

/// A bend type's picture: the shop's own file where there is one, else the built-in drawing.
class BendPictureView : public QWidget {
public:
    BendPictureView(Workstation& workstation, QWidget* parent);

    void showType(const BendCode& code, std::string_view laborCode = {});
    /// With the values that the line has so far, and the dimension in hand picked out.
    void showLine(const BarlineRecord& line, Dim current, Units units);

    /// What it paints, in twips.
    Page picture() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Workstation& workstation_;
    /// The type and labour code that the picture was loaded for.
    std::string loadedFor_;
    std::optional<Metafile> file_;
    std::optional<BendSketch> sketch_;
    SketchStyle style_;
};

/// Paints a page's corner at the painter's origin.
void paintPicture(QPainter& painter, const Page& page, double pixelsPerInch);

} // namespace torvik
