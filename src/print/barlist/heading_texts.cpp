/*
 * Collects the texts and the logo of a page heading and draws none of them until print(). Texts
 * are kept as placed, in twips, so that later ones can be tested against them and the logo can be
 * shrunk around them all. Callers give x in tenths and y in eighths of an inch to left() and
 * right(), but inches to logo().
 */
#include "print/barlist/heading_texts.h"

#include "core/materials/coatings.h"
#include "core/shop.h"
#include "print/page/page_text.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr double logoClearance = 60;
// From full size it takes 114 of these steps to fall just below 0.1, where the shrinking ends.
constexpr double logoShrinkStep = 0.98;
constexpr double smallestLogoScale = 0.1;

} // namespace

void HeadingTexts::left(std::string_view text, double x, double y) {
    PlacedText placed = sheet_.text(text, x, y);
    // Places are compared exactly: a text that starts slightly beside another is not joined to it.
    // An empty text changes nothing, whether its place is free or taken.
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

void HeadingTexts::logo(const PageBox& inches, double anchorX) {
    if (sheet_.list().logo) logo_ = LogoPlace{inches, anchorX};
}

// The anchor keeps its place while the box shrinks. With left 2, width 4 and anchor 4, a scale of
// 0.5 gives left 4 - 0.5 * 2 = 3 and width 2.
PageBox HeadingTexts::LogoPlace::at(double scale) const {
    return PageBox::sized((anchorX - scale * (anchorX - inches.left)) * twipsPerInch, inches.top * twipsPerInch,
                          scale * inches.width() * twipsPerInch, scale * inches.height() * twipsPerInch);
}

bool HeadingTexts::hasRoomFor(const PageBox& box) const {
    const BarlistForm& form = sheet_.list().form;
    if (box.left < 0 || box.right > form.paper.printableArea().right) return false;
    if (box.bottom > (form.firstRow - 1) * twipsPerEighth) return false;
    return std::ranges::none_of(texts_, [&](const PlacedText& text) {
        // The clearance is kept at the sides and below. A text above may reach right down to the
        // box.
        return text.left < box.right + logoClearance && box.left < text.right() + logoClearance &&
               text.inkTop() < box.bottom + logoClearance && box.top < text.inkBottom();
    });
}

// The last scale is returned untested, so a logo that fits nowhere is still printed, at about a
// tenth of its size.
PageBox HeadingTexts::fittedBox(const LogoPlace& logo) const {
    double scale = 1;
    while (scale > smallestLogoScale && !hasRoomFor(logo.at(scale))) scale *= logoShrinkStep;
    return logo.at(scale);
}

// The logo is fitted here, when all texts are known, and drawn before them. Both are then emptied,
// ready for the next page.
double HeadingTexts::print() {
    double bottom = 0;
    if (logo_) {
        const PageBox box = fittedBox(*logo_);
        drawPictureFile(sheet_.canvas(), *sheet_.list().logo, box);
        bottom = box.bottom;
    }
    for (const PlacedText& text : texts_) bottom = std::max(bottom, text.inkBottom());
    sheet_.printTexts(std::move(texts_));
    texts_.clear();
    logo_.reset();
    return bottom / twipsPerEighth;
}

std::string materialAndGrade(const PlannedBarlist& list) {
    const std::string coating = coatingNameOfCode(list.release.matCode.trimmed(), list.shop);
    const std::string grade = list.release.grade.trimmed();
    return grade.empty() ? coating : coating + " GR" + grade;
}

} // namespace torvik
