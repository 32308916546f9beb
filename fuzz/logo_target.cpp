// The company's logo as the printouts read it, drawn into its box and painted by the one page painter, as on paper:
// the whole input is the file. A BMP, PNG, JPEG or GIF goes to Qt's image decoder, anything else is read as a
// metafile. Whatever the file holds, it is painted or left out, and the painter ends its page.
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/metafile_records.h"
#include "fuzz/targets.h"
#include "platform/page_painter.h"
#include "print/page/canvas.h"
#include "print/pictures/metafile_commands.h"
#include "print/pictures/picture_file.h"
#include "support/memory_disk.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace torvik {
namespace {

/// Three inches by one, on a page of a 96-dot screen.
constexpr double boxWidth = 3 * twipsPerInch;
constexpr double boxHeight = twipsPerInch;
constexpr int dotsPerInch = 96;

/// The painter's fonts need an application. The tests replay the inputs without one, and so does the fuzzer. It
/// lives until the process ends, since what it holds of the fonts outlasts its end.
void startApplicationOnce() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int count = 1;
    static char name[] = "torvik";
    static char* arguments[] = {name, nullptr};
    static const QGuiApplication* const application = new QGuiApplication(count, arguments);
    (void)application;
}

} // namespace
} // namespace torvik

/// What the font library keeps until the process ends, which no application of ours can give back. The leak checker
/// reads this of every program that holds the target, the fuzzer and the replay of its inputs alike.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig.so\n";
}

namespace torvik {
namespace {

void run(std::string_view input, const TestWorkstation& starter) {
    startApplicationOnce();
    const std::string path = starter.shop.settings.systemFolder + "OURLOGO.BMP";
    MemoryDisk disk;
    disk.put(path, input);
    const std::optional<PictureFile> logo = readPictureFile(path, disk);
    if (!logo) return;

    Canvas canvas;
    drawPictureFile(canvas, *logo, PageBox::sized(0, 0, boxWidth, boxHeight));
    const Document& document = canvas.document();
    QImage sheet(3 * dotsPerInch, dotsPerInch, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setTransform(QTransform::fromScale(dotsPerInch / twipsPerInch, dotsPerInch / twipsPerInch)
                             .translate(-paperMargin, -paperMargin));
    PagePainter pagePainter;
    for (const Page& page : document.pages) pagePainter.paint(painter, page);
    requireInvariant(painter.end(), "the painter ends the page");
}

std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

std::vector<std::string> seeds(const TestWorkstation&) {
    startApplicationOnce();
    // A mark in two colours, with a hole, in every format that a logo may have.
    QImage mark(12, 6, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 6; ++y)
            if (x != 5 || y != 3) mark.setPixelColor(x, y, x < 6 ? QColor(200, 20, 20) : QColor(20, 20, 200, 128));
    // A GIF of one pixel; Qt writes none.
    const std::string gif("GIF89a\x01\0\x01\0\x80\0\0\xFF\xFF\xFF\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02"
                          "D\x01\0;",
                          35);
    using enum MetafileCommand;
    const std::string wmf = bytesOfWords({1, 9, 0x300, 0, 0, 4, 0, 0, 0}) +
                            metafileRecord(SetWindowExtent, {100, 300}) +
                            metafileRecord(CreateFont, {-40, 0, 0, 0, 700, 0, 0, 0, 0, 'Q' | 'R' << 8}) +
                            metafileRecord(SelectObject, {0}) + metafileRecord(Rectangle, {90, 290, 10, 10}) +
                            metafileRecord(TextOut, {2, 'Q' | 'R' << 8, 50, 20}) + bytesOfWords({3, 0, 0});
    return {encoded(mark, "BMP"), encoded(mark, "PNG"), encoded(mark.convertToFormat(QImage::Format_RGB32), "JPEG"),
            gif, wmf};
}

} // namespace

FuzzTarget logoTarget() {
    return {"logo", run, seeds};
}

} // namespace torvik
