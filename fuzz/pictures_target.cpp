// A picture file. The same bytes are read as a logo, as a metafile (WMF), as a dot sketch (PCS) and as the table that
// places values on dot sketches.
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/metafile_records.h"
#include "fuzz/targets.h"
#include "print/page/canvas.h"
#include "print/pictures/line_picture.h"
#include "print/pictures/metafile_commands.h"
#include "print/pictures/picture_file.h"
#include "print/pictures/picture_library.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

void requireFinite(const Document& document) {
    // One sum tests both coordinates: an infinity or NaN in either carries over, and opposite
    // infinities add up to NaN.
    const auto check = [](PagePoint at) { requireInvariant(std::isfinite(at.x + at.y), "all is drawn somewhere"); };
    for (const Page& page : document.pages) {
        for (const TextOp& text : page.all<TextOp>()) {
            check(text.at);
            // Infinity passes the first test, so the second is needed too.
            requireInvariant(text.font.size > 0 && std::isfinite(text.font.size), "a text has a size");
        }
        for (const PathOp& path : page.all<PathOp>())
            for (const std::vector<PagePoint>& points : path.runs) std::ranges::for_each(points, check);
    }
}

void run(std::string_view input, const TestWorkstation& starter) {
    const Shop& shop = starter.shop;
    MemoryDisk disk;
    // Every reader gets the whole input under the name it looks for, so a file made for one is
    // damaged input to the others.
    for (const char* name : {"LOGO.WMF", R"(pix\T2.PCS)", R"(pix\LABELS.TXT)"})
        disk.put(shop.settings.systemFolder + name, input);

    Canvas canvas;
    // A logo that cannot be read is no failure; the bend picture is still drawn.
    if (const auto logo = readPictureFile(shop.settings.systemFolder + "LOGO.WMF", disk))
        drawPictureFile(canvas, *logo, PageBox::sized(100, 100, 3000, 1500));
    PictureLibrary pictures(shop.settings, disk);
    // Goes on the same canvas as the logo, so the one check below covers both.
    drawBendPictureForLine(canvas, bendPictureFields(mixedSampleLines()[1], imperialUnits, shop), {}, shop, pictures);
    requireFinite(canvas.document());
}

std::vector<std::string> seeds(const TestWorkstation&) {
    using enum MetafileCommand;
    // Eleven words that go ahead of the usual header, in the bitmap seeds only.
    const std::string placeable = bytesOfWords({0xCDD7, 0x9AC6, 0, 0, 0, 200, 100, 96, 0, 0, 0});
    // The font is created before object 0 is selected, so the text records that follow have a font
    // to be drawn in.
    const std::string start =
        bytesOfWords({1, 9, 0x300, 0, 0, 4, 0, 0, 0}) + metafileRecord(SetWindowExtent, {100, 200}) +
        metafileRecord(CreateFont, {-12, 0, 900, 0, 700, 0, 0, 0, 0, 'A'}) + metafileRecord(SelectObject, {0});
    // Every figure command gets these same words and reads them its own way. As a Polygon they
    // give two points, (2, 3) and (90, 80); as a PolyPolygon, two polygons of 2 and 3 points.
    const std::vector<int> figures{2, 2, 3, 90, 80, 10, 20, 30, 40, 50, 60, 70, 5, 5};
    // Laid out for StretchDib: eleven words of parameters, a bitmap header of 40 bytes for one
    // pixel of 24 bits, then two words for its padded row. The other two commands get the same
    // words.
    const std::vector<int> bitmap{0x20, 0xCC, 0, 1, 1, 0, 0, 50, 50, 0, 0, 40, 0, 1, 0, 1, 0,
                                  1,    24,   0, 0, 0, 0, 0, 0,  0,  0, 0, 0,  0, 0, 0, 0};
    // These three are not metafiles; the last is a BMP that stops after its signature.
    std::vector<std::string> files{std::string(1600, '\x18'), "ALWAYS|  2010203Q020510C|0101010509-\r\n", "BM"};
    // One file to a command, each complete with its End record, so that every command is met from
    // the start.
    for (const MetafileCommand command :
         {SaveState, RestoreState, SetTextAlign, DeleteObject, SetWindowOrigin, LineTo, CreatePen, CreateBrush, Polygon,
          Polyline, Ellipse, Rectangle, TextOut, PolyPolygon, RoundRectangle, Arc, Pie, Chord, ExtTextOut})
        files.push_back(start + metafileRecord(command, figures) + metafileRecord(End, {}));
    for (const MetafileCommand command : {CopyBitmap, StretchBitmap, StretchDib})
        files.push_back(placeable + start + metafileRecord(command, bitmap) + metafileRecord(End, {}));
    return files;
}

} // namespace

FuzzTarget picturesTarget() {
    return {"pictures", run, seeds};
}

} // namespace torvik
