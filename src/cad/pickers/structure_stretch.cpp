/*
 * Resizes a drawn structure by dragging one of its edges, then has its lines generated and drawn
 * again. One function turns a drag into new inputs and a new corner, and both the outline shown
 * while the cursor moves and the final change go through it, so the preview cannot follow other
 * rules than the result. The command works on copies of the function line and its call record, and
 * stores them only after the drag is accepted. Inputs are held in quarters of a drawing unit for
 * imperial units and in whole drawing units otherwise, hence the scale of 4 or 1.
 */
#include "cad/pickers/structure_stretch.h"

#include <fmt/core.h>

#include <cmath>

#include "barlist/edit/drawing_link.h"
#include "barlist/functions/function_group.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/picks.h"
#include "core/doors/prompter.h"
#include "core/lines/function_codes.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// Rectangle and Circle are dragged, each by its own arithmetic. PreStretched skips the picks and
// is only generated again, and Invalid ends the command.
enum class StretchKind : std::uint8_t { Rectangle, Circle, PreStretched, Invalid };

// The plain comparisons are exact, so the code has to come trimmed and in upper case, as each
// caller here passes it.
StretchKind stretchKindOf(std::string_view code) {
    if (sameAsAny(code, {"LINE", "GRID", "GRIX", "CMUV"})) return StretchKind::Rectangle;
    if (code == "CIRC") return StretchKind::Circle;
    if (code == "RANG") return StretchKind::PreStretched;
    return StretchKind::Invalid;
}

/// The inputs that run along the drawing's X and along its Y.
std::pair<int, int> inputsAlongXY(std::string_view code, const CallRecord& call) {
    if (code != "CMUV") return {1, 2};
    // For this code a picked rectangle index other than 0 swaps the two: input 3 then runs along X
    // and input 1 along Y.
    const bool turned = call.pickedRectangleIndex != 0;
    return turned ? std::pair{3, 1} : std::pair{1, 3};
}

/// The input grown by `change` drawing units; false when it would come to 0 or less.
bool grow(std::int32_t& input, double change, double scale) {
    // The change is in drawing units and the input in scaled ones: an imperial input of 40 with a
    // change of 2.5 becomes 2.5 * 4 + 40 = 50. The input is written only after the test, so a
    // refusal leaves it as it was.
    const double grown = change * scale + input;
    if (grown <= 0) return false;
    input = roundHalfEven(grown);
    return true;
}

/// The outline as the drag from `base` to the cursor leaves it, by the rules of the drag itself: the side that it
/// moves where it moves it, with the sides that meet it; a circle at its new diameter. Nothing for a drag refused.
Ghost outlineGhost(const BarlineRecord& functionLine, const CallRecord& call, Point base, Units units) {
    Ghost ghost{.from = base, .motion = GhostMotion::Drawn};
    // Captured by value, because the ghost is handed back and drawn after this function's
    // arguments are gone.
    ghost.draw = [functionLine, call, base, units](Point cursor) {
        std::vector<Figure> outline;
        // Each cursor position starts from fresh copies of the original, so that the changes of
        // earlier positions do not add up.
        BarlineRecord line = functionLine;
        CallRecord moved = call;
        if (!dragStructureEdge(line, moved, base, cursor, units)) return outline;
        const std::string code = trimUpper(line.code.raw());
        const double scale = units.imperial() ? 4 : 1;
        const Point corner{moved.referenceX, moved.referenceY};
        Figure& figure = outline.emplace_back();
        if (stretchKindOf(code) == StretchKind::Circle) {
            // The input is a diameter: an imperial 96 is 24 drawing units, so the radius is 12.
            figure.add(CircleShape{corner, line.dfInputs.at(1) / scale / 2}, {}, 0);
            return outline;
        }
        const auto [alongX, alongY] = inputsAlongXY(code, moved);
        const Point far = corner + Point{line.dfInputs.at(static_cast<std::size_t>(alongX)) / scale,
                                         line.dfInputs.at(static_cast<std::size_t>(alongY)) / scale};
        const Point corners[] = {corner, {far.x, corner.y}, far, {corner.x, far.y}};
        for (std::size_t k = 0; k < 4; ++k) figure.add(LineShape{corners[k], corners[(k + 1) % 4]}, {}, 0);
        return outline;
    };
    return ghost;
}

} // namespace

