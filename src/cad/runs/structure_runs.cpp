/*
 * Picks the layout function for a function code; the rectangular codes share one, as do both
 * polygon pads, and a code without runs gives nothing.
 */
#include "cad/runs/structure_runs.h"

namespace torvik {

std::optional<RunLayout> runLayoutOf(FunctionCode code) {
    switch (code) {
    case FunctionCode::Line:
    case FunctionCode::Grid:
    case FunctionCode::Grix:
    case FunctionCode::Cmuv:
    case FunctionCode::Vary: return rectangularRuns;
    case FunctionCode::Circ: return circularSlabRuns;
    case FunctionCode::Radi: return radialRuns;
    case FunctionCode::Hexa:
    case FunctionCode::Octa: return polygonPadRuns;
    default: return std::nullopt;
    }
}

} // namespace torvik
