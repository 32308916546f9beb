/*
 * Letters a shop's own bend pictures with values, lists and captions, as text operations placed in
 * twips. sketchTexts() and its two siblings each build one PictureLettering, call its steps and
 * take the texts at the end. Values with a place of their own go into a grid of characters as they
 * are printed; the type caption then looks for free room in that grid, and captions are found
 * again by their words when they are printed. The font in force passes from step to step, so the
 * order of the calls decides both where captions land and how they look.
 */
#include "print/pictures/picture_texts.h"

#include "core/lines/dimension_rules.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

// Rows run from 0 to 10, columns from 1 to 30.
constexpr int gridRows = 11;
constexpr int gridColumns = 30;
constexpr double labelRowPitch = 160;
// Placed values are printed at size 6 up to this scale, at size 8 up to the next one, and in the
// picture font beyond that.
constexpr double smallScale = 0.6;
constexpr double fullScale = 0.9;
constexpr int closeListStyle = 42;
/// The one shop of customer style 101 that keeps three decimals.
constexpr int threeDecimalsCustomer = 252;

struct CaptionPlace {
    std::string_view codes;
    int row;
    int column;
    std::string_view text{};
};

// For special types that have no row in the table below.
constexpr CaptionPlace usualEndCodePlace{"", 3, 10};
constexpr CaptionPlace endCodePlaces[] = {
    {"MT", 1, 10}, {"DTS", 4, 23}, {"TR1 TR2 DTF", 2, 21}, {"RT RLX", 7, 1}, {"LKY LKZ", 10, 7}, {"RLY", 7, 18},
};

constexpr CaptionPlace fixedCaptions[] = {
    {"DA AA UA", 1, 15, "STANDARD"},       {"DP AP UP", 1, 15, "POSITION"}, {"GP", 2, 2, "POSITION"},
    {"26C", 10, 10, "HOOKS OUT OF PLANE"}, {"9FX", 3, 15, " ARCS TOTAL"},
};

// printEndCodeCaption() finds a caption by these words. One that holds none of them stands in the
// grid but is not printed, so a new caption may need a new word here.
constexpr std::string_view captionKeywords[] = {"TERMINATOR",         "TERM",      "POSITION",
                                                "STANDARD",           "NATIONAL",  "THREADED",
                                                "HOOKS OUT OF PLANE", "SA FEMALE", " ARCS TOTAL"};

PageFont boldFont(PageFont font, double size) {
    font.name = "Arial";
    font.size = size;
    font.bold = true;
    font.color = blackInk;
    return font;
}

/// An imperial job holds a count as whole feet.
std::string countText(std::string value) {
    for (const std::string_view noInches : {"-0", "-00", "- 0"}) value = replaceAll(value, noInches, "");
    return value;
}

std::string style101Value(std::string value, const BendCode& type, Dim dim, const Settings& settings) {
    if ((type.is("19") && dim == Dim::O) || (type.is("T99 SP") && dim == Dim::D)) return {};
    if (type.is("3 4 5 6 4B") && (dim == Dim::K || dim == Dim::O)) return {};
    const std::size_t point = value.find('.');
    // Exactly three decimals are cut to two, not rounded: in "12.375" the point is at 2 and the
    // size is 6 = 2 + 4, so "12.37" remains.
    if (settings.customerCode != threeDecimalsCustomer && point != std::string::npos && value.size() == point + 4) {
        value.pop_back();
    }
    return value;
}

/// The width J stands beside each hook, and goes when that hook does.
bool besideMissingHook(const BendPictureFields& fields, int column) {
    // The column tells which J this is: on an S4E the one at column 7 belongs to hook A and the
    // one at 24 to hook G. The numbers must agree with the columns of the label places.
    const auto hookMissing = [&](int columnOfA, int columnOfG) {
        return (column == columnOfA && isBlank(fields.values[Dim::A])) ||
               (column == columnOfG && isBlank(fields.values[Dim::G]));
    };
    return (fields.type.isAnyCase("S4E") && hookMissing(7, 24)) || (fields.type.isAnyCase("T5B") && hookMissing(8, 22));
}

