/*
 * Each tool works on the open drawing, and drawing() throws when there is none. Tools that pick on
 * the screen themselves do so under a ScreenAside over this link; others hand the link to a free
 * function along with the release's contents. The call index is asked for again by each command
 * that uses it, so it is caught up with changes made in between. copies_ and schedulePick_ are
 * members, so they carry over from one command to the next.
 */
#include "cad/release/release_drawing_link.h"

#include "barlist/list/release_contents.h"
#include "cad/adapter/picks.h"
#include "cad/adapter/texts.h"
#include "cad/adapter/transforms.h"
#include "cad/calls/call_selection.h"
#include "cad/pickers/bend_type_chart.h"
#include "cad/pickers/copy_callouts.h"
#include "cad/pickers/drawing_library.h"
#include "cad/pickers/selection_commands.h"
#include "cad/pickers/selections.h"
#include "cad/session/drawing_settings.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/workstation.h"

// The tools that act on what the user selects in the drawing: moving, colouring, counting, copying, the F column, the
// bend type chart and the library.
namespace torvik {

void ReleaseDrawingLink::moveCallout(int callNo, CalloutPart part, bool rangeLine) {
    const ScreenAside aside(*this);
    const auto base = cadPickPoint(drawing(), "Move Callout - Pick a BASE POINT");
    if (!base) return;
    CallIndex& calls = callIndex();
    Drafting drafting{drawing(), calls, workstation_.shop.cad, workstation_.prompter};
    CallMove move{.part = part, .withStructure = rangeLine};
    // Worked out before the second pick, so that the ghost can show what will move; the same
    // `move` later goes to moveCall with its distance filled in.
    const std::set<Handle> moved = entitiesMoved(drafting, callNo, move);
    const auto to = cadPickPoint(drawing(), "Move Callout - Pick a DISPLACEMENT POINT", *base,
                                 Ghost{drawing().figuresOf({moved.begin(), moved.end()}), *base});
    if (!to) return;
    // The distance is relative to the base point: from (10, 5) to (14, 2) it is (4, -3). Giving up
    // either pick returns before this, and nothing is moved.
    move.by = *to - *base;
    moveCall(drafting, callNo, move);
}

void ReleaseDrawingLink::colorCallouts(const std::set<int>& callNos, std::string_view prompt, std::string_view title) {
    const int colour = colorAsk(prompt, title, workstation_.prompter);
    // A colour of 0 ends the command before any callout is touched.
    if (colour == 0) return;
    const std::vector<int> chosen(callNos.begin(), callNos.end());
    colorOrJustUpdateCallouts(drawing(), callIndex(), chosen, colour);
}

EntityCount ReleaseDrawingLink::countEntities(std::string_view match) {
    std::vector<Handle> selected;
    {
        // The block ends the ScreenAside before the report is made, so only the selecting happens
        // under it.
        const ScreenAside aside(*this);
        selected = drawing().selectOnScreen();
    }
    const EntityCount count = countEntitiesReport(drawing(), selected, match);
    return count;
}

std::optional<LineNo> ReleaseDrawingLink::showSelectedCalls() {
    // Without the qualifier the name would find this member, which takes no arguments, and not the
    // free function.
    return torvik::showSelectedCalls(drawing(), *this, contents_, workstation_.shop, workstation_.prompter);
}

std::optional<LineNo> ReleaseDrawingLink::copyCallouts(LineNo cursor) {
    Prompter& prompter = workstation_.prompter;
    LineNo lastCursor = cursor;
    for (int copy = 1;; ++copy) {
        const CalloutCopy made =
            torvik::copyCallouts(copy, lastCursor, copies_, drawing(), *this, contents_, workstation_.shop, prompter);
        // A cursor of 0 keeps the line from before: starting at 12, a copy that gives 15 and then
        // one that gives 0 leave 15. This comes before the test of `made`, so a round that made no
        // copy can still move the cursor.
        lastCursor = made.cursor == 0 ? lastCursor : made.cursor;
        if (!made.made) return lastCursor;
        const std::string done = copy == 1
                                     ? std::string("One copy of the original callout(s) has just been made.")
                                     : std::to_string(copy) + " copies of the original callout(s) have been made.";
        if (!prompter.askYes({std::string(copyMirrorTitle),
                              done + "\n\nWould you like to make ANOTHER COPY of these same bars?", Icon::Question,
                              Buttons::YesNo, Answer::No, Asked::Always}))
            return lastCursor;
    }
}

void ReleaseDrawingLink::holdSchedulePick(const std::optional<std::vector<LineNo>>& lines) {
    // An absent or empty pick leaves the earlier one in place. The release key is kept with the
    // lines so that insertBendTypes can drop a pick that belongs to another release.
    if (lines && !lines->empty()) schedulePick_ = {releaseKey(), *lines};
}

// Settles the choice of bend types first, then the text height, and draws last, so giving up
// either question leaves no chart in the drawing.
void ReleaseDrawingLink::insertBendTypes(const BendBlockNames& names) {
    Shop& shop = workstation_.shop;
    Prompter& prompter = workstation_.prompter;
    Drawing& drawing = this->drawing();
    const std::string blockFolder = shop.settings.miscFolder + "bendsblx\\";
    const BendChartSource source{workstation_.disk, shop.settings};
    // A pick made in another release names lines of that release's list.
    if (schedulePick_ && schedulePick_->first != releaseKey()) schedulePick_.reset();

    const BendChartSources sources{
        .list = contents_.list,
        .blockNames = names,
        .allBlocks =
            [&] {
                std::vector<std::string> blocks;
                for (const FileInfo& file : workstation_.disk.list(blockFolder + "*" + source.blockExtension))
                    if (!file.isFolder) blocks.push_back(file.name);
                return blocks;
            },
        .heldPick = schedulePick_ ? std::optional(schedulePick_->second) : std::nullopt,
        .pickCallouts =
            [&] {
                // The pick has its own ScreenAside, which ends with it, before the chooser goes
                // on. A selection that gives nothing becomes an empty list.
                const ScreenAside aside(*this);
                const CallIndex& calls = callIndex();
                return onScreenSelectCalloutBarLines(drawing, calls, contents_.list).value_or(std::vector<LineNo>{});
            },
    };
    const std::optional<BendChartChoice> choice = chooseBendChartTypes(sources, prompter);
    if (!choice) return;

    // The drawing's own height counts only when no settings can be had; otherwise the settings'
    // height replaces it below.
    double height = currentTextHeight(drawing);
    if (DrawingSettings* settings = drawingSettings_ ? drawingSettings_() : nullptr) {
        if (leadingNumber(settings->textHeight()) == 0) {
            // Asked only because the release has lost it: what was typed ahead was for the chart's question and point,
            // and goes with the chart where the box is cancelled with no height to keep.
            Prompter::CommandTyping typing(prompter);
            if (!textHeightDialog(*settings, TextHeightMode::AskOnTheWay, &drawing, contents_.units(), shop,
                                  prompter)) {
                typing.giveUp();
                return;
            }
            // Stored before anything is drawn, so the height is kept whatever becomes of the
            // chart.
            putDwgSettings(contents_.release.releaseNumber.trimmed(), *settings, shop.settings, workstation_.disk);
        }
        // Read again here because the dialog may just have changed it.
        height = leadingNumber(settings->textHeight());
    }
    // Begun only now, after the last question, so that it covers just the drawing of the chart.
    const ScreenAside aside(*this);
    CallIndex& calls = callIndex();
    Drafting drafting{drawing, calls, shop.cad, prompter};
    insertBendTypeBlocks(drafting, source, choice->entries, bendChartScale(height, shop.cad.bendPictureScale),
                         choice->wholeFolder);
}

std::optional<LineNo> ReleaseDrawingLink::library(bool exporting, const std::string& detailingFile) {
    // Built for both directions, so a drawing that is not open stops an export or an import before
    // it starts.
    LibraryPlace place{drawing(), *this, contents_, workstation_, detailingFile};
    if (!exporting) return importLibraryDrawing(place);
    exportLibraryDrawing(place);
    return std::nullopt;
}

void ReleaseDrawingLink::setFColumnFromSelection() {
    torvik::setFColumnFromSelection(drawing(), *this, contents_, workstation_.shop, workstation_.prompter);
}

} // namespace torvik
