#include "barlist/edit/columns.h"
#include "barlist/edit/drawing_picks.h"
#include "barlist/edit/function_initialisation.h"
#include "barlist/edit/function_structure.h"
#include "core/lines/function_codes.h"
#include "core/materials/material_lookup.h"

#include <algorithm>
#include <charconv>

namespace torvik {
namespace {

/// What the size prompt says and accepts for some function codes.
struct CodeRow {
    std::string_view codes;
    std::string_view text;
    std::string_view suffixes{};
};

constexpr CodeRow sizeMeanings[] = {
    {"GRID OCTA HEXA", "this is the size of the bars Each Way"},
    {"GRIX", "this is the size of the bars running Lengthwise"},
    {"MESH", "sheets/rolls, examples are: SW2.1   RW1.4"},
    {"RANG", "this is the size of the bars running L-R (HORZ)"},
};

constexpr CodeRow suffixHints[] = {
    {"LINE GRID CIRC GRIX OCTA CMUV HEXA",
     "Add P to Pick An Entity, example 5P\nAdd PD to Pick An Entity and Draw bars, example 11PD\n"
     "Add D to Draw Structure, example 3D\nAdd DD to Draw Structure and Draw bars, example 4DD\n",
     "P PD D DD"},
    {"VARY DNUT RADI", "Add D to Draw Structure, example 3D\nAdd DD to Draw Structure and Draw bars, example 4DD\n",
     "D DD"},
    {"RANG",
     "RANG: You will Pick a Polyline, bars will be Drawn\n\nAdd PO to Pick Opgs to ignore (bars run thru), ex 4PO\n",
     "PD"},
    {"MESH", "Add P to Pick a Polyline, example SW2.1P\n", "P"},
};

struct SuffixRow {
    std::string_view letters;
    StructureSuffix suffix;
};

constexpr SuffixRow suffixes[] = {
    {"PD", StructureSuffix::PD}, {"DD", StructureSuffix::DD}, {"P", StructureSuffix::P},
    {"D", StructureSuffix::D},   {"", StructureSuffix::None},
};

bool isListed(std::string_view word, std::string_view list) {
    const auto words = split(list, ' ');
    return std::ranges::find(words, word) != words.end();
}

template <std::size_t N>
const CodeRow* rowOf(const CodeRow (&table)[N], std::string_view code) {
    const auto* row = std::ranges::find_if(table, [code](const CodeRow& each) { return isListed(code, each.codes); });
    return row == std::end(table) ? nullptr : row;
}

std::string sizePrompt(const std::string& code) {
    std::string text = "Size/Grade needs to be entered now.\n\nPlease Enter Bar Size Below:\n\n";
    if (const CodeRow* meaning = rowOf(sizeMeanings, code))
        text += "For " + code + ", " + std::string(meaning->text) + "\n\n";
    if (const CodeRow* hints = rowOf(suffixHints, code)) text += hints->text;
    return text;
}

/// Something must be left for the size, so a text that is not empty always finds a row.
const SuffixRow& suffixOf(std::string_view size) {
    return *std::ranges::find_if(suffixes, [size](const SuffixRow& row) {
        return size.size() > row.letters.size() && size.ends_with(row.letters);
    });
}

/// What the code takes after a size, as its box tells it: a range always picks and draws, and may ignore openings.
std::string suffixesTaken(const std::string& code) {
    const CodeRow* hints = rowOf(suffixHints, code);
    if (!hints) return "the size alone";
    if (code == "RANG") return "the size alone, or PO after it";
    const auto letters = split(hints->suffixes, ' ');
    std::string taken;
    for (std::size_t each = 0; each < letters.size(); ++each)
        taken += (each == 0 ? "" : each + 1 == letters.size() ? " or " : ", ") + std::string(letters[each]);
    return taken + " after the size, or none";
}

/// Refused, the size is asked again, saying why: what was typed for the prompts after it goes, and the screen names it.
std::optional<std::string> suffixRefused(std::string_view letters, const std::string& entered, const std::string& code,
                                         Prompter& prompter, Prompter::CommandTyping& typing) {
    const CodeRow* hints = rowOf(suffixHints, code);
    if (letters.empty() || (hints && isListed(letters, hints->suffixes))) return std::nullopt;
    typing.giveUp();
    prompter.playErrorSound();
    return entered + ": " + code + " takes " + suffixesTaken(code) + ".";
}

FunctionStructure pickStructure(FunctionCode code, StructureSuffix suffix, EditContext& context) {
    if (suffix == StructureSuffix::None) return {};
    // Of a mesh outline only the area is taken; every other structure is drawn.
    const DrawingCommand drawing =
        code == FunctionCode::Rang ? DrawingCommand::LayRangeBars : DrawingCommand::DrawStructure;
    if (code != FunctionCode::Mesh && !context.drawing.offers(drawing)) return {};
    if (suffix == StructureSuffix::P || suffix == StructureSuffix::PD)
        return {.suffix = suffix, .picked = pickStructureForCode(code, context)};
    return {.suffix = suffix, .placement = pickStructurePlacement(code, context)};
}

/// A structure refused takes the size away, and what was typed for the prompts after it: its refusal says so.
bool isRangeStructure(const std::optional<PickedShape>& shape, EditContext& context, Prompter::CommandTyping& typing) {
    bool fits = true;
    const auto refuse = [&](const Message& message) {
        typing.giveUp();
        context.prompter.playErrorSound();
        context.prompter.tell(message);
        fits = false;
    };
    if (!shape) {
        refuse({"", "Range Function: you must pick a structure"});
        return false;
    }
    const bool polyline = shape->kind == PickedShape::Kind::LwPolyline;
    if (!polyline && shape->kind != PickedShape::Kind::Circle)
        refuse({"", "Range Function: you must pick a valid structure (circle or lightweight polyline)"});
    if (std::min(shape->width, shape->height) < rangeLeastSide(context.units()))
        refuse({"Structure too small", "Range Function: Polyline too small; please try again with a larger polyline",
                Icon::Error});
    // A structure refused is left as it was picked; only one that is taken is closed.
    if (fits && polyline && !shape->closed && !context.drawing.closePolyline(*shape))
        refuse({"", "Range Function: this polyline is NOT CLOSED.\n\nEither CLOSE IT, and try again,\n--OR--\n"
                    "Pick a Different, valid structure,\nnamely either a circle or a Closed lightweight polyline"});
    return fits;
}

/// A RANG line keeps the handles of the openings that its bars run through in its dimensions, as numbers.
void pickOpeningsToIgnore(BarlineRecord& line, EditContext& context) {
    context.prompter.play(Sound::Beep);
    for (const Dim dim : allDims) {
        const auto opening = pickRangeOpening(slotOf(dim), context);
        if (!opening) return;
        std::uint32_t handle = 0;
        std::from_chars(opening->handle.data(), opening->handle.data() + opening->handle.size(), handle, 16);
        line.dim[dim] = static_cast<Length>(handle);
        context.prompter.play(Sound::Beep);
    }
}

void prepareRange(CellEdit& edit, const FunctionStructure& structure, bool withOpenings, EditContext& context,
                  Prompter::CommandTyping& typing) {
    if (!isRangeStructure(structure.picked, context, typing)) {
        edit.line.szGr = "";
        return;
    }
    if (context.shop.cad.sizeEditFollowUp) initialiseFunctionLine(edit, context);
    if (withOpenings) pickOpeningsToIgnore(edit.line, context);
}

} // namespace

std::optional<FunctionStructure> askSizeAndStructure(CellEdit& edit, EditContext& context) {
    BarlineRecord& line = edit.line;
    const FunctionCode code = functionCodeOf(line);
    const std::string codeText = functionCodeText(code);
    const bool isRange = code == FunctionCode::Rang;
    const bool proposesSize = context.shop.settings.askBarSize && edit.number > 1;
    const InputRequest request{"Detailing Function: " + codeText, sizePrompt(codeText),
                               proposesSize ? context.list[edit.number - 1].szGr.trimmed() : ""};
    InputRequest asked = request;
    bool withOpenings = false;
    while (true) {
        // A size refused takes the prompts after it away: what was typed for them is not for the size asked again.
        Prompter::CommandTyping typing(context.prompter);
        line.szGr = "";
        const std::string entered = trimUpper(safeLeft(context.prompter.inputOrEmpty(asked), line.szGr.width));
        std::string size = entered;
        asked = request;
        if (isRange && size.ends_with("PO")) {
            size.resize(size.size() - 2);
            withOpenings = true;
        }
        if (isBlank(size)) return std::nullopt;
        if (isRange && !contains(size, 'P')) size += 'P';
        if (isRange && !contains(size, 'D')) size += 'D';

        const SuffixRow& suffix = suffixOf(size);
        if (const auto why = suffixRefused(suffix.letters, entered, codeText, context.prompter, typing)) {
            asked = askedAgain(request, *why);
            continue;
        }
        line.szGr = size.substr(0, size.size() - suffix.letters.size());
        const FunctionStructure structure = pickStructure(code, suffix.suffix, context);
        // Given up for another command, the line is left as Enter on an empty size leaves it.
        if (context.drawing.picksGivenUp()) {
            line.szGr = "";
            return std::nullopt;
        }
        if (isRange && structure.suffix != StructureSuffix::None)
            prepareRange(edit, structure, withOpenings, context, typing);
        // A structure refused has been told of, and took the size away: asked again, the size is what is missing,
        // not a material that the size names.
        if (line.szGr.blank()) {
            typing.giveUp();
            continue;
        }
        // Given up before its refusal is told, so that the box says that what was typed for the later prompts goes.
        if (!resolveSizeGrade(line.szGr, context.units(), context.shop).known) typing.giveUp();
        if (!settleSizeGrade(line, context)) continue;
        return structure;
    }
}

} // namespace torvik
