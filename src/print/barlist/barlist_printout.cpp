/*
 * Prints the bar lists of one release or of a whole job as a single document. printBarList and
 * printBarListsForJob feed a BarlistRun: each release goes through add, which filters its lines,
 * asks what has to be asked, plans the list and lays it out on a shared canvas, and finish then
 * prints that canvas. Answers kept in the run's optionals serve the later releases too. Once add
 * returns false, finish is not called, so nothing is printed and no bar-list number is stored.
 * Check lists take another path: their text gathers in a file, which finish prints instead.
 */
#include "print/barlist/barlist_printout.h"

#include "barlist/commands/print_selection.h"
#include "barlist/totals/line_quantities.h"
#include "core/doors/clock.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/release_names.h"
#include "core/files/text_file.h"
#include "core/lengths/conversion.h"
#include "core/lines/vary_groups.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"
#include "core/workstation.h"
#include "print/barlist/barlist_pages.h"
#include "print/barlist/weight_summary.h"
#include "print/barlist/work_lines.h"
#include "print/barliststyles/check_list.h"
#include "print/barliststyles/landscape_list.h"
#include "print/barliststyles/union_recut_list.h"
#include "print/page/canvas.h"
#include "print/page/printer.h"
#include "print/page/text_printout.h"
#include "print/pictures/bend_sheet.h"
#include "print/pictures/picture_paths.h"

#include <fmt/core.h>

#include <algorithm>

namespace torvik {
namespace {

constexpr const char* printoutTitle = "Bar List Printout";
constexpr std::string_view defaultLetterheadLogo = R"(c:\quenra\system\misc\ourlogo.wmf)";

bool isLandscapeList(const PrintoutChoices& choices) {
    return choices.kind == BarlistKind::Landscape && !choices.unitPricing;
}

// A bend schedule needs bent bars: a release of straight bars alone is enough for every other
// form, but not for it.
bool hasSomethingToList(std::span<const BarlineRecord> lines, const BarlistForm& form, const Shop& shop) {
    const LineKinds kinds = scanLineKinds(lines, shop);
    return kinds.hasBent || (!form.bendSchedule && (kinds.hasStraight || kinds.hasOther));
}

// With both units chosen, the list is laid out twice: in imperial lengths with pounds, then in
// metric lengths without. A price list is laid out once, in the lengths and weights chosen, even
// if both units are asked for.
std::vector<PrintUnits> unitPasses(const PrintoutChoices& choices, Units job) {
    if (choices.bothUnits && !choices.unitPricing)
        return {{job, LengthUnit::Imperial, true}, {job, LengthUnit::Metric, false}};
    return {{job, choices.lengths, choices.pounds}};
}

// Only the form with item numbers falls back on the default logo, when the shop's own is unnamed
// or cannot be read; the others go without a picture then.
std::optional<PictureFile> readLogo(const PlannedBarlist& list) {
    const auto read = [&](std::string_view name) {
        const std::string path = insertCompanyNumber(trimmedView(name), list.job.companyIndex);
        return path.empty() ? std::nullopt : readPictureFile(path, list.disk);
    };
    if (!list.form.itemNumbers) return read(list.shop.settings.headingPictureFile);
    std::optional<PictureFile> own = read(list.shop.settings.logoFile);
    return own ? std::move(own) : read(defaultLetterheadLogo);
}

/// Counts the lines of one release into its share of the whole printout, so that a job of many short releases shows
/// progress and can be cancelled too.
class ReleaseProgress : public Progress {
public:
    static constexpr int steps = 100;

    ReleaseProgress(Progress& whole, int releasesDone, int lines)
        : whole_(whole), start_(steps * releasesDone), lines_(std::max(lines, 1)) {}

    bool advanceTo(int done) override { return whole_.advanceTo(start_ + steps * done / lines_); }

private:
    Progress& whole_;
    int start_;
    int lines_;
};

/// One document of one release or of several. What is asked once is asked for the first release that has lines.
class BarlistRun {
public:
    // The workstation, the printer and askChoices are held by reference and must outlive the run.
    // shop_ is the workstation's own shop, so a setting changed here stays changed after the run.
    BarlistRun(Workstation& workstation, Printer& printer, const AskPrintoutChoices& askChoices, bool wholeJob,
               int releaseCount)
        : workstation_(workstation), shop_(workstation.shop), prompter_(workstation.prompter), printer_(printer),
          askChoices_(askChoices), wholeJob_(wholeJob), releaseCount_(releaseCount) {}

