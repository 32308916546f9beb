#include "print/barlist/text_fitting.h"

#include "core/text/text.h"
#include "print/page/canvas.h"
#include "print/page/text_metrics.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr double textClearance = 80;
/// A text belongs to the column that holds the point this far inside its anchored end.
constexpr double anchorDepth = 100;
/// A text gives way alone down to this part of its width; from there on its neighbour gives way too.
constexpr double leastLoneScale = 0.5;

/// Keeps the baseline, and starts the text at `left`.
void resize(PlacedText& text, double left, double width) {
    const double scale = std::min(width / text.width, 1.0);
    text.top += TextMetrics(text.font).ascent() * (1 - scale);
    text.font.size *= scale;
    text.width *= scale;
    text.left = left;
}

void keepWithin(PlacedText& text, double left, double right) {
    if (text.width > right - left) resize(text, left, right - left);
    text.left = std::max(left, std::min(text.left, right - text.width));
}

void keepInColumn(PlacedText& text, double left, double right, std::span<const double> rules) {
    if (!text.spansColumns) {
        const double depth = std::min(anchorDepth, text.width / 2);
        const double inside = text.align == PrintAlign::Left ? text.left + depth : text.right() - anchorDepth;
        const auto next = std::ranges::upper_bound(rules, inside);
        if (next != rules.end()) right = std::min(right, *next - cellMargin);
        if (next != rules.begin()) left = std::max(left, *std::prev(next) + cellMargin);
    }
    keepWithin(text, left, right);
}

bool areRuledApart(const PlacedText& a, const PlacedText& b, std::span<const double> rules) {
    const auto rule = std::ranges::lower_bound(rules, std::min(a.right(), b.right()));
    return rule != rules.end() && *rule <= std::max(a.left, b.left);
}

/// `first` starts left of `second`. The free end of a text gives way before an anchored one.
void separate(PlacedText& first, PlacedText& second) {
    const double right = std::max(first.right(), second.right());
    if (first.align == PrintAlign::Left && second.align == PrintAlign::Left) {
        // A text that was moved back from the end of its column to fit there returns towards its place, smaller,
        // rather than crowd the one that stands in its own.
        if (second.left < second.anchor) {
            const double home = std::min(second.anchor, first.right() + textClearance);
            const double room = second.right() - home;
            if (room >= leastLoneScale * second.width) {
                resize(second, home, room);
                if (!textsCollide(first, second)) return;
            }
        }
        const double room = second.left - textClearance - first.left;
        if (room >= leastLoneScale * first.width) return resize(first, first.left, room);
    } else if (first.align == PrintAlign::Right && second.align == PrintAlign::Right) {
        const double room = second.right() - textClearance - first.right();
        if (room >= leastLoneScale * second.width) return resize(second, second.right() - room, room);
    }
    const double scale = std::min((right - first.left - textClearance) / (first.width + second.width), 1.0);
    resize(first, first.left, first.width * scale);
    resize(second, right - second.width * scale, second.width * scale);
}

} // namespace

double PlacedText::inkTop() const {
    return top + 0.17 * font.size * twipsPerPoint;
}

double PlacedText::inkBottom() const {
    return top + 1.05 * font.size * twipsPerPoint;
}

PlacedText placeText(std::string_view text, PageFont font, PagePoint at, PrintAlign align) {
    const TextMetrics metrics(font);
    const std::string_view shown = trimmedView(text);
    const double width = metrics.width(shown);
    const std::size_t start = shown.empty() ? 0 : static_cast<std::size_t>(shown.data() - text.data());
    const double left = align == PrintAlign::Left ? at.x + metrics.width(text.substr(0, start))
                                                  : at.x - width - metrics.width(text.substr(start + shown.size()));
    const double anchor = align == PrintAlign::Left ? left : left + width;
    return {std::string(shown), std::move(font), left, at.y, width, align, anchor};
}

bool textsCollide(const PlacedText& a, const PlacedText& b) {
    return a.left < b.right() + textClearance / 2 && b.left < a.right() + textClearance / 2 && a.width > 0 &&
           b.width > 0 && a.inkTop() < b.inkBottom() && b.inkTop() < a.inkBottom();
}

void fitTexts(std::span<PlacedText> texts, double left, double right, std::span<const double> rules) {
    for (PlacedText& text : texts) keepInColumn(text, left, right, rules);
    for (auto a = texts.begin(); a != texts.end(); ++a) {
        for (auto b = std::next(a); b != texts.end(); ++b) {
            if (!textsCollide(*a, *b) || areRuledApart(*a, *b, rules)) continue;
            if (a->left <= b->left)
                separate(*a, *b);
            else
                separate(*b, *a);
        }
    }
}

void printPlacedTexts(Canvas& canvas, std::span<const PlacedText> texts) {
    const KeptStyle kept(canvas);
    for (const PlacedText& text : texts) {
        canvas.font = text.font;
        canvas.printAt(text.left, text.top, text.text);
    }
}

} // namespace torvik