std::string valueAt(const LabelPlace& place, const BendPictureFields& fields, const Settings& settings) {
    const BendCode type = fields.type.upper();
    std::string value = fields.values[place.dim];
    if (settings.customerStyle101) value = style101Value(value, fields.type, place.dim, settings);
    // The row is tested as well, so that the words join the value at one place of the sketch while
    // the same dimension elsewhere stays a bare value.
    if (place.dim == Dim::D && place.row == 10 && type.is("SP SPS T99")) return countText(value) + " TURNS";
    if (place.dim == Dim::F && place.row == 3 && type.is("SPS") && !isBlank(value)) return value + " HK RT";
    if (place.dim == Dim::J && place.row == 3 && type.is("9FX")) return ' ' + countText(value);
    return place.dim == Dim::J && besideMissingHook(fields, place.column) ? " " : value;
}

/// Values and captions are written into the grid first, since a caption goes where the values have left room.
class PictureLettering {
public:
    PictureLettering(const BendPictureFields& fields, const PictureSetting& setting, const Shop& shop)
        : fields_(fields), setting_(setting), shop_(shop), font_(setting.fontInForce) {
        rows_.fill(std::string(gridColumns, ' '));
    }

    // Moves the texts out, so this is the last call on the object.
    std::vector<TextOp> texts() { return std::move(texts_); }

    // Wants a row from 0 to 10 and a column of at least 1. Text is cut at the right edge: "ABCD"
    // at column 29 leaves "AB". What is replaced is as long as what comes in, so a row keeps its
    // 30 characters.
    void write(int row, int column, std::string_view text) {
        if (column > gridColumns) return;
        text = text.substr(0, gridColumns - column + 1);
        rows_[row].replace(column - 1, text.size(), text);
    }

    void printValues(const std::vector<LabelPlace>& places) {
        for (const LabelPlace& place : places) {
            const std::string value = valueAt(place, fields_, shop_.settings);
            // A value that ends at column 12 and is three characters long starts at 12 - 3 + 1 =
            // 10. One too long for the room on its left starts at column 1, the least that write()
            // can take.
            const int start = std::max(place.endsAtColumn ? place.column - countOf(value) + 1 : place.column, 1);
            write(place.row, start, value);
            const bool small = setting_.scale <= smallScale;
            font_ = setting_.scale > fullScale ? setting_.pictureFont : boldFont(font_, small ? 6 : 8);
            // The row shift moves the value on the page only; in the grid it stays in its whole
            // row, where the search for free room sees it.
            print(gridPoint(place.row + place.rowShift, start), value);
            if (small) font_ = setting_.pictureFont;
        }
    }

    void placeCaptions() {
        if (setting_.dimsOverlaid) return;
        const BendCode type = fields_.type.upper();
        // The label of a special type goes in before the type caption, so that its room counts as
        // taken. The fixed captions come last and overwrite whatever is there.
        if (isSpecialTypeCode(type)) {
            const CaptionPlace* own = findRow(endCodePlaces, type);
            const CaptionPlace& place = own ? *own : usualEndCodePlace;
            write(place.row, place.column, specialTypeLabel(type));
        }
        if (showsTypeCaption(fields_.type, setting_, shop_)) placeTypeCaption(type);
        if (const CaptionPlace* fixed = findRow(fixedCaptions, fields_.type))
            write(fixed->row, fixed->column, fixed->text);
    }

    void writeTypeCaption(int row, int column) { write(row, column, "TYPE " + fields_.type.text()); }

    /// Returns the caption's row; the one behind the last when there is no caption.
    int printTypeCaption() {
        int row = 0;
        while (row < gridRows && !contains(rows_[row], "TYPE")) ++row;
        // Leaving here keeps the font that the values were printed in, and the end-code caption
        // then takes that one.
        if (row == gridRows || shop_.settings.companyStyle == pictureOnlyStyle) return row;

        const std::size_t start = rows_[row].find("TYPE");
        // A caption in row 0 is shown at the height of row 1, and captions of both rows are then
        // raised by 108 or 216 twips.
        const int shownRow = std::max(row, 1);
        PagePoint at = gridPoint(shownRow, static_cast<int>(start) + 1);
        const bool small = setting_.scale <= smallScale;
        font_ = small ? boldFont(font_, 7.2) : setting_.pictureFont;
        // At a small scale the caption moves a tenth of an inch outward: up in rows 1 to 4, down
        // in the rows below.
        if (small) at.y += shownRow <= 4 ? -twipsPerTenth : twipsPerTenth;
        if (shownRow == 1) at.y -= shop_.variants.customerStyleCheckList ? 216 : 108;
        // Eight characters hold "TYPE " and three of the code, and keep out values further along
        // the same row.
        print(at, rows_[row].substr(start, 8));
        return row;
    }