    /// False once the user has called the printout off.
    bool add(const BarlistRequest& request) {
        std::vector<BarlineRecord> lines = printableLines(request.lines, unitsFromHeader(request.job), shop_);
        if (lines.empty()) return true;
        putNonRebarFirst(lines, shop_);
        // Stands after the check for empty lines, so that a release without any asks nothing. A
        // later release finds choices_ filled and goes on with the same answers.
        if (!choices_ && !choose(request)) return false;
        applyPrintoutChoices(lines, *choices_, request.release, shop_);
        if (choices_->checkList) return addCheckList(request, lines);

        // Declared before the plan so that it outlives it: the plan is made with this copy of the
        // shop and is in use until the pages are laid out.
        const std::optional<Shop> withJobScrap = shopWithScrapOf(request.job);
        PlannedBarlist list = plan(request, withJobScrap ? *withJobScrap : shop_);
        list.bendScheduleHeading = list.form.bendSchedule && askBendScheduleHeading(prompter_);
        if (!hasSomethingToList(lines, list.form, shop_)) return true;
        hadLines_ = true;

        // Without prices, a job goes on to its next release, while a single release ends the run.
        // The lines are put into the plan only after this, since askPrices may replace them.
        if (list.form.unitPricing && !askPrices(list, lines)) return wholeJob_;
        list.lines = lines;
        return askTheRest(list, request) && layOut(list);
    }

    void finish() {
        // The progress is let go before any message or print. Check lists are looked for before
        // the page count, since they put nothing on canvas_ and would otherwise end here as an
        // empty document. The bar-list numbers are stored before the document goes to the printer.
        progress_.reset();
        if (!hadLines_) return prompter_.tell({"Barlisting Printout", "No Bars For Printout"});
        if (checkLists_ > 0) return printCheckList();
        if (canvas_.pageCount() == 0) return;
        useUpBarListNumbers();
        printer_.print(canvas_.takeDocument(), printerCopies_);
    }

private:
    // The coating and the bar-list number stay in the shop's settings even when the user cancels;
    // the style is kept, and choices_ filled, only when the printout goes on.
    bool choose(const BarlistRequest& request) {
        Settings& settings = shop_.settings;
        PrintoutChoices preset = presetPrintoutChoices(unitsFromHeader(request.job), shop_);
        preset.offersUnionRecut =
            settings.recutMode && !wholeJob_ &&
            barListHasRecutLines(barListFilePath(request.release.releaseNumber.trimmed(), settings),
                                 workstation_.store);
        // A list that is recut is printed as its recut list unless the detailer chooses another.
        if (preset.offersUnionRecut) preset.kind = BarlistKind::UnionRecut;

        const PrintoutChoices choices = askChoices_(preset);
        settings.barListCoatingChoice = static_cast<int>(choices.coating);
        // Both start equal, so that useUpBarListNumbers can tell by their difference whether the
        // printout used any number.
        settings.barListNumber = nextBarListNumber_ = choices.barListNumber;
        if (choices.cancelled) return false;
        settings.barListStyle = static_cast<int>(choices.style);
        choices_ = choices;
        return true;
    }

    /// Every weight is worked out from the shop's markup, so a job's own takes its place in a copy of the shop.
    std::optional<Shop> shopWithScrapOf(const JobRecord& job) const {
        if (!shop_.settings.jobScrapMarkup) return std::nullopt;
        Shop shop = shop_;
        shop.settings.weightMarkup = leadingNumber(job.jobScrap.trimmed());
        return shop;
    }

    // Fills in what needs no question; the lines, title, units and prices follow from add and the
    // methods it calls.
    PlannedBarlist plan(const BarlistRequest& request, const Shop& shop) const {
        const ReleaseRecord& release = request.release;
        PlannedBarlist list{
            shop, workstation_.disk, request.job, release, {}, *choices_, barlistFormOf(*choices_, shop)};
        list.today = workstation_.clock.now();
        list.releaseName = release.releaseNumber.trimmed();
        if (wholeJob_) list.releaseName = trimNulls(list.releaseName + " " + release.relDescriptor.trimmed());
        list.company = companyLines(request.job.companyIndex, shop.companies, shop.settings, workstation_.disk);
        list.logo = readLogo(list);
        list.companyVariant = shop.variants.isCustomerBarListVariant(list.company);
        list.jobBatch = wholeJob_;
        if (shop.variants.customerStylePrintCells && shop.settings.printCellTable)
            list.colorCodes = fillBarListPrintCells(release.releaseNumber.trimmed(), workstation_);
        return list;
    }

