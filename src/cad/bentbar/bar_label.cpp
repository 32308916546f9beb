/*
 * Builds the texts written beside bars, finds the direction of a segment, and keeps a callout's
 * choices and place in its call's record. The two label builders work apart: one reads the line's
 * own fields, the other takes a text from its caller and uses up what was set in a LabelVariables.
 * Both go through calloutSizeText for a size, though a line whose size is an alternative name
 * skips that step.
 */
#include "cad/bentbar/bar_label.h"

#include "cad/callout/callout_choices.h"
#include "cad/callout/callout_text.h"
#include "cad/geometry/segments.h"
#include "core/lengths/length_text.h"
#include "core/lines/line_kinds.h"
#include "core/records/barline_record.h"
#include "core/records/companion_records.h"
#include "core/shop.h"
#include "core/text/text.h"

#include <cmath>

namespace torvik {
namespace {

std::string diameterSign(const CadSettings& cad) {
    // "\xD8" is the single Latin-1 byte of the diameter sign, not UTF-8.
    return contains(upperCase(cad.textStyleName), "ARIAL") ? "\xD8" : "SM";
}

std::string sizeText(const BarlineRecord& line, Units units, const Shop& shop) {
    const CadSettings& cad = shop.cad;
    // An empty size is a normal result, and callers join their text around it.
    if ((cad.bentBarLabelNoSpace && lineIsBent(line)) || !cad.bentBarLabelSize) return {};
    if (lineSizeIsAltName(line)) {
        const std::string named =
            line.szGr.trimmed() + (units.sizes != SizeMode::Imperial ? "m" : "") + diameterSign(cad);
        return trimNulls(calloutSizeMarkText(line.ep.trimmed(), named, units, shop, false));
    }
    return calloutSizeText(trimNulls(calloutSizeMarkText(line.ep.trimmed(), line.szGr.raw(), units, shop, false)),
                           units, shop);
}

} // namespace

std::string bentBarLabelText(std::string_view text, int sizeNumber, bool rangeBars, std::string_view coating, int times,
                             LabelVariables& variables, Units units, const Shop& shop) {
    std::string label(text);
    bool overridden = false;
    if (!isBlank(variables.labelOverride)) {
        // The override is emptied here, before the checks below, so it is used up even when the
        // shop's setting sends the label back unbuilt.
        label = std::exchange(variables.labelOverride, {});
        overridden = true;
    }
    if (!shop.cad.runLabelSingle || (!overridden && variables.labelBarCount <= 0) || isBlank(label)) return label;

    std::string prefix;
    // An override gets no count, size or coating in front, but still the "x" below unless it
    // starts with MK. Otherwise, with a count of 5, no coating and the text "3000", the label is
    // "5-", the size, then "x3000".
    if (!overridden) {
        if (!(rangeBars && shop.cad.bentBarLabelRunNo)) prefix = std::to_string(variables.labelBarCount) + "-";
        prefix += calloutSizeText(std::to_string(sizeNumber), units, shop);
        if (!isBlank(coating)) prefix += trimNulls(coating) + " ";
    }
    std::string built = prefix + (trimUpper(label).starts_with("MK") ? "" : "x") + label;
    if (!isBlank(variables.labelSuffix)) built += variables.labelSuffix;
    if (rangeBars && times > 0) built = std::to_string(times) + "x" + built;
    variables.labelSuffix.clear();
    variables.labelBarCount = 0;
    return built;
}

std::string drawnBarLabelText(const BarlineRecord& line, bool recorded, Units units, const Shop& shop) {
    const CadSettings& cad = shop.cad;
    const std::string size = sizeText(line, units, shop);
    const std::string markText = (cad.markPrefixNoSpace ? "MK" : "MK ") + line.mark.trimmed();
    const std::string length = trimNulls(lenText(line.tagLen, units, shop));
    const bool marked = !line.mark.blank();

    std::string text;
    if (cad.bentBarQuantityLabel || recorded) {
        text = std::to_string(line.qty) + "-" + size;
        // Quantity 4 and mark A1 with an empty size give "4-MK A1" when bentBarLabelNoSpace is on,
        // which drops the space that would follow the size.
        text += marked ? (cad.bentBarLabelNoSpace ? "" : " ") + markText : "x" + length;
    } else if (marked) {
        text = markText;
    } else {
        text = size + (cad.bentBarLabelSize || recorded ? " x " : "") + length;
    }
    if (recorded && !line.comment.blank()) text = rTrimNulls(text) + " " + line.comment.trimmed();
    if (cad.bentBarTimesLabel) {
        // Each factor goes in front of what is there, so the order matters: req 2 and times 3 give
        // "2x3x" before the rest. A factor of 1 is not written.
        if (line.times > 1) text = std::to_string(line.times) + "x" + text;
        if (line.req > 1) text = std::to_string(line.req) + "x" + text;
    }
    if (cad.bentBarDetLabel && !line.detLabel.blank()) text = "(" + line.detLabel.trimmed() + ") " + text;
    return trimNulls(text);
}

double segmentAngle(Point from, Point to) {
    double angle = 0;
    if (nearlyEqual(from.x, to.x)) {
        angle = to.y > from.y ? 90 : 270;
    } else {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        // The arc tangent covers only -90 to 90 degrees, so the signs of dx and dy choose the
        // quadrant: (-1, -1) gives 45 + 180 = 225, and (1, -1) gives -45 + 360 = 315.
        angle = detailingDegrees(std::atan(dy / dx));
        if (dx < 0 && dy != 0) angle += 180;
        if (dx > 0 && dy < 0) angle += 360;
        if (nearlyEqual(from.y, to.y) && to.x < from.x) angle = 180;
    }
    if (std::abs(angle) < 3) angle = 0;
    if (std::abs(90 - angle) < 3) angle = 90;
    if (std::abs(180 - angle) < 3) angle = 180;
    if (std::abs(270 - angle) < 3) angle = 270;
    // A direction just below the X axis, such as 358, becomes 0 and not 360.
    if (std::abs(360 - angle) < 3) angle = 0;
    return angle;
}

void bentBarLabelPlace(DrawingCompanions& companions, const CalloutChoices& choices, int callNo,
                       const LabelPlace& place) {
    CallRecord& call = companions.call(callNo);
    // A place already recorded stays unless a new pick or force asks for it; the choices are
    // stored in either case.
    if (choices.format != drawnBarFormat && (!call.calloutPlaced || place.newPick || place.force)) {
        call.calloutPlaced = true;
        call.calloutX = place.at.x;
        call.calloutY = place.at.y;
        if (choices.drawBoxes && !place.keepHeading) {
            call.calloutY = place.at.y + place.yOffset;
            call.calloutWidth = place.boxesWidth;
        }
    }
    storeCalloutChoices(call, choices, place.keepHeading);
}

} // namespace torvik
