/*
 * Turns one panel line into the bars to draw. A PanelDetailing is made for the one panel and works
 * on its own copy of the line, in which inputs left at 0 are filled in. The generated rows are
 * then taken in order, each sent to the member that draws its kind, and the corner, diagonal,
 * sloped and dowel steps follow. These steps share members such as size_, the openings and the
 * outline, so those must be set before a step runs.
 */
#include "cad/detailers/panel_detailing.h"

#include "barlist/functions/generation.h"
#include "barlist/functions/panels/panel_inputs.h"
#include "core/records/release_record.h"
#include "core/shop.h"

namespace torvik {
namespace tilt_panel {
namespace {

std::int32_t kindOf(const PanelBarRow& row) {
    switch (row.kind) {
    case PanelRowKind::LeftEdge: return LeftEdge;
    case PanelRowKind::RightEdge: return RightEdge;
    case PanelRowKind::Vertical: return VerticalField;
    case PanelRowKind::BottomEdge: return BottomEdge;
    case PanelRowKind::TopEdge: return TopEdge;
    case PanelRowKind::Horizontal: return HorizontalField;
    // Extra bars use every other bit, so the two directions never meet: opening 1 gives 64 and
    // 128, opening 2 gives 256 and 512, opening 3 gives 1024 and 2048. An opening below 1 counts
    // as 1, which keeps the shift from being negative.
    case PanelRowKind::HorizontalExtra: return 64 << (2 * (std::max(row.opening, 1) - 1));
    case PanelRowKind::VerticalExtra: return 128 << (2 * (std::max(row.opening, 1) - 1));
    }
    return 0;
}

} // namespace

bool isHorizontalExtra(std::int32_t kind) {
    // These are the horizontal kinds of openings 1 to 6; the vertical kinds lie between them and
    // fail the test.
    return kind >= 64 && (kind == 64 || kind == 256 || kind == 1024 || kind == 4096 || kind == 16384 || kind == 65536);
}

PanelDrawing PanelDetailing::detail() {
    // These three inputs are filled in before the outline and the rows are made from the line.
    // Inputs 31 and 32 also set the counts below: a 0 left in 32 would make each field count 0,
    // and a bar with a count below 1 is not drawn.
    if (in(26) == 0) line_.dfInputs.at(26) = in(12);
    if (in(31) == 0 && in(4) > 0 && in(5) > 0) line_.dfInputs.at(31) = 1;
    if (in(32) == 0) line_.dfInputs.at(32) = 1;
    const CadSettings& cad = shop_.cad;
    const bool merge = cad.runLabelSingle && cad.runBarsDrawn == 1;
    const ReleaseRecord release;
    Generation work(line_, release, units_, shop_);
    const PanelOutline outline = panelOutline(line_);
    const std::vector<PanelBarRow> rows = panlGenerate(work, outline, !merge);
    openings_ = outline.openings;
    outline_ = outline;
    int rectangular = 0;
    for (const PanelOpening& opening : outline.openings) rectangular += opening.round ? 0 : 1;
    if (in(28) == 0) line_.dfInputs.at(28) = in(22);
    // Must be read before the next line fills input 29 in, or a computed count would pass for one
    // that was entered.
    cornersChosen_ = in(29) > 0;
    // Four corners for each opening that is not round, times input 24: two such openings with 2
    // give 16.
    if (in(29) == 0) line_.dfInputs.at(29) = rectangular * 4 * in(24);
    const bool withinValue1 = cad.panelValue1 > 0 && cad.panelValue1 < 100;
    const bool withinValue2 = cad.panelValue2 > 0 && cad.panelValue2 < 100;

    for (const PanelBarRow& row : rows) {
        if (row.count < 1) continue;
        const std::int32_t kind = kindOf(row);
        const int groupCount = static_cast<int>(row.count);
        switch (kind) {
        case LeftEdge:
        case RightEdge:
            // draw() gives each bar the size held in size_, so every case sets it before its run.
            size_ = in(5);
            if (in(37) != 0)
                hookedVerticalEdge(row, kind, in(31));
            else
                groupRun(row, kind, in(31));
            break;
        case VerticalField: {
            size_ = in(7);
            // Leaves the switch only; the loop goes on with the next row.
            if (row.length < in(21)) break;
            const int count = in(32) * groupCount;
            // Without openings or a choice by corners the position flag is set alone. Otherwise
            // both flags are set, and only for more than one bar: a group of 1 with input 32 at 2
            // counts as 2 and qualifies.
            if (withinValue1 && in(48) == 0 && cad.runBarsDrawn == 1) {
                if (openings_.empty() && !byCorners_)
                    verticalPosition_ = true;
                else if (withinValue2 && count > 1)
                    verticalPosition_ = verticalLayer_ = true;
            }
            groupRun(row, kind, count);
            // The flag is meant for the one run above; left set, it would carry over to the next
            // vertical row.
            verticalPosition_ = false;
            break;
        }
        case BottomEdge:
            size_ = in(4);
            if (in(36) > 0)
                hookedHorizontalEdge(row, kind, in(31), false);
            else
                groupRun(row, kind, in(31));
            // A second pass over the same bottom row, on top of the hooked run above.
            if (in(48) > 0 && in(36) > 2) hookedHorizontalEdge(row, kind, in(31), true);
            break;
        case TopEdge:
            size_ = in(4);
            // Input 36 at 1 or 2 hooks the bottom edge only; from 3 up it hooks the top edge too.
            if (in(36) > 2)
                hookedHorizontalEdge(row, kind, in(31), false);
            else
                groupRun(row, kind, in(31));
            break;
        case HorizontalField: {
            size_ = in(6);
            if (row.length < in(21)) break;
            const int count = in(32) * groupCount;
            if (withinValue1 && cad.runBarsDrawn == 1) {
                if (in(48) == 0 && openings_.empty())
                    horizontalPosition_ = true;
                else if (withinValue2 && count > 1)
                    horizontalPosition_ = horizontalLayer_ = true;
            }
            groupRun(row, kind, count);
            horizontalPosition_ = false;
            break;
        }
        default: {
            size_ = in(22);
            const int count = in(24) * groupCount;
            const bool firstFour = row.opening >= 1 && row.opening <= 4;
            // Only the extra bars of openings 1 to 4 can be extended, horizontal ones when input
            // 34 exceeds input 1, vertical ones when input 35 exceeds input 2.
            const bool extended = firstFour && (isHorizontalExtra(kind) ? in(34) > in(1) : in(35) > in(2));
            if (extended)
                extendedExtra(row, kind, count);
            else
                groupRun(row, kind, count);
        }
        }
    }
    if (in(12) > 0 && in(11) > 0) cornerBars();
    // Replaces the size left by the steps before; input 28 has taken input 22 by now if it was 0.
    size_ = in(28);
    if (in(23) > 0 && size_ > 0) diagonalBars();
    slopedTopEdges();
    dowels();
    // The result is moved out, so one object serves for one call.
    return std::move(out_);
}

} // namespace tilt_panel

PanelDrawing detailTiltPanel(const BarlineRecord& panel, Point origin, const std::vector<BarlineRecord>& generated,
                             Units units, const Shop& shop, const CornerQuestion& corners) {
    // The object keeps references to the generated lines, the shop and the question, which is
    // sound because it ends with this statement.
    return tilt_panel::PanelDetailing(panel, origin, generated, units, shop, corners).detail();
}

std::string cornerBarsQuestion() {
    return "Corner Bars: 1=lower left, 2=upper left,\r\n4=upper right, 8=lower right\r\n\r\n"
           "Add the numbers to draw more than one corner bar\r\n\r\nExample for all but upper left, add 1+4+8, type: 13";
}

} // namespace torvik
