#pragma once

#include "print/page/document.h"
#include "print/pictures/bend_sketch.h"

namespace torvik {

struct PlacedLabel {
    PageBox box;
    /// Joins a label that had to stand away from its line to that line.
    std::optional<SketchSegment> leader;
};

/// Finds room beside the lines of a sketch, in page coordinates, for labels that touch no line and no other label.
class LabelPlacer {
public:
    LabelPlacer(const std::vector<SketchLine>& lines, const PageBox& room);

    /// Beside whichever of the lines with that letter offers the clearest place; nothing when none has room.
    std::optional<PlacedLabel> place(char letter, double width, double height);

private:
    struct Piece {
        SketchSegment segment;
        char letter;
    };
    struct Candidate {
        PlacedLabel label;
        double cost;
    };

    std::optional<Candidate> candidate(Point anchor, Point outward, int steps, char letter, Point size) const;
    bool isClear(const PageBox& box) const;

    const std::vector<SketchLine>& lines_;
    PageBox room_;
    Point centre_;
    std::vector<Piece> pieces_;
    std::vector<PageBox> taken_;
};

/// Whether the segment runs through the box.
bool crosses(const SketchSegment& segment, const PageBox& box);

} // namespace torvik
