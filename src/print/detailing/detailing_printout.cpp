/*
 * Takes a release from its lines to the printer, asking on the way whatever the shop's settings
 * leave open. Both entry points first sort and accumulate line ranges where the shop wants it,
 * then build a DetailingRun on the resulting lines, stop if a mark stands for two bars, and call
 * run. There the answers are gathered in a DetailingRequest, the lines are prepared, and the list
 * and its bend types are laid out on one canvas that goes to the printer last. Calling off the
 * printer dialog or a question that can be called off therefore ends the run with nothing printed.
 */
#include "print/detailing/detailing_printout.h"

#include "barlist/commands/print_selection.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/text_file.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/detailing/detailing_pages.h"
#include "print/detailing/iron_list.h"
#include "print/detailing/weight_summary_page.h"
#include "print/page/canvas.h"
#include "print/page/printer.h"
#include "print/pictures/bend_sheet.h"
#include "print/pictures/picture_library.h"
#include "print/pictures/picture_paths.h"

#include <algorithm>
#include <cmath>

namespace torvik {
namespace {

/// What preference line 32 keeps of the layout, for the next printout.
std::string rememberedForm(DetailingLayout layout) {
    switch (layout) {
    case DetailingLayout::Legal: return "85x14";
    case DetailingLayout::Tabloid: return "11X17";
    case DetailingLayout::Landscape: return "Y     ";
    case DetailingLayout::CutSheet: return "C     ";
    // Portrait shares this value with the bending details, the varying bars and the label list, so
    // the preference does not tell those four apart.
    default: return "N     ";
    }
}

// One printout of one release. It keeps references to the release, the workstation and the
// printer, which must outlive it, and copies_ carries the answer of the printer dialog from the
// start of the run to its end.
class DetailingRun {
public:
    DetailingRun(const DetailingRelease& release, Workstation& workstation, Printer& printer,
                 DetailingMemory* memory = nullptr)
        : release_(release), workstation_(workstation), shop_(workstation.shop), prompter_(workstation.prompter),
          printer_(printer), memory_(memory) {}

    /// Where the lines that the choices print hold a mark of two bars: tells which, and true. Nothing is printed.
    bool stoppedByMarks(const DetailingChoices& choices) const {
        // The qualifier is needed: inside the class the plain name finds this member and not the
        // free function that does the checking.
        return torvik::stoppedByMarks(printedLines(choices), release_.units, notPrinted, prompter_);
    }