bool dragStructureEdge(BarlineRecord& functionLine, CallRecord& call, Point base, Point to, Units units) {
    const std::string code = trimUpper(functionLine.code.raw());
    const double scale = units.imperial() ? 4 : 1;
    if (stretchKindOf(code) == StretchKind::Circle) {
        const Point centre{call.referenceX, call.referenceY};
        // Moving the rim changes the diameter by twice as much: from 10 to 12 units out along one
        // radius adds 4, which is 16 on an imperial input. A drag that ends no farther from the
        // centre than it began shrinks the circle. The centre itself stays.
        double change = 2 * distance(base, to);
        if (!(distance(to, centre) > distance(base, centre))) change = -change;
        return grow(functionLine.dfInputs.at(1), change, scale);
    }

    const auto [alongX, alongY] = inputsAlongXY(code, call);
    // Only the larger part of the drag counts, so a slanting one still moves a single edge. Equal
    // parts count as vertical.
    const bool horizontal = std::abs(to.y - base.y) < std::abs(to.x - base.x);
    std::int32_t& input = functionLine.dfInputs.at(static_cast<std::size_t>(horizontal ? alongX : alongY));
    double& origin = horizontal ? call.referenceX : call.referenceY;
    const double from = horizontal ? base.x : base.y;
    const double onto = horizontal ? to.x : to.y;
    const double middle = (from + onto) / 2;
    // The edge meant is the one nearer to the middle of the drag. With the corner at 100 and an
    // imperial input of 80, the edges are at 100 and 120. From 101 to 97 the middle is 99, so the
    // near edge moves: the input becomes 96, the corner 96, and the other edge stays at 120. This
    // has to be worked out before grow changes the input.
    const bool nearEdge = std::abs(middle - origin) < std::abs(middle - (origin + input / scale));
    const double change = nearEdge ? from - onto : onto - from;
    // The size is tried first, so a refused drag leaves the corner alone too.
    if (!grow(input, change, scale)) return false;
    if (nearEdge) origin -= change;
    return true;
}

std::optional<LineNo> stretchStructure(int callNo, Drawing& drawing, DrawingLink& screen, ReleaseContents& contents,
                                       const Shop& shop, Prompter& prompter, const RedrawStructure& redraw) {
    const std::string title = "Stretch Structure or 'Drawn Bar Callout'";
    // A structure refused takes its points away, and what was typed for them.
    Prompter::CommandTyping typing(prompter);
    std::optional<LineNo> number;
    // Takes the first line of the call that holds a function code. Lines count from 1.
    for (LineNo line = 1; line <= contents.list.size() && !number; ++line) {
        if (contents.list[line].callNo == callNo && lineHasFcnCode(contents.list[line])) number = line;
    }
    if (!number) {
        typing.giveUp();
        prompter.playErrorSound();
        return std::nullopt;
    }
    BarlineRecord changed = contents.list[*number];
    const std::string code = trimUpper(changed.code.raw());
    CallRecord call = contents.companions.call(callNo);
    const StretchKind kind = stretchKindOf(code);
    if (kind == StretchKind::Invalid) {
        typing.giveUp();
        prompter.tell({title, code + " is an Invalid Structure for Stretch. Must Cancel.", Icon::Error});
        return std::nullopt;
    }
    // The drag tells edges apart by X and Y alone, so the sides have to run along the axes.
    if (kind == StretchKind::Rectangle && call.pickedVertex != 0) {
        typing.giveUp();
        prompter.tell({title, "Invalid Structure for Stretch: Rotation needs to be zero. Must Cancel.", Icon::Error});
        return std::nullopt;
    }

    if (kind != StretchKind::PreStretched) {
        const ScreenAside aside(screen);
        const std::optional<Point> base = cadPickPoint(drawing, "Stretch Structure - Pick a BASE POINT");
        const std::optional<Point> to = base ? cadPickPoint(drawing, "Stretch Structure - Pick a DISPLACEMENT POINT",
                                                            *base, outlineGhost(changed, call, *base, contents.units()))
                                             : std::nullopt;
        // Giving up either pick ends the command with no line, whereas a refused drag further down
        // still gives the line number. A caller therefore cannot read a number as proof of a
        // change.
        if (!to) {
            prompter.playErrorSound();
            return std::nullopt;
        }
        prompter.play(Sound::Beep);
        // A refused drag changes nothing: not the inputs, the corner, the lines or the drawing.
        if (!dragStructureEdge(changed, call, *base, *to, contents.units())) {
            prompter.playErrorSound();
            return number;
        }
    }

    // The old record is kept so that it can be put back if the lines are not generated. Otherwise
    // a moved corner would stand beside lines of the old size.
    const CallRecord before = contents.companions.call(callNo);
    contents.companions.call(callNo) = call;
    if (!functionLineRegenerate(contents.list, *number, changed, contents.release, contents.units(), shop, prompter)) {
        contents.companions.call(callNo) = before;
        return number;
    }
    // Only reached once the new lines are in the list, which the redraw works from.
    redraw(*number);
    return number;
}

} // namespace torvik
