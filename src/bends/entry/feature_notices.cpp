/*
 * Shows two fixed instruction messages through the prompter, one on panel zones and one on lap
 * codes. Both public functions hand their own text to explain, which puts the shared opening in
 * front and tells it under the common notice title. No state is kept here, so each call shows its
 * message again and the caller decides when that happens.
 */
#include "bends/entry/feature_notices.h"

#include "core/doors/prompter.h"

namespace torvik {
namespace {

constexpr std::string_view opening = "Important: Please take a minute now to carefully STUDY this message!\n\n\n"
                                     "New Quenra and Torvik Feature:\n\n\n\n";

// The quoted prompt names are plain text, so renaming a prompt elsewhere does not change them
// here. They pair up as a width, then a distance from the left, for each zone.
constexpr std::string_view panelZones =
    "Panels can now have from 1 to 4 Vertical Zones which you can specify.\n\n\n"
    "These vertical zones will be cleared of all vert bars. Horizontal bars remain the same.\n\n\n"
    "To use zones, for the prompt entitled 'Zones enter 1 or ?', you enter 1\n\n\n"
    "'# 5 Opg. Width' is where you will enter the Width of the first zone.\n\n"
    "Instead of '# 5 Opg. Height', you enter the first zone Distance from the left of the Panel.\n\n\n"
    "'# 5 Dist from Left' is where you will enter the second zone Width.\n\n"
    "'# 5 Dist from Botm' is where you will enter the second zone Distance from the left of the Panel.\n\n\n"
    "The next 2 inputs are used similarly for zone #3, if needed.\n\n"
    "The next 2 inputs after that are used similarly for zone #4, if needed.\n\n\n"
    "Important! Remember to enter ? for the input 'Zones enter 1 or ?' to view these instructions again.\n\n";

// This text only describes the codes and does not parse them, so a change to the accepted codes
// must be repeated here by hand.
constexpr std::string_view lapSpliceCodes =
    "ACI Tension Lap-Splice Lengths and Compression Lap-Splice lengths are now implemented.\n\n\n"
    "In most any field where a length is expected (Macros, too), you enter a code for your lap as "
    "follows:\n\n"
    "Optional Bar size, A or B for A-class, B-class\n\n"
    "For compression lap, just enter C, or enter a bar size followed by C\n\n\n"
    "For A and B class, follow with either letter T or O\n\n"
    "and then 1 or 2 for Case 1 or 2 per the ACI manual\n\n"
    "next add a single digit 3 thru 8 to indicate the PSI\n\n"
    "last, you can enter an optional E or epoxy\n\n"
    "usually, there is no need to enter the bar size and E for epoxy because\n\n"
    "these are known by Torvik/Quenra based on the function inputs and Release screen or EP field\n\n\n"
    "examples: 11C   AT13   11BO28E  (size 11, class B, Other, Case 2, 8000psi, Epoxy)\n\n\n"
    "Important! Remember to enter LAP? in any function's lap field to view these instructions again.\n\n";

void explain(std::string_view feature, Prompter& prompter) {
    // The opening is a view of constant text, so it is copied into a string that can grow before
    // the feature's text is appended.
    prompter.tell({studyNoticeTitle, std::string(opening).append(feature), Icon::Information});
}

} // namespace

void panelZonesNotice(Prompter& prompter) {
    explain(panelZones, prompter);
}

void lapSpliceCodesNotice(Prompter& prompter) {
    explain(lapSpliceCodes, prompter);
}

} // namespace torvik
