#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct Shop;

enum class BarlistKind : std::uint8_t { Portrait, Landscape, UnionRecut, BendSchedule, DotSchedule };

/// The numbers are those that detailers type.
enum class BarlistStyle : std::uint8_t {
    Schedules = 1, ///< Bent bars, straight bars and mesh, each in a schedule of its own.
    SingleList = 2,
    PrintedForm = 3, ///< Only the values, for a pre-printed form.
    Landscape = 4,
    CutSheet = 5,
};

enum class CoatingChoice : std::uint8_t { AllBars, Black, Epoxy };

/// What the "Barlist Printout Choices" dialog shows and hands back.
struct PrintoutChoices {
    static constexpr int usualPageLength = 75;

    BarlistKind kind = BarlistKind::Portrait;
    BarlistStyle style = BarlistStyle::Schedules;
    LengthUnit lengths = LengthUnit::Imperial;
    bool bothUnits = false; ///< The list twice: in feet and pounds, then in millimetres and kilograms.
    bool pounds = true;
    bool cutLengths = false;
    bool onlyTotalsPage = false;
    bool hideWeights = false;
    bool bendTypes = false;
    bool checkList = false;
    bool unitPricing = false;
    int pageLength = usualPageLength; ///< Of the DOT and bend schedules, in eighths of an inch.
    CoatingChoice coating = CoatingChoice::AllBars;
    int barListNumber = 0; ///< The running number of the next page; 0 where pages are not numbered so.

    bool offersCoating = false;
    bool offersUnionRecut = false;
    bool cancelled = false;
};

/// The choices with which the dialog opens for a job in these units.
PrintoutChoices presetPrintoutChoices(Units units, const Shop& shop);

/// The style that a typed number stands for with this kind of printout.
BarlistStyle barlistStyleOf(int typed, BarlistKind kind);
int schedulePageLengthOf(int typed);

} // namespace torvik
