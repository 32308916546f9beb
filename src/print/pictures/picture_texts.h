#pragma once

#include "print/page/document.h"
#include "print/pictures/bend_fields.h"
#include "print/pictures/label_table.h"

#include <string>
#include <vector>

// The values and captions on a shop's own bend pictures, which are placed on a grid of 11 rows by 30 characters.
namespace torvik {

struct CustomBendTypeRecord;

/// The company style whose pictures are bare: no type caption, and a shop's own type without its list of values.
inline constexpr int pictureOnlyStyle = 36;

/// Where a picture stands on the page, and in what fonts it is lettered.
struct PictureSetting {
    PagePoint at;
    double scale = 1;
    /// The dimensions are laid over the shape, which leaves no room for captions.
    bool dimsOverlaid = false;
    PageFont fontInForce{};
    PageFont pictureFont{};
};

/// On the type's own dot sketch. Without places for them, the values are listed.
std::vector<TextOp> sketchTexts(const BendPictureFields& fields, const std::vector<LabelPlace>& places,
                                const PictureSetting& setting, const Shop& shop);

std::vector<TextOp> customTypeTexts(const BendPictureFields& fields, const CustomBendTypeRecord& record,
                                    const PictureSetting& setting, const Shop& shop);

/// On the box that stands in for a type without any picture.
std::vector<TextOp> defaultSketchTexts(const BendPictureFields& fields, const PictureSetting& setting,
                                       const Shop& shop);

/// How many values a list beside a picture holds one under another; the rest stand in a second column.
inline constexpr int listedPerColumn = 6;

/// The letters of the values that a line gives, in the order in which a picture lists them.
std::string givenLetters(const BendPictureFields& fields);

/// Whether a picture says "TYPE 17".
bool showsTypeCaption(const BendCode& type, const PictureSetting& setting, const Shop& shop);

} // namespace torvik