    // With `asked` the layout is remembered, the printer dialog opens and the bending details ask
    // about their headings. Without it those steps are skipped, except that overlaid shapes still
    // bring up the printer dialog.
    void run(DetailingChoices choices, bool asked, bool shapesOverlaid) {
        const Settings& settings = shop_.settings;
        // A cancelled choice leaves before the layout is stored as a preference. Giving up at a
        // later question leaves after it, so the next printout still starts from this layout.
        if (choices.cancelled) return;
        const DetailingLayoutSpec& spec = detailingLayoutSpec(choices.layout);
        // The next printout starts from this one's layout, the iron list from the landscape choice it stands in.
        if (asked) storePreference(workstation_, &Settings::detailingLandscape, rememberedForm(choices.layout));
        // The precast printouts part here and ask none of the questions below: landscape stands
        // for the iron list, any other layout for the piecemark tags.
        if (choices.pieceMarkNames) {
            return printPrecast(choices, choices.layout == DetailingLayout::Landscape);
        }

        DetailingRequest request{shop_, workstation_.disk, release_.job, release_.release, choices, release_.units};
        request.today = workstation_.clock.now();
        request.columns = cutSheetColumns(choices.layout, shop_);
        request.company = companyLines(release_.job.companyIndex, shop_.companies, settings, workstation_.disk);
        request.shapesOverlaid = shapesOverlaid;
        const bool bending = choices.layout == DetailingLayout::BendingDetails;
        // These three layouts have no totals after their lines, whatever was chosen.
        // onlyTotalsPage is left as it is, and layOut still honours it.
        if (bending || choices.layout == DetailingLayout::VaryingStraightBars ||
            choices.layout == DetailingLayout::LabelList)
            request.choices.totalsPage = false;

        // Bending details without overlaid shapes skip the dialog when they come from
        // printBendingDetails. copies_ then stays empty and the number of copies is settled at the
        // print call.
        if (asked || shapesOverlaid) {
            const DetailingFont font = detailingFont(choices.layout, settings);
            copies_ = printer_.askPrinter(
                {"Detailing List", std::max(settings.detailingCopies, 1), printFontText(font.name, font.size), {}});
            // An empty answer means that the dialog was called off, so the run ends here. Below
            // this point an empty copies_ can only mean that nobody was asked.
            if (!copies_) return;
        }
        if (choices.layout == DetailingLayout::LabelList) {
            // Each layout has its own questions. The label list asks for title, release and
            // indent, the bending details only about headings, and the varying bars, 11x17 and 8.5
            // x 14 nothing, which leaves the title question to portrait, landscape and the cut
            // sheet.
            if (!askLabelList(request)) return;
        } else if (bending) {
            // When the run asks nothing, the heading stands on every page.
            request.headingEveryPage = !asked || prompter_.askYes({"Bending Details/ Label List Printout",
                                                                   "Do you want a Heading on Every Page",
                                                                   Icon::Question,
                                                                   Buttons::YesNo,
                                                                   {},
                                                                   Asked::Always});
        } else if (choices.layout != DetailingLayout::VaryingStraightBars &&
                   choices.layout != DetailingLayout::Tabloid && choices.layout != DetailingLayout::Legal &&
                   !askTitle(request)) {
            return;
        }

        askBottomLeftText();
        // Only the three sheet layouts are offered a column for the shape, REL field or weight, so
        // the others keep the request's own lineColumn.
        if (choices.layout == DetailingLayout::CutSheet || choices.layout == DetailingLayout::Tabloid ||
            choices.layout == DetailingLayout::Legal)
            askLineColumn(request);

        // Prepared from request.choices, in which the totals may have been switched off above. The
        // two questions that follow look at these lines and not at those of the release, so they
        // must come after this.
        const std::vector<BarlineRecord> lines =
            preparePrintLines(release_.lines, request.choices, release_.units, shop_, prompter_);
        request.breakoutByCoating = askBreakout(request, spec, lines);
        // Asked after the breakout, so that the request it passes on to judge the fit already
        // holds that answer.
        request.chartOnPageOne = askChartOnPageOne(request, lines);
        Canvas canvas;
        PictureLibrary pictures(settings, workstation_.disk);
        const std::vector<std::string> copy = layOutDetailingList(canvas, request, lines, pictures);
        // The file name is appended as it is, so the folder setting has to end in a separator.
        if (keepsTextCopy(choices.layout)) writeLines(settings.miscFolder + "detlist.TXT", copy, workstation_.disk);
        // The bend types go on the same canvas, after the list, and so leave with it as one
        // document. They have to be added before takeDocument.
        if (request.choices.bendTypes) printBendTypes(canvas, request, lines);
        // Without the printer dialog the shop's number of copies stands.
        printer_.print(canvas.takeDocument(), copies_.value_or(std::max(settings.detailingCopies, 1)));
    }

private:
    static constexpr MarksStop notPrinted{"Detailing List NOT Printed", "Nothing is printed", "print again"};

    /// The lines in the chosen range; the piecemark tags take every line.
    std::span<const BarlineRecord> printedLines(const DetailingChoices& choices) const {
        // The tags are laid out from the whole release in printPrecast, so the check for double
        // marks has to cover the same lines. The iron list keeps to the chosen range.
        if (choices.pieceMarkNames && choices.layout != DetailingLayout::Landscape) return release_.lines;
        return linesInChosenRange(release_.lines, choices, release_.units);
    }

    /// The shop keeps a list as plain text too, unless a column variant is in force for its layout; 11x17 and
    /// 8.5 x 14 always have one.
    bool keepsTextCopy(DetailingLayout layout) const {
        const Settings& settings = shop_.settings;
        // The same setting switches on the TextCopy that collects the rows during the layout, so
        // there are no rows to write when it is off.
        if (!settings.placingListTextCopy) return false;
        if (layout == DetailingLayout::Tabloid || layout == DetailingLayout::Legal) return false;
        return cutSheetColumns(layout, shop_) == CutSheetColumns::Standard;
    }

