/*
 * Turns bend pictures into BMP files that hold nothing but black and white dots. For each name a
 * page is drawn from the shop's metafile or, failing that, from the built-in sketch; the code goes
 * into a corner, and the page is painted into an image and reduced to two colours before it is
 * written. One picture library serves the whole loop. A type with neither picture is handed back
 * to the caller, as is one whose bitmap fails with an Error.
 */
#include "screens/pictures/bend_bitmaps.h"

#include "core/error.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "print/pictures/picture_library.h"
#include "print/pictures/picture_paths.h"
#include "screens/common/commands.h"
#include "screens/pictures/bend_picture_view.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace torvik {
namespace {

constexpr double dotsPerInch = 192;
// Greys from this value up turn white and darker ones black: 224 becomes white, 223 black.
constexpr int whiteFromGrey = 224;

/// These shapes reach into the top left corner, so their code stands in the bottom one.
void markCorner(Canvas& canvas, const BendCode& type) {
    const bool below = type.is("S7 48 AP UP 7 7A 7B A");
    const double top = below ? 0.87 * pictureBoxHeight : 0;
    canvas.font = {.name = "Arial", .size = 8.25};
    canvas.pen = {.outlined = false, .filled = true, .fillColor = whiteInk};
    // Blanks an area just as large as the code's text, so the font has to be set before and the
    // code printed after.
    canvas.drawRectangle(0, top, canvas.textWidth(type.text()), top + canvas.textHeight());
    // The white pen without an outline was for the blanking only; the defaults return for the
    // lines and the code.
    canvas.pen = {};
    canvas.drawPolyline(below ? std::vector<PagePoint>{{0, 1550}, {225, 1550}, {225, 1750}}
                              : std::vector<PagePoint>{{0, 200}, {350, 200}, {350, 0}});
    canvas.printAt(0, top, type.text());
}

std::optional<Page> markedPicture(const BendCode& type, const Shop& shop, PictureLibrary& library) {
    // A sketch starts this many twips from the left, which leaves the corner free for the code. A
    // metafile gets the whole box, and the corner is blanked on top of it.
    constexpr double cornerWidth = 360;
    Canvas canvas;
    if (const Metafile* file = library.metafileAt(metafilePath(fullPictureFolder(shop.settings), type))) {
        playMetafile(canvas, *file, {0, 0, pictureBoxWidth, pictureBoxHeight}, PictureInks::BlackOnWhite);
    } else if (const std::optional<BendSketch> sketch = builtInSketch(type, shop)) {
        drawSketch(canvas, *sketch, {cornerWidth, 0, pictureBoxWidth, pictureBoxHeight}, {});
    } else {
        return std::nullopt;
    }
    markCorner(canvas, type);
    // The marking comes first, so there is something on the page even if the metafile drew
    // nothing.
    return canvas.document().pages.front();
}

std::string blackOnWhiteBitmap(const Page& page) {
    const auto dots = [](double twips) { return roundHalfUp(twips * dotsPerInch / twipsPerInch); };
    QImage image(dots(pictureBoxWidth), dots(pictureBoxHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPicture(painter, page, dotsPerInch);
    // Painting must have ended before the loop below changes the image's dots directly.
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixelColor(x, y, qGray(image.pixel(x, y)) >= whiteFromGrey ? Qt::white : Qt::black);
        }
    }
    QBuffer file;
    // The caller's loop catches this Error and counts the type as missing.
    if (!image.save(&file, "BMP")) throw Error("A bend picture", "it cannot be made into a bitmap");
    return file.data().toStdString();
}

} // namespace

std::vector<std::string> createBmpFilesFromWmfBendTypes(const std::vector<std::string>& types, ExistingBitmaps existing,
                                                        Workstation& workstation) {
    const BusyCursor busy;
    const Shop& shop = workstation.shop;
    PictureLibrary library(shop.settings, workstation.disk);
    std::vector<std::string> missing;
    for (const std::string& name : types) {
        const std::string type = typeOfPictureName(name);
        const std::string target = pathOfName(shop.settings.miscFolder + "bendsbmp\\", type, ".BMP");
        // A bitmap that is kept costs no drawing and is not reported as missing.
        if (existing == ExistingBitmaps::Keep && fileExists(target, workstation.disk)) continue;
        const std::optional<Page> picture = markedPicture(type, shop, library);
        try {
            picture ? writeFileBytes(target, blackOnWhiteBitmap(*picture), workstation.disk) : missing.push_back(type);
        } catch (const Error&) {
            missing.push_back(type);
        }
    }
    return missing;
}

} // namespace torvik
