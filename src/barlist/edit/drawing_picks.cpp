#include "barlist/edit/drawing_picks.h"

#include "core/lengths/drawn_length.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lines/function_codes.h"
#include "core/numbers/geometry.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

#include <fmt/core.h>

#include <cmath>
#include <numeric>

namespace torvik {
namespace {

using enum FunctionCode;
using Kind = PickedShape::Kind;

constexpr double largestRotation = 359.99;

const char* entityPrompt(FunctionCode code) {
    switch (code) {
    case None:
        return "Pick either a Line, or an Arc or Circle, or LwPolyline or Polyline (Straight or Arc) - (for 2 points, "
               "left click on nothing)";
    case Mesh: return "Pick the Structure for MESH";
    case Rang: return "Pick the Structure for Range";
    case Circ: return "Pick the Circle";
    case Octa: return "Pick an edge of the Octagon";
    case Hexa: return "Pick an edge of the Hexagon";
    case Cmuv: return "Pick any edge of the CMU Wall";
    case Panl: return "Pick an outer edge of the pre-drawn PANEL";
    default: return "Pick the Length";
    }
}

Question retryQuestion(FunctionCode code) {
    Question question = [code]() -> Question {
        switch (code) {
        case Rang: return {"Pick Range Entity", "RANG entity not selected. Try again to pick?", Icon::None};
        case Mesh: return {"Pick MESH Polyline", "MESH polyline not selected. Try again to pick?", Icon::None};
        case Panl: return {"Pick PANL Polyline", "Pre-drawn PANL not selected. Try again to pick?", Icon::None};
        default:
            return {"Pick Entity",
                    "Entity not selected. Try again to pick?\n\n(If you want to pick 2 points, click NO)", Icon::None};
        }
    }();
    question.typedOn = yesPicksAgain();
    return question;
}

/// A shape that can be a structure's outline, or an opening's: it spans both ways, and is closed or can be.
bool isOutline(const PickedShape& shape) {
    const bool polyline = shape.kind == Kind::LwPolyline || shape.kind == Kind::Polyline;
    return (shape.closed || (polyline && shape.vertexCount >= 3)) && shape.width > 0 && shape.height > 0;
}

/// What a structure's pick asks for, so that where it reaches both an outline and another entity, such as a bar drawn
/// along the outline's side, it takes the outline. A length can be taken from anything.
ShapeTest wantedFor(FunctionCode code, Units units) {
    switch (code) {
    case Rang:
        return [least = rangeLeastSide(units)](const PickedShape& shape) {
            return (shape.kind == Kind::Circle || shape.kind == Kind::LwPolyline) && isOutline(shape) &&
                   std::min(shape.width, shape.height) >= least;
        };
    case Circ: return [](const PickedShape& shape) { return shape.kind == Kind::Circle; };
    case Mesh: return isOutline;
    case Octa:
    case Hexa:
    case Cmuv:
    case Panl: return [](const PickedShape& shape) { return shape.kind == Kind::LwPolyline && isOutline(shape); };
    default: return {};
    }
}

double askRotation(double proposal, Prompter& prompter) {
    const InputRequest request{"Rotation",
                               "Enter the Rotation Angle for this Structure: \n(Must be between 0 and (+ or -) 359.99)",
                               formatNumberText(proposal, "##0.0"), Asked::ByCommand};
    InputRequest asked = request;
    while (true) {
        const std::string typed = prompter.inputOrEmpty(asked);
        const double rotation = leadingNumber(typed);
        if (std::abs(rotation) <= largestRotation) return rotation;
        asked = askedAgain(request, trimNulls(typed) + " is not between 0 and (+ or -) 359.99.");
        asked.proposal = formatNumberText(rotation, "##0.0");
    }
}

double storedPerDrawingUnit(Units units) {
    return units.imperial() ? quartersPerInch : 1;
}

void makeArcBar(BarlineRecord& line, double radius, bool overHalfCircle, Units units) {
    line.dim[Dim::B] = line.tagLen;
    line.dim[Dim::R] = roundHalfEven(radius * storedPerDrawingUnit(units));
    line.typ = overHalfCircle ? "37" : "9";
}

} // namespace

double rangeLeastSide(Units units) {
    return units.imperial() ? 8 : 200;
}

std::optional<PickedShape> pickStructureForCode(FunctionCode code, EditContext& context, AfterNoPick then) {
    const ScreenAside aside(context.drawing);
    const ShapeTest wanted = wantedFor(code, context.units());
    while (true) {
        Prompter::CommandTyping typing(context.prompter);
        if (auto shape = context.drawing.pickShape(entityPrompt(code), wanted)) return shape;
        // A click on the screen gave the pick up for what it clicked, which takes what is typed after it.
        if (context.drawing.picksGivenUp()) return std::nullopt;
        // What the detailer typed on while the question came up was for the pick: asked again, it takes it. Given up,
        // the picks and prompts that would have followed go, and what was typed for them with them; given up for two
        // points, the command goes on, but what was typed was for the pick.
        if (context.prompter.askYes(retryQuestion(code))) continue;
        if (then == AfterNoPick::TwoPoints)
            typing.giveUpThePick();
        else
            typing.giveUp();
        return std::nullopt;
    }
}

std::optional<PickedShape> pickRangeOpening(int number, EditContext& context) {
    const std::string prompt = fmt::format("Opening {} Pick next Opening to ignore (bars run thru)", number);
    const ScreenAside aside(context.drawing);
    while (true) {
        // As at the structure's pick: asked again, the pick takes what was typed on meanwhile; given up, it goes.
        Prompter::CommandTyping typing(context.prompter);
        if (auto shape = context.drawing.pickShape(prompt, isOutline)) return shape;
        if (context.drawing.picksGivenUp()) return std::nullopt;
        context.prompter.playErrorSound();
        Question again{prompt, "No opening selected! \n\n" + prompt + "\n\nTry again to pick?", Icon::None};
        again.typedOn = yesPicksAgain();
        if (!context.prompter.askYes(again)) {
            typing.giveUp();
            break;
        }
    }
    context.prompter.playNoticeSound();
    return std::nullopt;
}

std::optional<OutlinePlacement> pickStructurePlacement(FunctionCode code, EditContext& context) {
    std::string_view prompt = "Pick the Lower Left Point of this Structure";
    if (code == Dnut)
        prompt = "DNUT: Pick the Center Point of the concentric circles";
    else if (code == Circ || code == Radi)
        prompt = "Pick the Center Point of the Circle";
    else if (fcnIndexIsElement(code) || code == Cmuv || code == Vary)
        context.structureRotation = 0;
    else
        context.structureRotation = askRotation(context.structureRotation, context.prompter);

    const auto point = context.drawing.pickPoint(prompt, std::nullopt);
    if (!point) return std::nullopt;
    return OutlinePlacement{*point, context.structureRotation};
}

std::optional<double> pickDistance(std::string_view subject, DrawingLink& drawing) {
    const auto points = pickTwoPoints(drawing, fmt::format("{}Pick the First of your 2 points", subject),
                                      fmt::format("{}Pick the Second of your 2 points", subject));
    if (!points) return std::nullopt;
    return distance2d(points->first.x, points->first.y, points->second.x, points->second.y);
}

namespace {

/// What is picked to measure: the length of an entity that has one, or between two points when the detailer picks no
/// entity. Nothing, with the reason, when neither gives one.
struct PickedMeasure {
    std::optional<PickedShape> shape;
    std::optional<double> drawn;
    std::string miss;
};

PickedMeasure pickMeasure(FunctionCode code, EditContext& context) {
    const ScreenAside aside(context.drawing);
    PickedMeasure picked{.shape = pickStructureForCode(code, context, AfterNoPick::TwoPoints)};
    if (picked.shape && picked.shape->kind == Kind::Other) {
        // A text or a block has no length; an ellipse or a spline has one, but it is not one that a pick measures.
        const std::string name = picked.shape->name.empty() ? "entity" : picked.shape->name;
        const bool vowel = std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
        picked.miss = fmt::format("The pick found {} {}, which gives no length", vowel ? "an" : "a", name);
        return picked;
    }
    picked.drawn =
        picked.shape ? std::optional(context.drawing.shapeLength(*picked.shape)) : pickDistance("", context.drawing);
    if (!picked.drawn) picked.miss = "Nothing was picked";
    return picked;
}

constexpr std::string_view zeroMiss = "What was picked measures 0";

} // namespace

PickedLength pickTwoPointsDistance(EditContext& context) {
    const PickedMeasure picked = pickMeasure(None, context);
    if (!picked.drawn) return {std::nullopt, picked.miss};
    const Length length =
        lengthToStoredUnits(*picked.drawn, {.toFiveMillimetres = true}, context.units(), context.shop.settings);
    if (length <= 0) return {std::nullopt, std::string(zeroMiss)};
    return {length, {}};
}

void tellMissedLength(const std::string& miss, std::string_view then, EditContext& context) {
    context.prompter.playErrorSound();
    context.dialogs.showNotice(fmt::format("{}: {}.", miss, then));
}

void takeBarFromDrawing(BarlineRecord& line, EditContext& context) {
    const Units units = context.units();
    const auto stored = [&](double drawn) { return lengthToStoredRounded(drawn, units, context.shop.settings); };
    const PickedMeasure picked = pickMeasure(functionCodeOf(line), context);
    const Length length = picked.drawn ? stored(*picked.drawn) : 0;
    if (length <= 0) {
        const std::string kept = line.tagLen == 0
                                     ? "no tag length is given"
                                     : "the tag length stays " + trimNulls(lenText(line.tagLen, units, context.shop));
        return tellMissedLength(picked.drawn ? std::string(zeroMiss) : picked.miss, kept, context);
    }
    line.tagLen = length;
    if (!picked.shape) return;
    const std::optional<PickedShape>& shape = picked.shape;
    if (shape->kind == Kind::Arc) {
        makeArcBar(line, shape->radius, *picked.drawn > tradePi * shape->radius, units);
    } else if (const double bulge = std::abs(shape->firstBulge); bulge != 0) {
        const double halfAngle = 2 * std::atan(bulge);
        const double radius = shape->firstChord / 2 / std::sin(halfAngle);
        // The drawing may measure a single segment by its chord.
        if (shape->vertexCount == 2 && !shape->closed) line.tagLen = stored(2 * halfAngle * radius);
        makeArcBar(line, radius, bulge > 1, units);
    }
}

Length reportNetArea(const PickedShape& outline, const std::string& title, EditContext& context) {
    const Units units = context.units();
    const std::vector<double> openings = context.drawing.enclosedAreas(outline);
    const double enclosed = std::accumulate(openings.begin(), openings.end(), 0.0);
    const double net = outline.area - enclosed;
    if (outline.area <= 0 || net <= 0) return 0;

    const Length side = roundLenIfSet(roundHalfEven(std::sqrt(net) * storedPerDrawingUnit(units)), units, context.shop);
    const auto area = [&](double drawn, std::string_view picture) {
        return (units.imperial() ? "Total sq ft = " : "Total sq meters = ") +
               trimNulls(formatNumberText(drawn / (units.imperial() ? 144 : 1'000'000), picture));
    };
    context.prompter.tell(
        {title, fmt::format("Outer Polyline {}\n{} Enclosed Polylines, {}\n\nNet {}\n\n"
                            "Suggested Length and Width Inputs are:{}",
                            area(outline.area, "########.##"), openings.size(), area(enclosed, "#######0.00"),
                            area(net, "########.##"), trimNulls(lenText(side, units, context.shop)))});
    return side;
}

} // namespace torvik
