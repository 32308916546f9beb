#pragma once

#include "barlist/edit/edit_context.h"

namespace torvik {

/// The letters behind a function line's size: P picks its structure, D draws it, and a further D draws the bars too.
enum class StructureSuffix : std::uint8_t { None, P, PD, D, DD };

/// The structure of a function line in the drawing.
struct FunctionStructure {
    StructureSuffix suffix = StructureSuffix::None;
    std::optional<PickedShape> picked{};
    std::optional<OutlinePlacement> placement{}; ///< Of one that is to be drawn.
    bool lenSideIs0To89Degrees = false;          ///< Of the picked one.
    /// Its bars stand in the drawing from earlier answers: they are laid again on the same structure.
    bool again = false;

    bool drawsBars() const {
        return again || (suffix == StructureSuffix::PD && picked) || (suffix == StructureSuffix::DD && placement);
    }
};

/// Asks for the size of a function line's bars until it is a known one, and has the structure picked that its suffix
/// calls for. Nothing, with the size blank, when the detailer gives up.
std::optional<FunctionStructure> askSizeAndStructure(CellEdit& edit, EditContext& context);

/// A run whose bars were drawn on its structure, asked again with no new structure, lays them again there.
FunctionStructure structureAskedAgain(const BarlineRecord& line, const FunctionStructure& asked,
                                      const DrawingCompanions& companions);

/// Fills in the inputs that a picked outline answers.
void proposeInputs(BarlineRecord& line, FunctionStructure& structure, EditContext& context);

/// Marks the lines that a structure's drawn bars made, has their run labels written, and puts them under the function
/// line at `number` in place of the bars that it had. Nothing where the bars made no lines; else how many they made.
int insertDrawnBars(LineNo number, std::vector<BarlineRecord> bars, ReleaseContents& contents, Workstation& workstation,
                    DrawingLink& drawing);

/// Draws the outline, and where asked for the bars, of the function line at `number`, which has its call number.
/// Returns how many lines the drawn bars have put under it.
int drawStructure(LineNo number, const FunctionStructure& structure, EditContext& context);

} // namespace torvik
