/*
 * Prints a picture, taken from a window or from the clipboard, as a one-page document through
 * PreviewPrinter.
 */
#include "screens/preview/screen_printing.h"

#include "print/page/canvas.h"
#include "screens/preview/preview_printer.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace torvik {
namespace {

void printPicture(const QImage& picture, QWidget* parent, Workstation& workstation) {
    QBuffer png;
    // Without a picture the buffer stays empty, and the page is still printed.
    if (!picture.isNull()) picture.save(&png, "PNG");
    Canvas canvas({PaperSize::Letter, Orientation::Landscape});
    // Half-inch margins on 11 by 8.5 inch paper leave 10 by 7.5.
    const PageBox box = PageBox::sized(0.5 * twipsPerInch, 0.5 * twipsPerInch, 10 * twipsPerInch, 7.5 * twipsPerInch);
    canvas.drawImage(box, std::make_shared<const std::string>(png.data().toStdString()));
    PreviewPrinter(workstation, parent).print(canvas.document(), 1);
}

} // namespace

void printScreen(QWidget& window, Workstation& workstation) {
    // Grabs the top-level window, even when given a child, and does so before the preview opens.
    const QImage picture = window.window()->grab().toImage();
    QGuiApplication::clipboard()->setImage(picture);
    printPicture(picture, &window, workstation);
}

void printScreenPicture(QWidget* parent, Workstation& workstation) {
    printPicture(QGuiApplication::clipboard()->image(), parent, workstation);
}

} // namespace torvik