    /// For the complete job, its lines take the place of the release's. False when a tag date is no date.
    bool askPrices(PlannedBarlist& list, std::vector<BarlineRecord>& lines) {
        // The pricing answers are asked once for the run, but whether to price the complete job is
        // asked for each release.
        if (!pricing_) pricing_ = askPricing(workstation_);
        list.pricing = *pricing_;
        list.completeJobPricing = askCompleteJobPricing(prompter_);
        if (!list.completeJobPricing) return true;
        auto job = askCompleteJobLines(list.job, workstation_);
        if (!job) return false;
        list.title = job->title;
        lines = std::move(job->lines);
        return true;
    }

    bool askTheRest(PlannedBarlist& list, const BarlistRequest& request) {
        const BarlistForm& form = list.form;
        // Taken before copies_ is filled below, since it also decides on the tag and the scrap
        // notice further down. A cancelled printer question leaves copies_ empty and calls the
        // printout off.
        const bool first = !copies_;
        if (first) {
            const Settings& settings = shop_.settings;
            copies_ =
                printer_.askPrinter({printoutTitle, settings.barListCopies,
                                     printFontText(settings.printoutFontName, form.fontSize), settings.barListPrinter});
            if (!copies_) return false;
        }
        // A price list skips the title question, whose answer would replace the title that
        // askPrices gave a complete job.
        if (form.unitPricing)
            list.prices = loadPrintoutPrices(list.pricing, list.job, workstation_);
        else
            list.title = askBarlistTitle(form, shop_, prompter_);
        if (!wholeJob_) note_ = askNoteLine(form, prompter_);
        if (first) tagId_ = askTagId(request, form, shop_, prompter_);
        list.tagId = tagId_;

        for (const PrintUnits& units : unitPasses(list.choices, unitsFromHeader(list.job)))
            list.printEighths = askPrintEighths(units, shop_, prompter_) || list.printEighths;
        list.varyGroupMessages =
            wholeJob_ ? varyGroupsContiguous(list.lines) : askVaryGroupMessages(list.lines, form, shop_, prompter_);
        list.stockChart = list.choices.onlyTotalsPage && form.isPlainList() && askSpecialTotalsPage(shop_, prompter_);
        if (first && form.isPlainList()) showScrapNotice(list.shop, prompter_);
        return true;
    }

    bool layOut(PlannedBarlist& list) {
        const bool onlyTotals = list.choices.onlyTotalsPage && list.form.isPlainList();
        // With a company variant, each copy is laid out on the canvas and the printer makes one;
        // otherwise one is laid out and the printer repeats it. For 3 copies of a full list that
        // is 3 and 1, or 1 and 3.
        const int ownCopies = list.companyVariant && !onlyTotals ? *copies_ : 1;
        printerCopies_ = ownCopies > 1 ? 1 : *copies_;
        if (!progress_) progress_ = prompter_.startProgress(printoutTitle, ReleaseProgress::steps * releaseCount_);
        ReleaseProgress progress(*progress_, releasesDone_++, countOf(list.lines));
        if (!progress.advanceTo(0)) return false;

        if (list.choices.kind == BarlistKind::UnionRecut) {
            // A recut list has no second pass: with both units chosen it takes the first, imperial
            // with pounds. It leaves the next bar-list number as it is.
            list.units = unitPasses(list.choices, unitsFromHeader(list.job)).front();
            layOutUnionRecutList(canvas_, list);
            return true;
        }
        for (const PrintUnits& units : unitPasses(list.choices, unitsFromHeader(list.job))) {
            list.units = units;
            // Every copy of a pass starts from the same number, and the next pass goes on after
            // it. If the list takes three numbers from 501, each copy carries 501 to 503 and the
            // metric pass starts at 504.
            const int firstNumber = nextBarListNumber_;
            for (int copy = 0; copy < ownCopies; ++copy) {
                if (isLandscapeList(list.choices)) {
                    nextBarListNumber_ = layOutLandscapeList(canvas_, list, copy + 1, firstNumber);
                    printBendTypesInRelease(list);
                    continue;
                }
                // The note is handed over once and emptied in the same step: the first copy of the
                // first pass gets it, the others do not.
                const auto next = layOutBarlist(canvas_, list, std::exchange(note_, ""), firstNumber, progress);
                if (!next) return false;
                nextBarListNumber_ = *next;
                if (!onlyTotals) printBendTypesInRelease(list);
            }
        }
        return true;
    }

