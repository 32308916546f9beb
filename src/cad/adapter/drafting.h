#pragma once

#include <string>
#include <string_view>

#include "cad/calls/call_index.h"
#include "cad/drawing/drawing.h"

namespace torvik {

class Prompter;
struct CadSettings;

/// What one drawing command works with.
struct Drafting {
    Drawing& drawing;
    CallIndex& calls;
    const CadSettings& cad;
    Prompter& prompter;
    /// The coating of the bar line being drawn, which can change the colour of its callout.
    std::string calloutCoatingCode{};
};

/// The call that a new entity belongs to; number 0 is none.
struct CallTag {
    int callNo = 0;
    bool linkFlag = false; ///< The entity is part of the call's text callout, not of its structure or bars.
};

/// Each kind has its colour and its layer in the preferences.
enum class DrawingKind { None, Outline, Callout, Bars };

/// Sets the layer too.
void setEntityColourByKind(Drafting& drafting, const Handle& entity, DrawingKind kind);
void setEntityLayerByKind(Drafting& drafting, const Handle& entity, DrawingKind kind);

/// Regenerates the display, unless the preferences say not to.
void cadDrawingRegen(Drawing& drawing, const CadSettings& cad);

/// Sets a variable of the drawing for as long as it lives.
class VariableOverride {
public:
    VariableOverride(Drawing& drawing, DrawingVariable which, double value);
    ~VariableOverride();
    VariableOverride(const VariableOverride&) = delete;
    VariableOverride& operator=(const VariableOverride&) = delete;

private:
    Drawing& drawing_;
    DrawingVariable which_;
    double previous_;
};

} // namespace torvik