    void printEndCodeCaption() {
        for (int row = 1; row < gridRows; ++row) {
            for (const std::string_view keyword : captionKeywords) {
                const std::size_t start = rows_[row].find(keyword);
                if (start == std::string::npos) continue;
                // The first hit ends the search, so one caption at most is printed, from its
                // keyword on.
                return print(gridPoint(row, static_cast<int>(start) + 1), trimNulls(rows_[row].substr(start, 25)));
            }
        }
    }

    void printSpiralTurns(int captionRow) {
        const auto turns = [&](Dim dim) {
            // What stands before the first hyphen counts: "3-6" is read as 3. The hyphen added to
            // the value gives a plain "3" one to be split at.
            return signedNumberText(leadingNumber(split(fields_.values[dim] + '-', '-')[0]));
        };
        const std::string captions[] = {"X TRN BOT=" + turns(Dim::A) + "    TURNS TOP=" + turns(Dim::F),
                                        "TURNS BOT=" + turns(Dim::B) + "   X TRN TOP=" + turns(Dim::H),
                                        "TURNS MID=" + trimNulls(turns(Dim::D))};
        const bool beside = shop_.settings.geometryOff;
        PagePoint at = gridPoint(captionRow, beside ? 24 : 14);
        // The three lines are a tenth of an inch apart. Raised by 2.5 tenths, they stand 0.25,
        // 0.15 and 0.05 inch above the caption's row; beside the picture the first stands 0.05
        // inch above it and the others below.
        at.y -= (beside ? 0.5 : 2.5) * twipsPerTenth;
        font_ = boldFont(font_, 7);
        for (const std::string& caption : captions) {
            print(at, caption);
            at.y += twipsPerTenth;
        }
    }

    /// In columns of six, at the picture's left edge or moved in so as to stand inside its box.
    void printList(std::string_view letters, bool inBox) {
        constexpr int perColumn = listedPerColumn;
        const bool close = shop_.settings.companyStyle == closeListStyle;
        const double rise = 36 + (close ? 129.6 : 0) + (inBox ? 172.8 : 0);
        const double columnAt[] = {inBox ? 1440.0 : -144.0, inBox ? 3024.0 : 1008.0};
        for (int index = 0; index < countOf(letters); ++index) {
            const int column = index < perColumn ? 0 : 1;
            // Lines are a sixth of an inch apart, or a seventh in the close style. Outside the box
            // and not close, index 0 stands (0 + 2) * 1440 / 6 - 36 = 444 twips below the
            // picture's origin, and index 7, the second line of the second column, at 720 - 36 =
            // 684.
            const double y = (index - column * perColumn + 2) * twipsPerInch / (close ? 7 : 6) - rise;
            const std::optional<Dim> dim = dimOfLetter(letters[index]);
            // A character that is no dimension letter leaves its line empty; the letters after it
            // do not move up.
            if (!dim) continue;
            // With two columns the blank after the equals sign goes, to save width. A listed
            // letter without a value still prints, as "A=".
            print({setting_.at.x + columnAt[column], setting_.at.y + y},
                  letters[index] + std::string(countOf(letters) > perColumn ? "=" : "= ") + fields_.values[*dim]);
        }
    }

    void printGivenValues() { printList(givenLetters(fields_), true); }

private:
    // Column 2 stands at the picture's left edge and column 1 a tenth of an inch, scaled, to its
    // left. At scale 0.5, row 3 and column 10 give 8 * 144 * 0.5 = 576 twips across and 3 * 160 *
    // 0.5 = 240 down. The row may be a fraction, for shifted labels.
    PagePoint gridPoint(double row, int column) const {
        return {setting_.at.x + (column - 2) * twipsPerTenth * setting_.scale,
                setting_.at.y + row * labelRowPitch * setting_.scale};
    }

