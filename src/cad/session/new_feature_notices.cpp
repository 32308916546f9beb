/*
 * Shows one-time messages at start-up and remembers each by a marker file on disk.
 * newFeatureNotices first makes the job folder offer, which can change a preference and copy
 * drawings, then walks the table of plain notices in order. Both paths go through isFirstShowing,
 * which tests for the marker and leaves it in one step, so a second call for the same notice
 * answers false. The workstation carries the settings, disk and prompter they share.
 */
#include "cad/session/new_feature_notices.h"

#include "bends/entry/feature_notices.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_access.h"
#include "core/files/release_names.h"
#include "core/files/text_file.h"
#include "core/settings/drawing_folders.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {
namespace {

constexpr const char* alertTitle = "Torvik Message Alert";
constexpr const char* messageTitle = "Torvik Message";
// It has no line break at its end: messageOf adds as many as the notice asks for.
constexpr const char* studyLine = "Important: Please take a minute now to carefully STUDY this message; "
                                  "it will be shown only once on this computer!";

// Holds views of string literals, which last as long as the program, so a Notice owns no text and
// the table can be constexpr.
struct Notice {
    // The name of the marker file, without a folder. It has to differ from the others: a notice
    // that reuses a name stays hidden wherever that name was already left, and a renamed one is
    // shown again.
    std::string_view marker;
    // One break ends the study line and the rest are blank lines: 3 leaves two blank lines before
    // the text.
    std::size_t breaksAfterStudyLine; ///< 0 for a notice without that line.
    std::string_view text;
    // Last and false by default, so that entries can leave it out; mx6 is the one that sets it.
    bool sharedWithSuite = false; ///< Quenra shows it too, so its marker lies where both look.
};

// Notices come up in the order of this table. The names start at mx2 because newFeatureNotices
// uses mx1 for the job folder offer. A new entry needs a marker that is not in use yet.
constexpr Notice notices[] = {
    {"mx2", 0,
     "New Torvik Feature: You can draw any (standard or non-standard) bent bar,\n\n"
     "Plivane bent bar, or straight bar.\n\n"
     "Single Right click on the bend type (even though it is empty for a straight bar).\n\n"
     "You will be asked to click an insertion point and, for alignment, a second point.\n\n"
     "Then, the bar will be drawn to scale for you.\n\n"},
    {"mx3", 0,
     "New Torvik Feature: For the RANG function, the bar runs normally start on the left, then go towards the "
     "right.\n\n"
     "After that, the bar runs are calculated starting at the bottom, then go towards the top.\n\n\n"
     "Now, there is a new input on the toolbar named 'R-L/T-B', just to the left of 'ACT Y/N'.\n\n"
     "If you enter 1 or 3 in this new input field, then the vertical runs will start on the Right and go "
     "towards the Left.\n\n"
     "If you enter 2 or 3 in this new input field, then the horizontals will start at the Top and go towards "
     "the Bottom.\n\n"},
    {"mx4", 0,
     "New Torvik Feature: For the RANG function, you can set any of the 5 clearances to be negative.\n\n"
     "These RANG fields are: clearance, clearance left, clearance right, clearance bottom, clearance top.\n\n"
     "Enclose a negative clearance in square brackets: examples are [0-2], [0-3], etc.\n\n"},
    {"mx5", 0,
     "New Torvik Feature: You can set Colors of your choice for: Concrete outlines, Rebar, and Text.\n\n"
     "You can set these on Torvik Preferences, lines 79, 80, and 81.\n\n"
     "To help you select color numbers, in your CAD screen click on: Settings - Colors - Select Color\n\n"},
    {"mx6", 3,
     "New Quenra and Torvik Feature: FPad Spread Footing (footing pad) function code.\n\n\n\n"
     "You enter footing dimensions, along with the sizes for top and bottom bars,\n\n"
     "and either the quantity of top & bottom bars or the spacing.\n\n"
     "All bars (top & bottom bars, and Standees) are computed for you.\n\n\n"
     "In Torvik, the Footing Pad is also drawn for you.\n\n\n",
     true},
    {"mx7", 0,
     "New Torvik Feature: Now for the RANG and PANL functions, the quantity of bars\n\n"
     "can be shown on the label which is displayed over the bar, when each bar is drawn for you.\n\n\n"
     "To implement this feature, make sure you have the Torvik (not Quenra) Preferences\n\n"
     "on lines 14 and 15 set to 1\n\n"
     "Also, set the preference on line 84 to Y\n\n"},
    {"mx8", 0,
     "New Torvik Feature: You can draw any (standard or non-standard) bent bar,\n\n"
     "Plivane bent bar, or straight bar.\n\n"
     "Double Left click on the bend type (even though it is empty for a straight bar).\n\n"
     "You will be asked to click an insertion point and, for alignment, a second point.\n\n"
     "Then, the bar will be drawn to scale for you.\n\n"
     "The bar line must be a valid rebar line, and must not be derived from a function code.\n\n\n"
     "Please Note: How this is different from right-clicking on the type to draw a bar is that this\n\n"
     "drawn bar with text will serve as the new cad CALLOUT for this bar line.\n\n"},
    {"mx9", 2,
     "New Torvik Feature: Available with this upgrade, there is an optional expanded Selective Takeoff "
     "column.\n\n"
     "You can choose this feature by setting line 94 of the Torvik Preferences (not Quenra preference) to: "
     "Y\n\n\n"
     "If you use this feature, you will see a column named REL in place of the old column named F.\n\n"
     "For Selective Takeoff, this allows you to use 4 characters (instead of 2) to show which barlist Release "
     "a line was sent to.\n\n\n"
     "Right after you change this particular setup on line 94, you must immediately exit Torvik completely, "
     "then restart Torvik. \n\n"},
    {"mx10", 2,
     "New Torvik Feature: The STRETCH command button now applies to a 'drawn bar callout'.\n\n\n"
     "A 'drawn bar callout' is a bar that was drawn to scale by double Left clicking on the bend type (even "
     "though it is empty for a straight bar).\n\n\n"
     "To stretch a 'drawn bar callout', first click on the Stretch button at the bottom of the dark-blue "
     "Torvik screen.\n\n"
     "Next, in the drawing, you will single click on the particular bar leg with you want to increase (or "
     "decrease).\n\n"
     "Finally, you click a base point and displacement point, and automatically the appropriate dimension will"
     " be increased (or decreased) in length.\n\n\n"},
    {"mx11", 3,
     "New Torvik Feature: You can now expand the Torvik dark blue entry screen lines to BETWEEN 30 AND 50 "
     "LINES.\n\n"
     "You set this feature on line 104 of the Torvik Preferences; for example, enter: 40\n\n\n"
     "Another new Torvik Feature: You can now expand the Torvik dark blue entry screen to be FULL WIDTH.\n\n"
     "This is done by setting line 102 of the Torvik Preferences to: Y\n\n\n"},
    {"mx12", 3,
     "New Torvik Feature: You will now be able to enter one or more jobs and/or one or more releases,\n\n"
     "by clicking on a button to access the Rivavivir and Releases screens directly from within Torvik.\n\n\n"
     "For the new releases you add, as you exit the Releases screen,\n\n"
     "you will be given the option to create the Detailing (.det) file, \n\n"
     "which is required prior to working on a new release in Torvik Detailing.\n\n"},
    {"mx13", 3,
     "New Torvik Feature: Now you are able to have pre-set layers to contain drawing objects (entities) which "
     "Torvik generates.\n\n\n"
     "You can have separate drawing layers for: Concrete Outlines, Text callouts, and Rebar.\n\n"
     "You choose these layer names and enter them on the Torvik preferences on lines 123, 124, and 125.\n\n"
     "Example layer names follow (you can choose your own names): REBAR-OUTLINES  REBAR-TEXT  REBAR-BAR\n\n"
     "If a named layer does not pre-exist in a particular drawing, then that layer name will automatically be "
     "added to the drawing for you. \n\n"},
    {"mx14", 3,
     "New Torvik Feature: Whenever you click to draw a Bend Schedule, you also can have a Lap Schedule drawn "
     "next to it.\n\n\n"
     "Please see the Torvik preference on line 126.\n\n"
     "If the Torvik preference on line 126 is set to N, then a Lap Schedule will never be drawn.\n\n"
     "If the Torvik preference on line 126 is set to Y, then a Lap Schedule will always be drawn without "
     "asking you.\n\n"
     "If the Torvik preference on line 126 is set to A (or empty), then you will be asked each time if you "
     "want a Lap Schedule.\n\n"},
    {"mx15", 3,
     "New Torvik Feature: When you add a new PANL function, you will have the option\n\n"
     "to click on the outline of a representative drawing of the panel on the AutoCAD/IntelliCAD drawing "
     "screen.\n\n"
     "Then, the screen inputs for the PANL function automatically will be initialized from the panel you just "
     "clicked.\n\n\n"
     "These PANL inputs include: Panel width, height, peak height, peak distance from the left, as well as\n\n"
     "the dimensions and placement of the circular opening and rectangular openings (up to 6 total "
     "openings).\n\n"},
    {"mx16", 3,
     "New Torvik Feature: When you Draw a bar by either double-clicking\n"
     "or single right clicking on the bend type field, you now have the\n"
     "option (for most types), to draw the bar in Plan view instead of Section view.\n\n"
     "If you choose Plan View, you can designate that the first hook be drawn with either a plus (+) or a "
     "minus (-).\n\n\n"
     "This feature is now turned off. To use this new feature, please change the Torvik Preference on line 136"
     " to: Y\n\n"},
};

/// The marker is left before the notice is shown, so that it never comes again whatever the answer.
bool isFirstShowing(const std::string& markerPath, Disk& disk) {
    if (fileExists(markerPath, disk)) return false;
    // A program that is closed while the message is open has therefore used up the showing as
    // well.
    writeMarkerFile(markerPath, disk);
    return true;
}

Message messageOf(const Notice& notice) {
    std::string text;
    // The parentheses matter: they give a count and a character, whereas braces would make a
    // string of two characters. For mx9 the count is 2, so one blank line separates the study line
    // from the text.
    if (notice.breaksAfterStudyLine > 0) text = studyLine + std::string(notice.breaksAfterStudyLine, '\n');
    text += notice.text;
    // The shared notice takes studyNoticeTitle and an explicit icon; the others leave the icon at
    // the default of Message.
    return notice.sharedWithSuite ? Message{studyNoticeTitle, text, Icon::Information} : Message{alertTitle, text};
}

/// A drawing that is in its job's folder already may be newer than the original, and is never overwritten.
void copyDrawingsToJobFolders(std::string_view extension, Workstation& station) {
    const CadSettings& cad = station.shop.cad;
    // Gathers one line for each drawing that failed, so the user gets one message at the end
    // instead of a box for each.
    std::string failures;
    // The folder setting is joined directly to the mask, so it has to end in its own separator,
    // and the extension has to bring its dot.
    for (const std::string& file : listFiles(cad.drawingFolder + "*" + std::string(extension), station.disk)) {
        // The trimmed capitals serve for the checks and for the name of the copy; the source is
        // still opened under the name that was listed.
        const std::string name = trimUpper(file);
        // Names without a dash or without a job number are passed over and not reported: PLAN.DWG
        // stays where it is, while 6789-02.DWG goes on if a job number can be read from it.
        if (!contains(name, '-') || jobNumberFromReleaseName(name, station.shop.settings).empty()) continue;
        // The try is inside the loop so that an Error over one drawing is noted and the next one
        // still gets its turn.
        try {
            const std::string target = drawingFolderFor(name, station.shop, station.disk) + name;
            // Copies and does not move, so the drawing folder keeps its own file, and a target
            // that exists is skipped without a word.
            if (!station.disk.info(target)) station.disk.copy(cad.drawingFolder + file, target);
        } catch (const Error& error) {
            failures += std::string("\n") + error.what();
        }
    }
    // Silence means that no copy failed; drawings passed over for their name or because the target
    // was there are not mentioned.
    if (!failures.empty())
        station.prompter.tell(
            {messageTitle, "These drawings were NOT copied to their job folders:\n" + failures, Icon::Warning});
}

bool askAboutJobFolders(const char* title, const std::string& text, Prompter& prompter) {
    return prompter.askYes({title, text, Icon::None});
}

void offerJobFolders(std::string_view extension, Workstation& station) {
    // A copy and not a reference, so both questions name the same folder even though a preference
    // is changed between them.
    const std::string folder = station.shop.cad.drawingFolder;
    // No leaves the preference as it is. The marker is already on disk by then, so the offer does
    // not return at the next start.
    if (!askAboutJobFolders(alertTitle,
                            "New Feature: See <<<LINE 36>>> of Torvik Preferences\n\n"
                            "Save each dwg file in its job# subfolder\n\n"
                            "This will create a folder for each job\n\n"
                            "The job folder will be underneath folder: " +
                                folder +
                                "\n\n\n"
                                "Please carefully consider before answering the following question:\n\n"
                                "Would you like to implement this feature now (Y/N) ?\n\n",
                            station.prompter))
        return;
    try {
        // The preference is switched on before any file is copied. If that fails with an Error,
        // its message is shown and the second question is not asked, so nothing is copied.
        changePreference(station, &CadSettings::jobSubfolders, true);
    } catch (const Error& error) {
        station.prompter.tell({messageTitle, error.what(), Icon::Error});
        return;
    }
    station.prompter.tell({messageTitle, "Torvik Setup Preference on Line 36 has been set to Y for you"});
    // A separate decision: No here keeps the preference on and only leaves the existing drawings
    // uncopied.
    if (askAboutJobFolders(messageTitle,
                           "Would you like Torvik to automatically create job folders and\n\n"
                           "Save each dwg file in its job# subfolder now\n\n"
                           "Note: Each dwg file must have a dash (-), for example 6789-02\n\n"
                           "This will create a folder for each job\n\n"
                           "Each job folder will be underneath folder: " +
                               folder +
                               "\n\n\n"
                               "Would you like to create job folders and move dwg files now (Y/N) ?\n\n",
                           station.prompter))
        copyDrawingsToJobFolders(extension, station);
}

} // namespace

void newFeatureNotices(std::string_view drawingExtension, Workstation& station) {
    const Settings& settings = station.shop.settings;
    if (isFirstShowing(settings.cadSystemFolder + "mx1", station.disk)) offerJobFolders(drawingExtension, station);
    for (const Notice& notice : notices) {
        // The shared notice has its marker in miscFolder, so a computer where the other program
        // has left it does not get the notice again here. The rest have theirs in cadSystemFolder,
        // as mx1 does.
        const std::string& folder = notice.sharedWithSuite ? settings.miscFolder : settings.cadSystemFolder;
        // On a computer with no markers the fifteen notices follow one another. Each marker is
        // written just before its own message, so stopping halfway leaves the later ones for the
        // next start.
        if (isFirstShowing(folder + std::string(notice.marker), station.disk)) station.prompter.tell(messageOf(notice));
    }
}

} // namespace torvik