    /// The precast layouts: the iron list of the prepared lines, or a page of tags for each piecemark line.
    void printPrecast(const DetailingChoices& choices, bool ironList) {
        const Settings& settings = shop_.settings;
        // The precast printouts always open the dialog, so copies_ surely holds a number when the
        // document is printed.
        copies_ = printer_.askPrinter({"Detailing List",
                                       std::max(settings.detailingCopies, 1),
                                       printFontText(settings.textPrintFontName, settings.textPrintFontSize),
                                       {}});
        if (!copies_) return;
        // Only today's date is added here. The columns, the company lines and the answers that run
        // gathers are not set for the precast printouts.
        DetailingRequest request{shop_, workstation_.disk, release_.job, release_.release, choices, release_.units};
        request.today = workstation_.clock.now();
        Canvas canvas;
        if (ironList) {
            const std::vector<BarlineRecord> lines =
                preparePrintLines(release_.lines, request.choices, release_.units, shop_, prompter_);
            PictureLibrary pictures(settings, workstation_.disk);
            layOutIronList(canvas, request, lines, pictures);
        } else {
            // The tags take the lines of the release as they stand; unlike the iron list they do
            // not go through preparePrintLines.
            layOutPiecemarkTags(canvas, request, release_.lines);
        }
        printer_.print(canvas.takeDocument(), *copies_);
    }

    /// Whether the totals keep each coating apart, where they print and some line has a coating.
    bool askBreakout(const DetailingRequest& request, const DetailingLayoutSpec& spec,
                     std::span<const BarlineRecord> lines) const {
        const DetailingChoices& choices = request.choices;
        // The breakout matters only where the totals follow the lines, so there is no question for
        // a layout without a totals page, or when the weight summary takes their place at the
        // front.
        if (!shop_.settings.placingListMaterialTotals || !spec.totalsPage || weightSummaryFirst(request)) return false;
        if (!choices.totalsPage && !choices.onlyTotalsPage) return false;
        // One line with a filled EP field is enough to bring up the question. If all are blank
        // there is nothing to break out and the answer is no.
        if (std::ranges::none_of(lines, [](const BarlineRecord& line) { return !line.ep.blank(); })) return false;
        return prompter_.askYes({"Placing List Totals: Breakout by Material (EP field)?",
                                 "Break out the Totals Chart of this Placing List by Material (EP field),\r\n\r\n"
                                 "which will print separate total lines per bar size for: black, epoxy, galvanized, "
                                 "etc ?",
                                 Icon::Question,
                                 Buttons::YesNo,
                                 {},
                                 Asked::Always});
    }

    bool askChartOnPageOne(const DetailingRequest& request, std::span<const BarlineRecord> lines) const {
        if (!chartFitsOnPageOne(request, lines)) return false;
        const char choice = shop_.settings.totalsChartOnPageOne;
        // A capital 'Y' or 'N' settles it without a question; any other character, a small 'y'
        // included, asks. The question comes only when the chart fits, so 'Y' cannot force it onto
        // a full sheet.
        if (choice == 'Y' || choice == 'N') return choice == 'Y';
        Question question{"Include the Totals Chart on page one?",
                          "For this particular Placement List, all barlines and totals can fit on one page.\r\n\r\n"
                          "Would you like to include the Totals Chart on the one page?\r\n\r\n"};
        question.defaultAnswer = Answer::No;
        question.asked = Asked::Always;
        return prompter_.askYes(question);
    }

    /// False when the user gave no title where one is asked.
    bool askTitle(DetailingRequest& request) {
        const Settings& settings = shop_.settings;
        // A title typed earlier, where the caller keeps a memory, goes before the shop's own
        // title, both as the suggestion and as the title when the shop does not prompt.
        const bool kept = memory_ && memory_->placingTitle;
        request.placingTitle = kept ? *memory_->placingTitle : trimNulls(settings.placingListTitle);
        // Without the prompt even a blank title goes through; DetailingPages then prints its
        // standard heading. A blank answer to the prompt, in contrast, calls the whole printout
        // off.
        if (!settings.placingListTitlePrompt) return true;
        const std::string title = trimNulls(prompter_.inputOrEmpty(
            {"Placement List Heading", "Enter Placement List Title", request.placingTitle, Asked::ByCommand}));
        if (title.empty()) return false;
        request.placingTitle = title;
        // Only a title that was typed or confirmed is kept, so the shop's title does not enter the
        // memory by itself.
        if (memory_) memory_->placingTitle = title;
        return true;
    }

