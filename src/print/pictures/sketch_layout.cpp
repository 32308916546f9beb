/*
 * Fits a bend sketch and its lettering into a box and draws it. A layout is worked out in full
 * without touching the canvas, and is tried again with smaller letters or with more of them moved
 * to a list until it fits or the font can shrink no further. Only the chosen layout is drawn: the
 * lines first, then the joints, then the labels.
 */
#include "print/pictures/sketch_layout.h"

#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "print/page/text_metrics.h"
#include "print/pictures/label_placer.h"

namespace torvik {
namespace {

using enum SketchLine::Kind;

constexpr Ink measureInk = 0x707070;
constexpr Ink paleInk = 0xB8B0A8;
/// A shape without arcs is widened up to this much, which gives its labels room.
constexpr double mostStretch = 1.45;
// Shrinking stops once the size is no longer above this, so the last step may land a little below:
// from 8 points, ten steps end near 2.8.
constexpr double smallestFont = 3;
constexpr double fontStep = 0.9;
/// Smaller letters are tried this often before a label is given up to the list.
constexpr int shrinksForLabels = 2;

// The letter 0 marks the caption, which stands first when there is one.
struct SketchLabel {
    char letter;
    std::string text;
    PlacedLabel place;
};

struct SketchLayout {
    PageFont font;
    std::vector<SketchLine> lines;
    std::vector<SketchLabel> labels;
    /// The letters that found no room beside their line.
    std::string crowded;
    bool fits = true;
};

bool hasValue(char letter, const SketchStyle& style) {
    const std::optional<Dim> dim = dimOfLetter(letter);
    return dim && !style.values[*dim].empty();
}

bool showsOneBar(const SketchStyle& style) {
    return style.lettering == SketchLettering::Values || style.lettering == SketchLettering::None;
}

/// Empty for a letter that is not shown.
std::string labelText(char letter, const SketchStyle& style) {
    if (style.lettering == SketchLettering::None || !dimOfLetter(letter)) return {};
    // The braces make a text of two characters, such as "A=", and the value follows it.
    if (hasValue(letter, style)) return std::string{letter, '='} + style.values[dimOfLetter(letter).value()];
    return showsOneBar(style) ? "" : std::string{letter};
}

// Trims legs without a value from both ends of the bar. A blank leg between two others stays,
// since the bar would fall apart without it, and an arc or a leg without a letter stops the
// trimming. One line is always left if there was one.
BendSketch withoutBlankEnds(BendSketch sketch, const SketchStyle& style) {
    const auto blank = [&](const SketchLine& line) { return line.letter != 0 && !hasValue(line.letter, style); };
    std::vector<SketchLine>& lines = sketch.lines;
    // Relies on the measures standing behind all lines of the bar; they are set aside so that the
    // last leg is at the back.
    const auto firstMeasure = std::ranges::find(lines, Measure, &SketchLine::kind);
    std::vector<SketchLine> measures(firstMeasure, lines.end());
    lines.erase(firstMeasure, lines.end());
    while (lines.size() > 1 && lines.back().kind == Leg && blank(lines.back())) lines.pop_back();
    while (lines.size() > 1 && lines.front().kind == Leg && blank(lines.front())) lines.erase(lines.begin());
    std::erase_if(measures, [&](const SketchLine& line) { return !hasValue(line.letter, style); });
    lines.insert(lines.end(), measures.begin(), measures.end());
    return sketch;
}

std::vector<SketchLine> fittedInto(const BendSketch& sketch, const PageBox& room) {
    const SketchBounds bounds = sketch.bounds();
    // The limit of 1 keeps a straight bar, which has no height, from dividing by zero.
    const double widest = room.width() / std::max(bounds.size().x, 1.0);
    const double down = std::min(widest, room.height() / std::max(bounds.size().y, 1.0));
    const bool curved = std::ranges::find(sketch.lines, Arc, &SketchLine::kind) != sketch.lines.end();
    // Arcs need the same scale both ways to stay round. For a sketch of 100 by 50 in a room of 300
    // by 100, the scale down is 2; across it may grow to 2.9, as 3 would pass the limit on
    // stretching.
    const double across = curved ? down : std::min(widest, down * mostStretch);
    std::vector<SketchLine> lines = sketch.lines;
    for (SketchLine& line : lines) {
        for (Point& point : line.points) {
            const Point off = point - bounds.centre();
            // The sketch counts y upwards and the page downwards, hence the minus.
            point = {(room.left + room.right) / 2 + off.x * across, (room.top + room.bottom) / 2 - off.y * down};
        }
    }
    return lines;
}

/// Lists the letters down the right edge of `room`, and takes their column off it.
void addList(SketchLayout& layout, std::string_view letters, PageBox& room, const SketchStyle& style) {
    if (letters.empty()) return;
    const TextMetrics metrics(layout.font);
    const double height = metrics.lineHeight();
    double width = 0;
    for (const char letter : letters) width = std::max(width, metrics.width(labelText(letter, style)));
    double top = (room.top + room.bottom - countOf(letters) * height) / 2;
    // A list that is too tall or takes half the width makes the whole layout unfit, which leads to
    // a smaller font.
    layout.fits = top >= room.top && width < room.width() / 2;
    for (const char letter : letters) {
        layout.labels.push_back(
            {letter, labelText(letter, style), {PageBox::sized(room.right - width, top, width, height), {}}});
        top += height;
    }
    room.right -= width + height / 2;
}

// The order matters: the caption takes a strip off the top, the list a column off the right, and
// only then is the sketch fitted into what remains. `crowded` holds letters that earlier tries
// could not place.
SketchLayout layOut(const BendSketch& sketch, PageBox room, const SketchStyle& style, double fontSize,
                    std::string_view crowded) {
    SketchLayout layout{{.name = "Arial", .size = fontSize, .bold = true}, {}, {}, {}};
    const TextMetrics metrics(layout.font);
    const double height = metrics.lineHeight();
    if (!sketch.caption.empty() && style.lettering != SketchLettering::None) {
        layout.labels.push_back({0, sketch.caption, {PageBox::sized(room.left, room.top, 0, height), {}}});
        room.top += height;
    }

    std::string beside;
    std::string listed;
    double widest = height / 2;
    for (const char letter : sketch.letters) {
        const std::string text = labelText(letter, style);
        if (text.empty()) continue;
        // A letter goes beside its line if it has one and was not crowded out before; otherwise it
        // is listed, except in the Letters style, which has no list and leaves it out.
        if (sketch.shows(letter) && !contains(crowded, letter)) {
            beside += letter;
            widest = std::max(widest, metrics.width(text));
        } else if (style.lettering != SketchLettering::Letters) {
            listed += letter;
        }
    }
    addList(layout, listed, room, style);
    if (!layout.labels.empty() && layout.labels.front().letter == 0) {
        layout.fits = layout.fits && metrics.width(sketch.caption) <= room.width() + widest;
    }

    // Margins for the labels around the sketch. The caps leave it at least half the width and a
    // third of the height, however large the letters.
    const double side = beside.empty() ? height / 4 : std::min(widest + height / 2, room.width() / 4);
    const double top = std::min(beside.empty() ? height / 4 : 1.35 * height, room.height() / 3);
    layout.lines = fittedInto(sketch, {room.left + side, room.top + top, room.right - side, room.bottom - top});
    LabelPlacer placer(layout.lines, room);
    for (const char letter : beside) {
        const std::string text = labelText(letter, style);
        const std::optional<PlacedLabel> place = placer.place(letter, metrics.width(text), height);
        place ? layout.labels.push_back({letter, text, *place}) : layout.crowded.push_back(letter);
    }
    return layout;
}

// Every round that does not return either shrinks the font or takes crowded letters away from
// their lines, so the loop ends.
SketchLayout bestLayout(const BendSketch& sketch, const PageBox& box, const SketchStyle& style) {
    double fontSize = style.fontSize;
    std::string crowded;
    for (int shrinks = 0;;) {
        SketchLayout layout = layOut(sketch, box, style, fontSize, crowded);
        if (layout.fits && layout.crowded.empty()) return layout;
        const bool hasList = style.lettering != SketchLettering::Letters;
        // With a list to fall back on, crowded letters cost two shrinks at most: 8 points go to
        // 7.2 and 6.48, and then the letters are listed. Without a list the font goes down to its
        // limit first. A layout that does not fit shrinks in either case.
        const bool shrink = !layout.fits || shrinks < shrinksForLabels || !hasList;
        if (shrink && fontSize > smallestFont) {
            fontSize *= fontStep;
            ++shrinks;
        } else if (layout.crowded.empty()) {
            return layout;
        } else {
            crowded += layout.crowded;
        }
    }
}

PagePen penOf(const SketchLine& line, const SketchStyle& style) {
    // The test for 0 is needed because `current` is 0 when nothing is being typed, which would
    // match every line without a letter.
    const bool current = line.letter != 0 && line.letter == style.current;
    if (line.kind == Measure)
        return {.width = current ? 2 * style.fontSize : 0, .color = current ? style.currentInk : measureInk};
    const bool pale = style.lettering == SketchLettering::Entry && line.letter != 0 && !hasValue(line.letter, style);
    return {.width = 3.5 * style.fontSize, .color = current ? style.currentInk : pale ? paleInk : blackInk};
}

/// Where one leg runs straight on into the next, a stroke shows the joint.
void markJoint(Canvas& canvas, const SketchLine& before, const SketchLine& after, double size) {
    if (before.kind == Measure || after.kind == Measure || before.letter == 0 || after.letter == 0) return;
    // A leg of more than two points carries a hook and gets no joint.
    if ((before.kind == Leg && before.points.size() > 2) || (after.kind == Leg && after.points.size() > 2)) return;
    const SketchSegment last{before.points[before.points.size() - 2], before.points.back()};
    const SketchSegment next{after.points[0], after.points[1]};
    // This is the cosine of the angle between the two directions, so joints are marked only where
    // the bar turns by less than about 8 degrees.
    if (last.along(last.from + next.direction()) < 0.99) return;
    const Point half = last.normal() * size;
    canvas.drawLine(last.to.x - half.x, last.to.y - half.y, last.to.x + half.x, last.to.y + half.y);
}

} // namespace

void drawSketch(Canvas& canvas, const BendSketch& sketch, const PageBox& box, const SketchStyle& style) {
    const SketchLayout layout = bestLayout(showsOneBar(style) ? withoutBlankEnds(sketch, style) : sketch, box, style);
    const KeptStyle kept(canvas);
    for (const SketchLine& line : layout.lines) {
        std::vector<PagePoint> points;
        for (const Point point : line.points) points.push_back({point.x, point.y});
        canvas.pen = penOf(line, style);
        canvas.drawPolyline(std::move(points));
    }
    // This pen also serves the leaders of the labels below.
    canvas.pen = {.color = measureInk};
    for (std::size_t index = 1; index < layout.lines.size(); ++index) {
        markJoint(canvas, layout.lines[index - 1], layout.lines[index], 5 * layout.font.size);
    }
    canvas.font = layout.font;
    for (const SketchLabel& label : layout.labels) {
        if (const auto& leader = label.place.leader)
            canvas.drawLine(leader->from.x, leader->from.y, leader->to.x, leader->to.y);
        canvas.font.color = label.letter != 0 && label.letter == style.current ? style.currentInk : blackInk;
        canvas.printAt(label.place.box.left, label.place.box.top, label.text);
    }
}

} // namespace torvik
