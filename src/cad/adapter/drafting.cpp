/*
 * Gives new entities the colour and layer that the preferences hold for their kind, and wraps the
 * display settings that drawing commands touch. Both setters read the same appearance, and setting
 * the colour goes on to set the layer.
 */
#include "cad/adapter/drafting.h"

#include "core/doors/prompter.h"
#include "core/settings/cad_settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// A blank coating or B keeps the ordinary callout colour. A coated bar falls back on it too when
// its own colour is 0 or less, which means that none was chosen.
int calloutColour(std::string_view coating, const CadSettings& cad) {
    if (isBlank(coating) || sameText(coating, "B")) return cad.calloutColour;
    const int coated = sameText(coating, "E") ? cad.epoxyColour : cad.coatedColour;
    return coated > 0 ? coated : cad.calloutColour;
}

struct Appearance {
    int colour = 0;
    std::string layer{};
};

Appearance appearanceOf(DrawingKind kind, const Drafting& drafting) {
    const CadSettings& cad = drafting.cad;
    switch (kind) {
    case DrawingKind::Outline: return {cad.outlineColour, cad.outlineLayer};
    case DrawingKind::Callout: return {calloutColour(drafting.calloutCoatingCode, cad), cad.calloutLayer};
    case DrawingKind::Bars: return {cad.barColour, cad.barLayer};
    case DrawingKind::None: break;
    }
    // Colour 0 and a blank layer make both setters leave the entity as it is.
    return {};
}

} // namespace

void setEntityColourByKind(Drafting& drafting, const Handle& entity, DrawingKind kind) {
    const int colour = appearanceOf(kind, drafting).colour;
    // A colour outside 1 to colourByLayer is skipped, but the layer is still set.
    if (colour > 0 && colour <= colourByLayer) drafting.drawing.setColour(entity, colour);
    setEntityLayerByKind(drafting, entity, kind);
}

void setEntityLayerByKind(Drafting& drafting, const Handle& entity, DrawingKind kind) {
    const std::string layer = appearanceOf(kind, drafting).layer;
    if (isBlank(layer)) return;
    // The layer has to exist before the entity can move to it. On failure the entity stays where
    // it was and the user is told.
    if (drafting.drawing.ensureLayer(layer)) {
        drafting.drawing.setLayer(entity, layer);
        return;
    }
    const std::string program = drafting.cad.useIntelliCad ? "IntelliCAD" : "AutoCAD";
    const std::string warning = "Unable to add " + program + " drawing layer " + layer;
    drafting.prompter.tell({warning, warning, Icon::Warning});
}

void cadDrawingRegen(Drawing& drawing, const CadSettings& cad) {
    if (!cad.noRegen) drawing.regenerate();
}

VariableOverride::VariableOverride(Drawing& drawing, DrawingVariable which, double value)
    : drawing_(drawing), which_(which), previous_(drawing.variable(which)) {
    drawing_.setVariable(which_, value);
}

// Runs on every way out of the scope, exceptions included; nested overrides unwind in reverse
// order.
VariableOverride::~VariableOverride() {
    drawing_.setVariable(which_, previous_);
}

} // namespace torvik