    void print(PagePoint at, const std::string& text) {
        // The text takes the font as it is now, so a change of font has to come before the call.
        if (!isBlank(text)) texts_.push_back({at, rTrimNulls(text), font_, {}});
    }

    void placeTypeCaption(const BendCode& type) {
        if (shop_.variants.customerStyleCheckList && type.is("T21 T20 13 5 43 S4A S7 T7 T7A T11 T14 T18 5A")) {
            return writeTypeCaption(0, 1);
        }
        constexpr std::pair<int, int> corners[] = {{1, 1}, {10, 1}, {8, 1}, {10, 20}};
        for (const auto& [row, column] : corners) {
            const bool shapeIsThere = row == 1 && type.is("6E T18 46 43");
            // Nine blanks are the eight characters that printTypeCaption() shows and a gap. The
            // corners are tried in their order, and when none is free the grid gets no type
            // caption.
            if (!shapeIsThere && isBlank(safeMid(rows_[row], column, 9))) return writeTypeCaption(row, column);
        }
    }

    // These are references, so the lettering must not outlive the arguments it was built from.
    const BendPictureFields& fields_;
    const PictureSetting& setting_;
    const Shop& shop_;
    PageFont font_;
    std::array<std::string, gridRows> rows_;
    std::vector<TextOp> texts_;
};

} // namespace

std::string givenLetters(const BendPictureFields& fields) {
    std::string letters(pictureDimOrder);
    // Every letter of pictureDimOrder must name a dimension, or value() throws.
    std::erase_if(letters, [&](char letter) { return isBlank(fields.values[dimOfLetter(letter).value()]); });
    return letters;
}

bool showsTypeCaption(const BendCode& type, const PictureSetting& setting, const Shop& shop) {
    return !setting.dimsOverlaid && !contains(type.text(), "STR") && !shop.settings.pieceMarkMode &&
           !shop.settings.customerStyle101;
}

std::vector<TextOp> sketchTexts(const BendPictureFields& fields, const std::vector<LabelPlace>& places,
                                const PictureSetting& setting, const Shop& shop) {
    PictureLettering lettering(fields, setting, shop);
    const BendCode type = fields.type.upper();
    // A straight bar shows no values here. The values must be in before placeCaptions() looks for
    // room.
    if (!fields.type.is("STR")) places.empty() ? lettering.printGivenValues() : lettering.printValues(places);
    lettering.placeCaptions();
    const int captionRow = lettering.printTypeCaption();
    if (isSpecialTypeCode(type) || type.is("26C 9FX")) lettering.printEndCodeCaption();
    // The turns stand at the type caption's row. Without a caption that is row 11, just below the
    // grid.
    if (type.is("SPR")) lettering.printSpiralTurns(captionRow);
    return lettering.texts();
}

std::vector<TextOp> customTypeTexts(const BendPictureFields& fields, const CustomBendTypeRecord& record,
                                    const PictureSetting& setting, const Shop& shop) {
    PictureLettering lettering(fields, setting, shop);
    const std::vector<LabelPlace> places = customLabelRow(record);
    places.empty() ? lettering.printList(trimUpper(record.dimLetters), false) : lettering.printValues(places);
    // Written whatever showsTypeCaption() would say, and over any value at that place.
    lettering.writeTypeCaption(1, 1);
    lettering.printTypeCaption();
    return lettering.texts();
}

std::vector<TextOp> defaultSketchTexts(const BendPictureFields& fields, const PictureSetting& setting,
                                       const Shop& shop) {
    PictureLettering lettering(fields, setting, shop);
    // printList() does not touch the grid, so the caption search below meets nothing but the type
    // caption.
    if (shop.settings.genericPictureLetters) lettering.printGivenValues();
    lettering.writeTypeCaption(1, 1);
    lettering.printTypeCaption();
    return lettering.texts();
}

} // namespace torvik