    /// The sheets show one more thing beside each line, as the shop's preferences say or the detailer answers.
    /// The shop may be asked which text stands at the bottom left of its placing lists; none prints one yet, so the
    /// answer is only checked.
    void askBottomLeftText() {
        if (shop_.settings.placingListBottomTextAsk != 1) return;
        const InputRequest request{
            "Placement List Bottom Left Text choice.",
            "Placement List Bottom Left Text choice.\n\n\n1 = 'NO FABRICATION CAN START etc.'\n\n2 = "
            "'ERECTION\n\n3 = 'SHOP'\n\n4 = no text (blank)\n\n\nEnter your choice 1-4 below\n\n",
            "", Asked::ByCommand};
        InputRequest asked = request;
        for (;;) {
            const std::string typed = prompter_.inputOrEmpty(asked);
            const int choice = roundHalfAway(leadingNumber(typed));
            if (choice >= 1 && choice <= 4) return;
            prompter_.playErrorSound();
            asked = askedAgain(request, noneOfChoices("1, 2, 3 or 4", trimNulls(typed)));
        }
    }

    void askLineColumn(DetailingRequest& request) {
        using LineColumn = DetailingRequest::LineColumn;
        const Settings& settings = shop_.settings;
        // 'Y' prints the column without asking and 'A' asks first; both count as offered. Any
        // other letter leaves the column out.
        const auto offered = [](char letter) {
            return letter == 'Y' || letter == 'y' || letter == 'A' || letter == 'a';
        };
        const auto always = [](char letter) { return letter == 'Y' || letter == 'y'; };
        // A line has room for one of the three. When the shape competes with the REL field or the
        // weight, this one question decides, even where a setting is 'Y': shapes 'Y' with weight
        // 'A' still brings up the list of four.
        if (offered(settings.placingListShapes) &&
            (offered(settings.placingListRelColumn) || offered(settings.placingListWeightColumn))) {
            const InputRequest columnRequest{
                "Print Bend Shape OR REL Field OR Line Weight?",
                "Print either the picture of the Bend Shape on each line\n<<OR>>\nPrint the REL (Fab) Field on "
                "each line\n<<OR>>\nPrint the Line weight on each line\n\n\n1) Print the picture of the Bend "
                "Shape\n\n2) Print the REL (Fab) Field\n\n3) Print the Line Weight on each line\n\n4) Print "
                "NONE of the above\n\n\nPlease enter your choice below (1-4)\n\n",
                "1", Asked::ByCommand};
            // Each new try is built from columnRequest, which stays unchanged, so the message
            // about a wrong answer does not pile up on the one before.
            InputRequest asked = columnRequest;
            for (;;) {
                const std::string typed = prompter_.inputOrEmpty(asked);
                // The number stays a double until the range is checked, so a huge entry is turned
                // down before the cast to int could overflow. Rounding takes 2.6 as 3.
                const double choice = std::round(leadingNumber(typed));
                if (choice >= 1 && choice <= 4) {
                    // The order must follow the numbers in the question: 3 picks index 2, the
                    // weight.
                    constexpr LineColumn columns[] = {LineColumn::Shape, LineColumn::Rel, LineColumn::Weight,
                                                      LineColumn::None};
                    request.lineColumn = columns[static_cast<int>(choice) - 1];
                    return;
                }
                prompter_.playErrorSound();
                asked = askedAgain(columnRequest, noneOfChoices("1, 2, 3 or 4", trimNulls(typed)));
            }
        }
        // 'Y' is tested first and ends the test, so the question appears for 'A' alone.
        const auto askedOrSet = [&](char letter, const char* title, const char* question) {
            return always(letter) || (offered(letter) && prompter_.askYes({title, question, Icon::Question,
                                                                           Buttons::YesNo, Answer::No, Asked::Always}));
        };
        // If the shape is offered here, neither the REL field nor the weight is, or the question
        // above would have settled it. The steps below therefore cannot replace a shape that was
        // set.
        if (askedOrSet(settings.placingListShapes, "Placement List Print Shapes?",
                       "Do you want to print the bent bar shape on each line?"))
            request.lineColumn = LineColumn::Shape;
        // An offered REL field shuts out the weight: after a No to the REL field the weight is not
        // asked for, and lineColumn stays as it was.
        if (offered(settings.placingListRelColumn)) {
            if (askedOrSet(settings.placingListRelColumn, "Placement List F/REL Column?",
                           "Do you want to print the F (REL) column on each line?"))
                request.lineColumn = LineColumn::Rel;
        } else if (askedOrSet(settings.placingListWeightColumn, "Placement List Line Weight Column?",
                              "Do you want to print the Line Weight column on each line?")) {
            request.lineColumn = LineColumn::Weight;
        }
    }

