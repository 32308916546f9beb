#pragma once

#include "print/page/document.h"

#include <span>
#include <string_view>

// The shop cuts from this paper, so no text may be cut off or run into another. One that is too wide for its place is
// set smaller. Everything here is in twips.
namespace torvik {

class Canvas;

enum class PrintAlign : std::uint8_t { Left, Right };

/// A text that is ready to print, without the blanks at its ends.
struct PlacedText {
    std::string text;
    PageFont font;
    double left = 0;
    double top = 0;
    double width = 0;
    PrintAlign align = PrintAlign::Left;
    /// Where its anchored end was placed, before anything made it give way.
    double anchor = 0;
    /// A remark that runs across empty columns; their rules give way to it.
    bool spansColumns = false;

    double right() const { return left + width; }
    /// The top of its capitals and the foot of its descenders.
    double inkTop() const;
    double inkBottom() const;
};

/// Starts or ends at x; the blanks at that end count.
PlacedText placeText(std::string_view text, PageFont font, PagePoint at, PrintAlign align);

bool textsCollide(const PlacedText& a, const PlacedText& b);

/// Keeps each text within its column, between `left`, the ascending `rules` and `right`, and clear of the others.
void fitTexts(std::span<PlacedText> texts, double left, double right, std::span<const double> rules = {});

void printPlacedTexts(Canvas& canvas, std::span<const PlacedText> texts);

} // namespace torvik
