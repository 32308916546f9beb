#include "print/barlist/heading_texts.h"

#include "core/materials/coatings.h"
#include "core/shop.h"
#include "print/page/page_text.h"
#include "print/pictures/picture_file.h"

#include <algorithm>

namespace torvik {

void HeadingTexts::left(std::string_view text, double x, double y) {
    PlacedText placed = sheet_.text(text, x, y);
    const auto taken = std::ranges::find_if(
        texts_, [&](const PlacedText& other) { return other.left == placed.left && other.top == placed.top; });
    if (taken == texts_.end())
        add(std::move(placed));
    else if (!placed.text.empty())
        *taken = sheet_.text(taken->text + "   " + placed.text, x, y);
}

void HeadingTexts::right(std::string_view text, double y, double x) {
    add(sheet_.text(text, x, y, PrintAlign::Right));
}

void HeadingTexts::labelled(std::string_view title, std::string_view value, double x, double y) {
    right(title, y, x);
    left(value, x + 1, y);
}

void HeadingTexts::large(std::string_view text, double x, double y, double size, PrintAlign align, Ink ink) {
    Canvas& canvas = sheet_.canvas();
    previewFontBold(canvas, size, ink);
    add(placeText(text, canvas.font, {x * twipsPerTenth, y * twipsPerTenth}, align));
}

void HeadingTexts::add(PlacedText text) {
    if (!text.text.empty()) texts_.push_back(std::move(text));
}

bool HeadingTexts::isFree(const PlacedText& text) const {
    return std::ranges::none_of(texts_, [&](const PlacedText& other) { return textsCollide(text, other); });
}

void HeadingTexts::companyLines(double x) {
    for (double y = 0; const std::string& line : sheet_.list().company) left(line, x, y += pitch);
}

bool HeadingTexts::logo(std::string_view fileName, const PageBox& inches) {
    const PlannedBarlist& list = sheet_.list();
    const std::string path = insertCompanyNumber(trimmedView(fileName), list.job.companyIndex);
    const PageBox box{inches.left * twipsPerInch, inches.top * twipsPerInch, inches.right * twipsPerInch,
                      inches.bottom * twipsPerInch};
    return !path.empty() && drawPictureFile(sheet_.canvas(), path, box, list.disk);
}

double HeadingTexts::print() {
    double bottom = 0;
    for (const PlacedText& text : texts_) bottom = std::max(bottom, text.inkBottom());
    sheet_.printTexts(std::move(texts_));
    texts_.clear();
    return bottom / twipsPerEighth;
}

std::string materialAndGrade(const PlannedBarlist& list) {
    return coatingNameOfCode(list.release.matCode.trimmed(), list.shop) + " GR" + list.release.grade.trimmed();
}

} // namespace torvik