    /// False when the user called the list off.
    bool askLabelList(DetailingRequest& request) {
        // The title may be left blank, which does not call the list off; it only turns "Heading"
        // into "Sub-Heading" in the question below.
        request.labelTitle = trimNulls(
            prompter_.inputOrEmpty({"Label List Heading", "Enter Label List Title (can be changed or erased) ",
                                    "LABEL LIST", Asked::ByCommand}));
        const Answer release = prompter_.ask({"LABEL LIST", "Print Release # in Label List Heading", Icon::Question,
                                              Buttons::YesNoCancel, Answer::No, Asked::Always});
        // Cancel is the one answer in this method that ends the printout. It is tested before the
        // later questions, so none of them appears after it.
        if (release == Answer::Cancel) return false;
        if (release == Answer::Yes) request.labelRelease = "Release " + release_.release.releaseNumber.trimmed();
        const std::string heading = request.labelTitle.empty() ? "Sub-Heading" : "Heading";
        request.headingEveryPage = prompter_.askYes({"Bending Details/ Label List Printout",
                                                     "Do you want a " + heading + " on Every Page",
                                                     Icon::Question,
                                                     Buttons::YesNo,
                                                     {},
                                                     Asked::Always});
        request.labelNotes = prompter_.askYes({"Label List Printout",
                                               "Do you want to Include Notes ",
                                               Icon::Question,
                                               Buttons::YesNo,
                                               {},
                                               Asked::Always});
        // Notes widen the list from 36 to 60 tenths of an inch, and with them the wide indent is
        // not offered.
        const bool wideIndent =
            !request.labelNotes && prompter_.askYes({"Label List Printout Indent",
                                                     "Do you want to Indent Label List 2.125 inches ",
                                                     Icon::Question,
                                                     Buttons::YesNo,
                                                     {},
                                                     Asked::Always});
        if (wideIndent) {
            // The 2.125 inches of the question, in tenths.
            request.labelIndent = 21.25;
            return true;
        }
        // Inches become tenths: 1.25 gives 12.5. An entry of 4 gives 40 and is kept, while 4.5
        // gives 45 and ends as 0.
        const double indent =
            10 *
            leadingNumber(prompter_.inputOrEmpty(
                {"Label List Indent", "Enter Label List indent left inches, example 1.25 ", "", Asked::ByCommand}));
        // An indent that would push the labels off the paper is taken for none.
        request.labelIndent = indent > 40 || indent < 0 ? 0 : indent;
        return true;
    }

    void printBendTypes(Canvas& canvas, const DetailingRequest& request, const std::vector<BarlineRecord>& lines) {
        // Taken from the prepared lines, so the sheet shows the bends of this printout and not of
        // the whole release.
        auto types = distinctBendPictures(lines, PictureName::ListPicture, shop_.settings, workstation_.disk);
        // Without any bend the sheet is left out, unless the shop always wants one. This has to be
        // tested before types is moved into the call below.
        if (types.empty() && !shop_.settings.bendTypeSheetAlways) return;
        appendBendSheet(canvas,
                        {.types = std::move(types),
                         .heading = request.company[0],
                         .job = release_.job,
                         .release = release_.release},
                        workstation_);
    }

