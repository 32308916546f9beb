/*
 * Builds drawing texts, ties them to their call and measures them beforehand. cadAddText and
 * measureText both restore the commas and use the same width factor, so that a measured width
 * matches the text as drawn.
 */
#include "cad/adapter/texts.h"

#include <algorithm>

#include "cad/adapter/shapes.h"
#include "cad/adapter/tags.h"
#include "core/settings/cad_settings.h"
#include "core/text/text.h"

namespace torvik {

std::string unescapeCommas(std::string_view text) {
    return replaceAll(text, "`", ",");
}

TextShape textShapeOf(const NewText& text, const CadSettings& cad) {
    return {.text = unescapeCommas(text.text),
            .at = text.at,
            .height = text.height,
            .rotation = std::max(text.rotation, 0.0),
            .widthFactor = cad.textWidthFactor,
            .style = cad.textStyleName};
}

std::optional<Handle> cadAddText(Drafting& drafting, const NewText& text, CallTag tag) {
    // Tested before the call number, so a blank text is passed over whatever its number.
    if (isBlank(text.text)) return std::nullopt;
    requireCallNumber(tag.callNo);
    auto entity = addOrReport(drafting, textShapeOf(text, drafting.cad), "text");
    if (!entity) return std::nullopt;
    tagEntityWithCallNo(drafting, *entity, tag);
    // Only a call whose text handle is blank takes this text as its own; later texts leave the
    // record alone. With the reference at (10,5) and the text at (7,3), the stored offset is
    // (3,2).
    if (CallRecord* call = drafting.calls.record(tag.callNo); call && call->textHandle.blank()) {
        call->textHandle = *entity;
        call->textOffsetX = text.reference.x - text.at.x;
        call->textOffsetY = text.reference.y - text.at.y;
    }
    setEntityColourByKind(drafting, *entity, DrawingKind::Callout);
    return entity;
}

TextExtent measureText(const Drafting& drafting, std::string_view text, double height) {
    if (isBlank(text)) return {};
    const TextExtent plain = drafting.drawing.measureText(unescapeCommas(text), height);
    return {plain.width * drafting.cad.textWidthFactor, plain.height};
}

void ensureTextStyle(Drawing& drawing, const CadSettings& cad) {
    if (isBlank(cad.textStyleName)) return;
    // Read before the switch, after which the active style is the new one.
    const double height = drawing.activeTextStyle().height;
    drawing.setActiveTextStyle({cad.textStyleName, cad.textStyleFontFile, height, height});
}

double currentTextHeight(const Drawing& drawing) {
    const TextStyle style = drawing.activeTextStyle();
    // A style height of 0 means that the style fixes none, so the height last used stands in.
    return style.height == 0 ? style.lastHeight : style.height;
}

} // namespace torvik