    // Called after each copy, so that every copy is followed by a sheet of its own. Where the list
    // has no bend pictures, a sheet is added only if the shop's setting asks for one always.
    void printBendTypesInRelease(const PlannedBarlist& list) {
        if (!list.choices.bendTypes || list.form.dotSchedule || list.form.unitPricing || wholeJob_) return;
        auto types = distinctBendPictures(list.lines, PictureName::ListPicture, shop_.settings, workstation_.disk);
        if (types.empty() && !shop_.settings.bendTypeSheetAlways) return;
        const std::string heading =
            "Bend Types in Release " + list.releaseName + ", " + list.release.materialUsage.trimmed();
        appendBendSheet(canvas_,
                        {.types = std::move(types), .heading = heading, .job = list.job, .release = list.release},
                        workstation_);
    }

    /// A list of one release asks whether its lines of no bars are wanted; a job's lists keep them all.
    bool addCheckList(const BarlistRequest& request, std::span<const BarlineRecord> filtered) {
        const bool hasEmptyLines =
            std::ranges::any_of(request.lines, [](const BarlineRecord& line) { return line.qty == 0; });
        const bool keepsEmptyLines =
            wholeJob_ ||
            (hasEmptyLines && prompter_.askYes({"Check List Printout", "Include lines with QTY=0 ?", Icon::Question,
                                                Buttons::YesNo, Answer::No, Asked::Always}));
        // Keeping the empty lines means taking the lines as they came in the request, without what
        // add did to the filtered ones: their order and the choices applied to them are not
        // carried over.
        const std::span<const BarlineRecord> lines = keepsEmptyLines ? request.lines : filtered;
        hadLines_ = true;

        const CheckListRelease release{request.job,
                                       request.release,
                                       releaseNameFromDatPath(request.release.releaseNumber.trimmed()),
                                       unitPasses(*choices_, unitsFromHeader(request.job)).front(),
                                       workstation_.clock.now(),
                                       checkLists_ == 0};
        std::vector<std::string> text = checkListLines(lines, release, shop_);
        const std::string path = checkListPath(shop_);
        // The first release overwrites whatever an earlier printout left in the file; each later
        // one reads the text back and puts its own after it.
        if (checkLists_++ > 0) {
            std::vector<std::string> earlier = textLines(workstation_.disk.read(path));
            text.insert(text.begin(), earlier.begin(), earlier.end());
        }
        writeLines(path, text, workstation_.disk);
        checkListRelease_ = request;
        checkListLines_.assign(lines.begin(), lines.end());
        return true;
    }

    /// The file is printed once, after the last release that went into it.
    void printCheckList() {
        // Unlike the other reports, the check list is printed without rules.
        const TextPrintout printout{.title = "Printing For Checklist"};
        std::optional<int> copies = 1;
        // Several releases are printed in one copy without asking. For a single one, a cancelled
        // question leaves copies empty and nothing is printed.
        if (checkLists_ == 1) copies = askToPrintText(printout.title, workstation_, printer_);
        if (!copies) return;
        Canvas canvas;
        layOutPortraitText(canvas, textLines(workstation_.disk.read(checkListPath(shop_))), printout, shop_.settings);
        // choices_ is filled by now, since add asks for it before any check list is written. The
        // release and lines kept are those of the last check list, so they describe the whole
        // printout only when it is of one release.
        if (choices_->bendTypes && !wholeJob_) {
            const std::string name = checkListRelease_.release.releaseNumber.trimmed();
            auto types =
                distinctBendPictures(checkListLines_, PictureName::ListPicture, shop_.settings, workstation_.disk);
            if (!types.empty() || shop_.settings.bendTypeSheetAlways) {
                const std::string heading =
                    "Bend Types in Release " + name + "  " +
                    barListDescription(barListFilePath(name, shop_.settings), workstation_.store);
                appendBendSheet(canvas,
                                {.types = std::move(types),
                                 .heading = heading,
                                 .job = checkListRelease_.job,
                                 .release = checkListRelease_.release},
                                workstation_);
            }
        }
        printer_.print(canvas.takeDocument(), *copies);
    }

