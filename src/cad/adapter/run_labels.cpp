/*
 * Sizes and places the text along one drawn bar of a run, and prepares the record of a label that
 * is written later. placeRunLabelText takes the height and the clearance from sizeOf and the
 * offset along the run from startAlongRun, then hands the text to cadAddText, which tags it with
 * the call. deferRunLabel draws nothing and only adjusts the record it is given.
 */
#include "cad/adapter/run_labels.h"

#include <cmath>

#include "cad/adapter/texts.h"
#include "cad/geometry/segments.h"
#include "core/numbers/rounding.h"
#include "core/settings/cad_settings.h"

namespace torvik {
namespace {

struct LabelSize {
    double height;
    double clearance; ///< From the bar's centre line.
};

bool fitsToSpacing(const RunLabel& label, const CadSettings& cad) {
    if (!label.rangRun) return cad.runBarsDrawn > 1;
    return !cad.runLabelStyle || cad.runLabelMode == 'N' || cad.rangRunBarsDrawn > 1;
}

LabelSize sizeOf(const RunLabel& label, double height, const CadSettings& cad) {
    if (cad.runLabelHeightFactor > 0) return {cad.runLabelHeightFactor * height, label.width};
    if (!fitsToSpacing(label, cad)) return {height, label.width};
    if (label.spacing == 0) return {height / 2, label.width};
    const double gap = label.spacing - label.width;
    // Text taller than the gap between bars shrinks to 80% of it. With spacing 12, width 2 and
    // height 20, the gap is 10 and the height becomes 8; at an offset factor of 1 the clearance is
    // 1 + 1 = 2. The absolute value keeps the height positive when the bar is wider than the
    // spacing.
    if (gap < height) height = std::abs(gap * 0.8);
    return {height, label.width / 2 + std::abs((gap - height) / 2) * cad.runLabelOffsetFactor};
}

/// From the run's middle to the label's start. A lone RANG bar that stands for several has a marker at its middle.
double startAlongRun(const RunLabel& label, std::string_view text, double height, const CadSettings& cad) {
    const bool standsForSeveral = label.runLabelQty > 1 || label.quantity > 1;
    if (label.rangRun && cad.runLabelStyle && cad.rangRunBarsDrawn == 1 && standsForSeveral) return 4 * label.width;
    // Centres the text by taking a character as half its height wide: 10 characters at height 4
    // start 20 before the middle.
    return -countOf(text) * height / 2;
}

} // namespace

std::optional<Handle> placeRunLabelText(Drafting& drafting, const RunLabel& label, std::string_view text) {
    if (drafting.cad.noRunLabels) return std::nullopt;
    const auto [height, clearance] = sizeOf(label, currentTextHeight(drafting.drawing), drafting.cad);
    const auto& [start, end] = label.run;
    NewText placed{std::string(text), start, height};
    if (label.beside) {
        const Point middle = (start + end) * 0.5;
        const double along = startAlongRun(label, text, height, drafting.cad);
        // The level case comes first, so a run of no length counts as level, and the slope below
        // is never divided by a zero difference in x.
        if (nearlyEqual(start.y, end.y)) {
            placed.at = {middle.x + along, start.y + clearance};
        } else if (nearlyEqual(start.x, end.x)) {
            placed.at = {start.x - clearance, middle.y + along};
            placed.rotation = tradePi / 2;
        } else {
            placed.at = {middle.x, middle.y + clearance};
            placed.rotation = std::atan((end.y - start.y) / (end.x - start.x));
        }
    }
    return cadAddText(drafting, placed, {label.callNo});
}

std::optional<RunLabelRecord> deferRunLabel(RunLabelRecord record, bool keepLap, const CadSettings& cad) {
    if (cad.noRunLabels) return std::nullopt;
    if (record.count <= 1 && !keepLap) {
        record.lapLength = 0;
        record.count = 0;
    }
    return record;
}

} // namespace torvik
