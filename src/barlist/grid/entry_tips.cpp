/*
 * Holds two help texts of the entry screens: the tips go back to the caller as separate lines, the
 * explanation of the button goes straight into a message box. Whether that box has been shown is
 * recorded by a marker file on disk, so the answer outlasts the program.
 */
#include "barlist/grid/entry_tips.h"

#include "core/doors/prompter.h"
#include "core/files/file_access.h"
#include "core/files/text_file.h"
#include "core/shop.h"
#include "core/workstation.h"

namespace torvik {
namespace {

// A raw string: line breaks and spaces reach the user as they stand here, and a backslash would be
// shown, not read as an escape. A closing bracket directly before a double quote would end the
// text early.
constexpr std::string_view tips = R"(Entry Tips:

In most screens, the plus key takes you to the start of the next line.
Use the HOME key to take you to the first line on the screen.
Press the HOME key twice to go to the first line of the file.
The END key takes you to the bottom of the screen.
Press the END key twice to go to the last line of the file.

Press the PAGE DOWN key to go the next screen of lines.
Press the PAGE UP key to go the previous screen of lines.
The 4 arrow keys will let you navigate around the cells of many screens.
In Estimating/Standalone Detailing, the F12 key jumps to the Note field.
In Estimating/Standalone Detailing, the F10 key jumps to the Code field.
In Estimating/Detailing, the F9 key displays the generated barlines for a function.
In Estimating/Detailing, right-click on the Note field for a text search in notes,comments.

In most cases, to edit a pre-existing entry, press SPACEBAR then back-
arrow to edit; or, start typing to append to the current text.

The field prompts provide advice & shortcuts on entering data; these can
be found in the white box at the bottom of some entry screens.

Use 'Copy and Paste' to duplicate, or 'Cut and Paste' to move an entry
Hold the control key (Ctrl key) down and press the C key to 'COPY'
Then, move to a different field, and use Ctrl-V to paste this entry
Use Ctrl-C followed by Ctrl-V if you want to 'Copy and Paste'
Use Ctrl-X followed by Ctrl-V if you want to 'Cut and Paste'

Use - in a hook field (A,G,J,H dimensions) to bring in the standard hook
Use - in a detailing function hook field to bring in the standard hook
For hooks, type for example S90 /90 S135 S180. You can use 30D or 36D, etc. for lengths.
(Square Root) In any length field, you can type, for example, 49-0SQ and get 7-0
Use = in an h or k field with a 45 degree angle, and it is computed
Type 60< (or any angle followed by <) in h or k field to compute h & k
Use - in b,c,d,e, or f for types T1 T2 T6 25 26 to copy opposite side

Double Click any length in the Barlist screen to show metric/imperial
During barline entry, you can type .. to copy the value from the line above
Add the letter H to 'hold' (FB=Field Bend) a dimension, ex 2-3H (it turns red on the screen).
Add the letter K for a critical dimension (CR), ex 2-3K (it turns blue-green on the screen).
)";

// The text starts right behind the opening bracket, because a line break there would put an empty
// line at the top of the message.
constexpr std::string_view matListExplanation =
    R"(Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!


Quenra and Torvik Feature: You just clicked the 'Mat List ON/OFF' button at the top of your screen.


This button is a 'toggle switch' which means that if you click it when it is OFF, it turns it ON;
if you click it when it is ON, it turns it OFF.

When you are entering REBAR items, you want this to read 'Mat List OFF'

When you are entering MESH or ACCESSORIES items, you might like this to be ON,
so that you get a drop-down list of mesh and accessories on the screen.
When this list of mesh/accessories appears, start typing the item name until the item you want rises to the top
of the list, and then press ENTER. That item will then automatically appear in the SZ/GR field.

If you just now accidentally clicked the 'Mat List ON/OFF' button, first click OK below,
and then single click the 'Mat List ON' button one more time

)";

} // namespace

// Builds new strings on each call, so the caller may keep or change them without touching the
// constant text.
std::vector<std::string> entryTips() {
    return split(tips, '\n');
}

void matListNotice(Workstation& workstation) {
    // The name is appended without a separator, so the folder setting has to end in one: "misc/"
    // gives "misc/mx0".
    const std::string marker = workstation.shop.settings.miscFolder + "mx0";
    // Only the presence of the file counts, not what is in it; deleting it brings the message
    // back.
    if (fileExists(marker, workstation.disk)) return;
    // Written before the box opens, so a program that ends while the message is still up does not
    // show it again at the next click.
    writeMarkerFile(marker, workstation.disk);
    workstation.prompter.tell(
        {"BEFORE you click okay, first READ this CAREFULLY!", std::string(matListExplanation), Icon::Information});
}

} // namespace torvik
