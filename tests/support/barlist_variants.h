/*
 * Lists named setups that take the bar list through different styles, kinds and optional parts,
 * and supplies wide data to print with them. In `prepare` a variant changes the bench's settings
 * and queues answers to prompts, so it has to run before printing; `choose` fits the `change`
 * parameter of `BarlistBench::print`. The functions that fill the heading and add lines work on
 * the same bench and can be combined with a variant, but their order matters where one reads what
 * another sets.
 */
#pragma once

#include "core/files/data_paths.h"
#include "support/barlist_bench.h"

namespace torvik {

/// One way to set the shop up and answer the dialog.
struct BarlistVariant {
    std::string name;
    BarlistStyle style;
    std::function<void(BarlistBench&)> prepare;
    // Stays empty in variants that need no more than a style; `print` skips an empty function.
    std::function<void(PrintoutChoices&)> choose{};
};

// Nothing here touches the prompter: the setups below that call this queue the "Tag ID" answer
// themselves.
inline void switchHeadingExtrasOn(BarlistBench& bench) {
    Settings& settings = bench.shop.settings;
    settings.barListHeadingRelease = settings.largeHeadingText = settings.barListSizeWeightLines = true;
    settings.barListLineNumbers = settings.receivedByBlock = settings.barListFractionMarks = true;
    settings.totalsPageEstimating = settings.portraitHeadingBox = true;
    CustomerVariants& variants = bench.shop.variants;
    variants.customerStyleStateCerts = variants.customerStyleShortageNote = variants.customerStyleStockLines = true;
    variants.customerStyleOrderHeading = variants.customerStyleCutSheet = true;
}

/// The three codes are kept in the notes of the release's file.
inline void switchColorCodesOn(BarlistBench& bench) {
    Settings& settings = bench.shop.settings;
    bench.shop.variants.customerStylePrintCells = settings.printCellTable = true;
    settings.companyStyle = 38;
    // This is a copy, so the codes reach only the saved file, and the notes in
    // `bench.request.release` stay as they were.
    ReleaseRecord release = bench.request.release;
    release.note[8] = "WRED    MBLUE";
    release.note[7] = "7GREEN";
    // The path comes from the release number, and the file takes the lines as they are at this
    // moment. `fillHeadingFields` changes that number, so it has to run first; otherwise the file
    // is saved for 1234-5 while the request names 12345678-123.
    bench.store.saveBarList(barListFilePath(release.releaseNumber.trimmed(), settings), {bench.request.job, release},
                            bench.request.lines);
}

inline std::vector<BarlistVariant> barlistVariants() {
    const std::string longNote(75, 'N');
    // Gives `prepare` something to call, since calling an empty `std::function` throws.
    const auto plain = [](BarlistBench&) {};
    // Captured by copy, because the returned variants outlive `longNote`.
    const auto noted = [=](BarlistBench& bench) { bench.expectNoteLine(longNote); };
    const auto withExtras = [=](BarlistBench& bench) {
        switchHeadingExtrasOn(bench);
        bench.expectNoteLine(longNote);
        bench.prompter.type("Tag ID", "WW12");
    };
    return {
        {"style1", BarlistStyle::Schedules, noted},
        {"style1-extras", BarlistStyle::Schedules, withExtras},
        {"style2-both-units", BarlistStyle::SingleList, noted, [](PrintoutChoices& c) { c.bothUnits = true; }},
        {"style2-extras", BarlistStyle::SingleList, withExtras},
        {"style2-large-logo", BarlistStyle::SingleList,
         [](BarlistBench& bench) {
             bench.useLogo(4, 2);
             bench.expectNoteLine();
         }},
        {"style3", BarlistStyle::PrintedForm, plain},
        {"style5", BarlistStyle::CutSheet, plain},
        {"style5-large-font", BarlistStyle::CutSheet,
         [](BarlistBench& bench) { bench.shop.settings.printoutFontSize = 10; }},
        {"style5-logo-colours", BarlistStyle::CutSheet,
         [](BarlistBench& bench) {
             bench.useLogo(3, 1);
             switchColorCodesOn(bench);
         }},
        {"style5-extras", BarlistStyle::CutSheet,
         [](BarlistBench& bench) {
             switchHeadingExtrasOn(bench);
             bench.shop.settings.style5ItemColumn = bench.shop.settings.barListLegalPaper = true;
             bench.shop.settings.barListNumber = 57;
             bench.shop.variants.customerStyleBarListStyle5 = bench.shop.variants.customerStyleCustomerJob = true;
             // Unlike `withExtras`, this setup queues no note line.
             bench.prompter.type("Tag ID", "WW12");
         }},
        {"centred", BarlistStyle::SingleList,
         [](BarlistBench& bench) { bench.shop.settings.barListCompanyHeading = 2; }},
        {"centred-banner", BarlistStyle::Schedules,
         [](BarlistBench& bench) {
             bench.shop.settings.barListCompanyHeading = 2;
             bench.shop.variants.customerStyleBanner = true;
         }},
        {"letterhead", BarlistStyle::SingleList,
         [](BarlistBench& bench) {
             bench.shop.settings.customerStyle101 = true;
             bench.useLogo(3, 1);
             bench.expectNoteLine();
         }},
        {"dot", BarlistStyle::Schedules, plain,
         [](PrintoutChoices& choices) {
             // `print` sets the style before it calls this, so the kind is chosen on top of
             // `Schedules`.
             choices.kind = BarlistKind::DotSchedule;
             choices.pageLength = 200;
         }},
        {"bend", BarlistStyle::Schedules,
         [](BarlistBench& bench) {
             bench.shop.variants.customerStyleApprovalLine = true;
             bench.prompter.answer("Bend Schedule Heading", Answer::Yes);
         },
         [](PrintoutChoices& choices) { choices.kind = BarlistKind::BendSchedule; }},
        {"prices", BarlistStyle::SingleList, [](BarlistBench& bench) { bench.expectPricing("125.50", "15% VAT"); },
         [](PrintoutChoices& choices) { choices.unitPricing = true; }},
        {"chart", BarlistStyle::CutSheet,
         [](BarlistBench& bench) {
             bench.shop.settings.specialTotalsPage = 1;
             bench.prompter.answer("Special Totals Page", Answer::Yes);
         },
         [](PrintoutChoices& choices) { choices.onlyTotalsPage = true; }},
    };
}

/// Fills every field that a heading prints to its full width.
inline void fillHeadingFields(BarlistBench& bench) {
    // 30 characters, twice the width of a release note.
    const std::string full = "WIDEST VALUE OF THE FIELD MWMW";
    JobRecord& job = bench.request.job;
    job.jobNumber = job.jobColor = full;
    job.jobName = job.customer = full;
    job.location1 = job.cityStZip = full;
    job.phoneNo = job.dot = job.idNo = job.inspectedBy = job.contact = job.poJobNo = job.customerJobNo = full;
    job.mtrRequired = "S";
    job.companyIndex = 1;
    // Replaces the whole company table, so companies set up earlier are gone.
    bench.shop.companies.companyTable = {{full + " INC.", full, full, "Tel (555) 555-0100", "Fax (555) 555-0101"}};
    ReleaseRecord& release = bench.request.release;
    // Files saved under the former number no longer belong to this release.
    release.releaseNumber = "12345678-123";
    release.materialUsage = full;
    release.dwgNo = release.revision = release.orderNo = release.relColor = full;
    release.dateTagged = release.dateOrdered = release.dateToDeliver = release.dateToFab = "12/28/26";
    release.fabInfo = full;
    release.inputBy = release.relDescriptor = full;
    release.relBidItem = full;
    // Overwrites all the notes, so a note that a test needs has to be set after this.
    release.note.fill(FixedText<15>(full));
}

/// Bars, mesh and accessories of every material that the job can use: modest ones, and the widest there are.
inline void addLinesOfEveryMaterial(BarlistBench& bench) {
    // Read from the job once, so `makeMetric` has to come before this call.
    const bool metric = sameText(bench.request.job.lenIm, "M");
    // Imperial lengths count quarter inches: 2879 is 59 x 48 + 47, or 59 feet 11 3/4 inches, one
    // quarter short of 60 feet.
    const Length longest = metric ? 18288 : 2879;
    Dimensions widest;
    for (const Dim dim : allDims) widest[dim] = longest;
    std::vector<BarlineRecord>& lines = bench.request.lines;
    for (const MaterialRecord& material : bench.shop.materials.lines()) {
        const bool rebar = sameText(material.category, "R");
        // The size system is checked for rebar alone; other materials are kept whatever their
        // `ish`.
        if (material.mat6.blank() || (rebar && !sameText(material.ish, bench.request.job.szIsh))) continue;
        if (rebar) {
            // The length is the sum of the legs: 48 + 242 + 46 = 336, which is 7 feet on an
            // imperial job.
            lines.push_back(bentBars(12, material.mat6, "A1", "17", 336, {{Dim::B, 48}, {Dim::C, 242}, {Dim::D, 46}}));
            lines.push_back(bentBars(99999, material.mat6, "WWWWWWWW", "T3A", longest, widest));
            // `back()` is the wide bent bar just added, so these fields have to be set before the
            // next `push_back`.
            lines.back().lab = "TH";
            lines.back().ep = "EP";
            lines.back().holdDims = 203;
            lines.back().comment = "THE LONGEST NOTE THAT FITS IN.";
            lines.push_back(straightLine(8, material.mat6, 960));
        }
        // Outside the rebar branch, so each material kept gets this line. A rebar size thus adds
        // four lines and another material one: two sizes and one mesh give 9, and the accessory at
        // the end makes 10.
        lines.push_back(straightLine(99999, material.mat6, longest, "MMMMMMMM"));
        lines.back().lab = "TH";
    }
    lines.push_back(accessoryItems(99999, "THE LONGEST DESCRIPTION THERE.", 999999));
}

} // namespace torvik