    /// The preferences keep the last number printed.
    void useUpBarListNumbers() {
        // The setting holds the next number and the preference the last one used: after 501 to
        // 503, the setting is 504 and 503 is written.
        if (nextBarListNumber_ == shop_.settings.barListNumber) return;
        shop_.settings.barListNumber = nextBarListNumber_;
        writePreference(shop_, &Settings::barListNumber, nextBarListNumber_ - 1);
        savePreferences(workstation_);
    }

    Workstation& workstation_;
    Shop& shop_;
    Prompter& prompter_;
    Printer& printer_;
    const AskPrintoutChoices& askChoices_;
    bool wholeJob_;
    int releaseCount_;

    std::optional<PrintoutChoices> choices_;
    std::optional<PricingAnswers> pricing_;
    // Empty until the printer has been asked, which is also how askTheRest knows the first
    // release.
    std::optional<int> copies_;
    std::string note_;
    std::string tagId_;

    Canvas canvas_;
    std::unique_ptr<Progress> progress_;
    int releasesDone_ = 0;
    int printerCopies_ = 1;
    int nextBarListNumber_ = 0;
    bool hadLines_ = false;

    int checkLists_ = 0; ///< Releases written into the check list's file.
    BarlistRequest checkListRelease_;
    std::vector<BarlineRecord> checkListLines_;
};

} // namespace

void printBarList(const BarlistRequest& request, Workstation& workstation, Printer& printer,
                  const AskPrintoutChoices& askChoices) {
    BarlistRun run(workstation, printer, askChoices, false, 1);
    if (run.add(request)) run.finish();
}

void printBarListsForJob(const JobRecord& job, Workstation& workstation, Printer& printer,
                         const AskPrintoutChoices& askChoices) {
    std::vector<ReleaseRecord> releases = workstation.store.loadReleases(job.jobNumber.trimmed());
    std::erase_if(releases, [](const ReleaseRecord& release) { return release.releaseNumber.blank(); });
    // Every list is read before anything is asked, so that the marks that are not yet one bar's are named while the
    // printout can still be called off at its choices, as the detailing screen's names them before its sort. A mark
    // of two bars in any release stops the whole printout, as it stops the detailing screen's.
    std::vector<BarlistRequest> lists;
    std::vector<std::string> unsettled;
    bool stop = false;
    for (const ReleaseRecord& release : releases) {
        auto stored =
            workstation.store.loadBarList(barListFilePath(release.releaseNumber.trimmed(), workstation.shop.settings));
        if (!stored) continue;
        lists.push_back({stored->header.job, stored->header.release, std::move(stored->lines)});
        const BarlistRequest& list = lists.back();
        // Each line is named by its place in the list, as the detailing screen numbers it.
        std::vector<BarlineRecord> numbered = list.lines;
        // Numbered in a copy, and before printableLines, so that a line it leaves out does not
        // shift the rest: with the second gone, the third is still named 3.
        for (std::size_t at = 0; at < numbered.size(); ++at) numbered[at].line = static_cast<LineNo>(at + 1);
        const Units units = unitsFromHeader(list.job);
        const UnsettledMarks marks = unsettledMarks(printableLines(numbered, units, workstation.shop), units);
        // The loop goes on after a stop, so that the message names the marks of every release at
        // once.
        stop = stop || marks.stopPrinting();
        if (const std::vector<std::string> named = marks.texts(); !named.empty())
            unsettled.push_back(fmt::format("In Release {}:\n{}", release.releaseNumber.trimmed(), join(named, "\n")));
    }
    if (stop) {
        unsettled.push_back(marksStopText(barListNotPrinted));
        workstation.prompter.tell({"Barlists NOT Printed", join(unsettled, "\n\n"), Icon::Error});
        return;
    }
    if (!unsettled.empty()) workstation.prompter.tell({"Barlist Printout", join(unsettled, "\n\n"), Icon::Warning});

    BarlistRun run(workstation, printer, askChoices, true, countOf(releases));
    for (const BarlistRequest& list : lists) {
        if (!run.add(list)) return;
    }
    run.finish();
}

} // namespace torvik