    const DetailingRelease& release_;
    Workstation& workstation_;
    Shop& shop_;
    Prompter& prompter_;
    Printer& printer_;
    // May be null, as for the bending details; the title is then neither looked up nor kept.
    DetailingMemory* memory_;
    // Empty until the printer dialog is answered, and for good when it is not shown.
    std::optional<int> copies_;
};

/// The shop may have chosen ranges of lines sorted and accumulated for the printout. They are asked until the answer
/// names lines of the list, or is blank.
std::vector<BarlineRecord> linesWithRangesAccumulated(const DetailingRelease& release, Workstation& workstation) {
    // Sorting works on a copy, so the lines of the release keep their order and quantities.
    std::vector<BarlineRecord> lines(release.lines.begin(), release.lines.end());
    if (!workstation.shop.settings.placingListSortRanges) return lines;
    constexpr const char* title = "Sort and accumulate ranges of Lines for printout";
    Prompter& prompter = workstation.prompter;
    for (;;) {
        const std::string answer = trimUpper(prompter.inputOrEmpty(
            {title,
             "Enter one or more pairs of line ranges (start line, end line) to Sort and Accumulate for this Placing "
             "List\n(separate each line number with a comma)\n\nThis example sorts and accumulates lines 10 thru 22, "
             "lines 124 thru 148, and lines 500 thru 545\n\n10,22,124,148,500,545",
             "", Asked::ByCommand}));
        // The lines are moved only once the ranges have been read, so a wrong answer leaves them
        // whole for the next try. The count sets the highest line number that a range may name.
        if (const auto ranges = readSortRanges(answer, countOf(lines)))
            return accumulateRanges(std::move(lines), *ranges, release.units, workstation.shop);
        prompter.playErrorSound();
        prompter.tell({title, "Invalid input: " + answer + "\n\nPlease try again", Icon::Warning});
    }
}

} // namespace

void printDetailingLists(const DetailingRelease& release, Workstation& workstation, Printer& printer,
                         const AskDetailingChoices& askChoices, DetailingMemory* memory) {
    const std::vector<BarlineRecord> lines = linesWithRangesAccumulated(release, workstation);
    // The run keeps a reference to this release, which is built on the local lines, so all three
    // must live until the printout is done.
    const DetailingRelease worked{release.job, release.release, lines, release.units};
    // The presets count the accumulated lines, since the ranges in the choices refer to those and
    // not to the lines of the release.
    const DetailingChoices preset = presetDetailingChoices(release.units, countOf(lines), workstation.shop);
    DetailingRun run(worked, workstation, printer, memory);
    const DetailingChoices choices = askChoices(preset);
    // The marks can be checked only after the choices, which say what lines will print. Stopping
    // here leaves the layout preference untouched.
    if (choices.cancelled || run.stoppedByMarks(choices)) return;
    run.run(choices, true, false);
}

void printBendingDetails(const DetailingRelease& release, Workstation& workstation, Printer& printer) {
    const std::vector<BarlineRecord> lines = linesWithRangesAccumulated(release, workstation);
    const DetailingRelease worked{release.job, release.release, lines, release.units};
    DetailingChoices choices = presetDetailingChoices(release.units, countOf(lines), workstation.shop);
    choices.layout = DetailingLayout::BendingDetails;
    // A preset for piecemark names would send run to the precast printouts before it looks at the
    // bending details, so it is cleared along with setting the layout.
    choices.pieceMarkNames = false;
    DetailingRun run(worked, workstation, printer);
    if (run.stoppedByMarks(choices)) return;
    const bool overlaid =
        workstation.prompter.askYes({"Bending Details Printout", "Print Bend Shapes with Bend Dimensions Overlaid",
                                     Icon::Question, Buttons::YesNo, Answer::No, Asked::Always});
    // Run without the general questions: the layout chosen here does not become the shop's
    // preference, each page gets its heading, and the printer dialog opens only for overlaid
    // shapes.
    run.run(choices, false, overlaid);
}

} // namespace torvik
