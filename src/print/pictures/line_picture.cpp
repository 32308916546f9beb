#include "print/pictures/line_picture.h"

#include "bends/catalogue/bend_types.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "print/barlist/text_fitting.h"
#include "print/page/page_text.h"
#include "print/pictures/picture_library.h"
#include "print/pictures/picture_texts.h"

#include <algorithm>

namespace torvik {
namespace {

/// At this scale or less a custom type's picture is a thumbnail without values.
constexpr double thumbnailScale = 0.25;
constexpr double advanceUnderSketch = 1600;
/// Overlaid values stand under a bar's row, whose rule runs this far below the picture's corner.
constexpr double overlaidRowRule = 90;

PagePoint pictureCorner(const LinePictureOptions& options) {
    return {options.at.x, options.at.y + (options.dimsOverlaid ? overlaidRowRule : 0)};
}

class LinePicture {
public:
    LinePicture(Canvas& canvas, const BendPictureFields& fields, const LinePictureOptions& options, const Shop& shop,
                PictureLibrary& library)
        : canvas_(canvas), fields_(fields), options_(options), shop_(shop),
          library_(library), setting_{pictureCorner(options), options.scale, options.dimsOverlaid, canvas.font} {
        const KeptStyle kept(canvas);
        previewFontFromSettings(canvas, shop.settings);
        setting_.pictureFont = canvas.font;
    }

    void drawCustomType(const CustomBendTypeRecord& record) {
        const Metafile* picture = library_.customTypePicture(fields_.type);
        if (picture) playMetafile(canvas_, *picture, customPictureBox(record));
        if ((picture && options_.scale <= thumbnailScale) || shop_.settings.companyStyle == pictureOnlyStyle) return;
        print(customTypeTexts(fields_, record, setting_, shop_));
    }

    void drawStandardType() {
        if (const PcsPicture* own = library_.dotSketch(fields_.type)) {
            drawOwnSketch(*own);
        } else {
            // Without a picture of its own the type is named, and with the shop's setting its values are listed.
            print(defaultSketchTexts(fields_, setting_, shop_));
            if (const PcsPicture* box = library_.defaultDotSketch()) drawDots(*box);
        }
        previewFontCourier(canvas_);
        canvas_.font.bold = setting_.fontInForce.bold;
        canvas_.font.italic = setting_.fontInForce.italic;
        canvas_.position = {setting_.at.x, setting_.at.y + advanceUnderSketch};
    }

private:
    PageBox customPictureBox(const CustomBendTypeRecord& record) const {
        const auto placed = [&](double right, double down, double width, double height) {
            return PageBox::sized(setting_.at.x + right, setting_.at.y + down, width, height);
        };
        if (options_.scale <= thumbnailScale) return placed(14.4, 14.4, 2304 * options_.scale, 1296 * options_.scale);
        if (!customLabelRow(record).empty()) return placed(432, 288, 3456, 1440);
        if (shop_.settings.companyStyle == pictureOnlyStyle) return placed(-720, 0, 3168, 1224);
        // The list of values on the left takes one column or two.
        return record.dimLetters.trimmed().size() <= 6 ? placed(1008, 288, 3168, 1296) : placed(2016, 288, 2304, 1296);
    }

    void drawOwnSketch(PcsPicture sketch) {
        const BendLabelRow none;
        const BendLabelRow* found =
            library_.labelTable().find(fields_.type, !isBlank(fields_.values[Dim::R]), shop_.settings);
        const BendLabelRow& row = found ? *found : none;
        print(sketchTexts(fields_, row.labels, setting_, shop_));
        for (const LegBlanking& blanking : row.blankings) {
            if (isBlank(fields_.values[blanking.dim])) sketch.clear(blanking.area);
        }
        drawDots(sketch);
    }

    void drawDots(const PcsPicture& sketch) { canvas_.drawDots(setting_.at, library_.dotsOf(sketch, options_.scale)); }

    /// How far the texts below the picture's corner close up towards it, and are set smaller, so that the lowest
    /// keeps a margin above the foot of a cell too short for them; 1 where they fit.
    double closeUpInCell(const std::vector<TextOp>& texts) const {
        if (options_.cellBottom <= 0) return 1;
        double lowest = setting_.at.y;
        for (const TextOp& text : texts) {
            if (text.font.angle != 0 || text.at.y < setting_.at.y) continue;
            lowest = std::max(lowest, placeText(text.text, text.font, text.at, PrintAlign::Left).inkBottom());
        }
        const double room = options_.cellBottom - cellMargin - setting_.at.y;
        return lowest > setting_.at.y + room && room > 0 ? room / (lowest - setting_.at.y) : 1;
    }

    void print(const std::vector<TextOp>& texts) {
        const KeptStyle kept(canvas_);
        const double closeUp = closeUpInCell(texts);
        for (TextOp text : texts) {
            if (options_.cellRight > 0 && text.font.angle == 0) {
                if (text.at.y >= setting_.at.y) {
                    text.at.y = setting_.at.y + (text.at.y - setting_.at.y) * closeUp;
                    text.font.size *= closeUp;
                } else if (options_.cellBottom > 0) {
                    // A caption above the picture comes down into the cell, whose top the picture's corner is.
                    const PlacedText caption = placeText(text.text, text.font, text.at, PrintAlign::Left);
                    text.at.y += setting_.at.y + cellMargin - caption.inkTop();
                }
                PlacedText placed = placeText(text.text, text.font, text.at, PrintAlign::Left);
                fitTexts(std::span(&placed, 1), setting_.at.x + cellMargin, options_.cellRight - cellMargin);
                canvas_.font = placed.font;
                canvas_.printAt(placed.left, placed.top, placed.text);
                continue;
            }
            canvas_.font = text.font;
            canvas_.printAt(text.at.x, text.at.y, text.text);
        }
    }

    Canvas& canvas_;
    const BendPictureFields& fields_;
    const LinePictureOptions& options_;
    const Shop& shop_;
    PictureLibrary& library_;
    PictureSetting setting_;
};

} // namespace

void drawBendPictureForLine(Canvas& canvas, const BendPictureFields& fields, const LinePictureOptions& options,
                            const Shop& shop, PictureLibrary& library) {
    LinePicture picture(canvas, fields, options, shop, library);
    const CustomBendTypeRecord* custom = findCustomType(fields.type, shop);
    custom ? picture.drawCustomType(*custom) : picture.drawStandardType();
}

} // namespace torvik
