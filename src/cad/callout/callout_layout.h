#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/callout/callout_table.h"
#include "core/numbers/point.h"

namespace torvik {

struct Shop;

/// The width of a text at a height, as the drawing's own text style draws it.
using TextMeasurer = std::function<double(std::string_view text, double height)>;

/// What a callout table is laid out from besides its rows.
struct CalloutLayoutInput {
    const CalloutTable& table;
    std::vector<int> callNos; ///< Of each row; a row beyond the list takes the previous row's.
    int ownCallNo = 0;        ///< That of the first line; 0 for a documentation callout.
    int format = 0;
    bool documentationOnly = false;
    /// The point was just picked. A redraw at the stored point moves it no further.
    bool newPickPt = true;
    Point at{};                ///< The table's upper-left corner.
    double minimumWidth = 0;   ///< A redraw keeps the width of the boxes that it replaces.
    int scheduleBreakRows = 0; ///< Rows of each part of a broken schedule.
    double textHeight = 0;
    bool metricLengths = false; ///< The job's lengths are drawn as the file holds them.
    /// The coating of a bar line that a row is linked to; lines out of the list are none.
    std::function<std::optional<std::string>(LineNo)> lineCoating{};
};

struct LaidText {
    std::string text;
    Point at{};
    double height = 0;
    int callNo = 0;      ///< 0 is untagged.
    LineNo line = 0;     ///< The bar line that this row shows.
    std::string coating; ///< "E" epoxy, "X" another coating, or empty.
};

struct LaidBox {
    Point corner{};
    Point opposite{};
    int callNo = 0;
};

struct LaidLine {
    Point start{};
    Point end{};
    int callNo = 0;
};

struct LaidEllipse {
    Point centre{};
    double radius = 0;
    int callNo = 0;
};

/// Where a call's callout is recorded to lie, in the order that the cells were drawn.
struct CalloutPlacement {
    int callNo = 0;
    Point at{};
    bool newPick = false;
    bool keepHeading = false;
    bool force = false;
    double yAdjust = 0;
    double width = 0;
};

struct CalloutLayout {
    std::vector<LaidText> texts;
    std::vector<LaidBox> boxes;
    std::vector<LaidLine> lines;
    std::vector<LaidEllipse> ellipses;
    std::vector<CalloutPlacement> placements;
    Point at{}; ///< The corner after the moves of the layout.
    Point lastText{};
    double totalWidth = 0;
    double charWidth = 0;
    double rowPitch = 0;
    double titlePitch = 0;
    double gap = 0;
    bool singleCall = true;
    std::vector<int> distinctCalls;
    LineNo lastLinkedLine = 0;
    int lastCallNo = 0;
};

/// Lays a callout table out in drawing units. Nothing is drawn.
CalloutLayout layOutCallout(const CalloutLayoutInput& input, const TextMeasurer& measure, const Shop& shop);

} // namespace torvik
