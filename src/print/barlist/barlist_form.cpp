/*
 * Turns the choices and the shop's settings into the one shape that a portrait printout is drawn
 * by. barlistFormOf sets the kind first, then the style, then the columns that depend on both.
 * Page size, left shift and type size come last, since they read the finished flags.
 */
#include "print/barlist/barlist_form.h"

#include "core/shop.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr int companyCentredHeading = 2;
constexpr double cutSheetOffset = 2.5;
/// The shifts that keep the boxes on the paper.
constexpr double leftmostOffset = -2.5;
constexpr double rightmostOffset = 6.5;

void setPageSize(BarlistForm& form, const PrintoutChoices& choices, const Shop& shop) {
    if (form.unitPricing) {
        form.pageLength = 65;
    } else if (form.isSchedule()) {
        form.firstRow = 5;
        form.pageLength = choices.pageLength;
    }
    // The legal length replaces those set above, but item numbers bring it back to 76 below. The
    // banner's 76 replaces only the default 72, so a company-centred legal page keeps its 102.
    if (shop.settings.barListLegalPaper && form.isStyle125()) {
        form.paper.size = PaperSize::Legal;
        form.pageLength = 102;
    }
    if (form.itemNumbers) form.firstRow = 19;
    if (form.itemNumbers || (form.companyCentred && shop.variants.customerStyleBanner && form.pageLength == 72))
        form.pageLength = 76;
}

double leftOffsetOf(const BarlistForm& form, const Settings& settings) {
    if (form.is(BarlistStyle::CutSheet)) return cutSheetOffset;
    if (!form.isStyle125() || !form.isPlainList()) return 0;
    // The setting is in inches and x in tenths: 0.3 gives 3, while 1.0 would give 10 and is held
    // at 6.5.
    return std::clamp(10 * settings.styleOneTwoShift, leftmostOffset, rightmostOffset);
}

} // namespace

BarlistForm barlistFormOf(const PrintoutChoices& choices, const Shop& shop) {
    const Settings& settings = shop.settings;
    BarlistForm form;
    form.dotSchedule = choices.kind == BarlistKind::DotSchedule;
    form.bendSchedule = choices.kind == BarlistKind::BendSchedule;
    form.unitPricing = choices.unitPricing;
    if (!form.isSchedule()) form.style = choices.style;

    form.itemNumbers = settings.customerStyle101 && form.isStyle125();
    // Once the style is SingleList, a list chosen as a cut sheet gets neither the second length
    // nor the cut sheet's left offset.
    if (form.itemNumbers) form.style = BarlistStyle::SingleList;
    form.companyCentred = settings.barListCompanyHeading == companyCentredHeading && form.isStyle125() &&
                          form.isPlainList() && !form.itemNumbers;
    form.secondLength =
        settings.style5ItemColumn && form.is(BarlistStyle::CutSheet) && form.isPlainList() && !form.companyCentred;
    form.checkOffRule = settings.portraitHeadingBox && choices.style == BarlistStyle::Schedules;
    form.lineIndexes = settings.barListLineNumbers && form.isStyle25() && form.isPlainList();
    form.weightsUnwanted = choices.hideWeights || (settings.barListNoWeights && !form.itemNumbers);
    form.bannerWeights = form.companyCentred && shop.variants.customerStyleBanner && !form.weightsUnwanted;

    setPageSize(form, choices, shop);
    form.leftOffset = leftOffsetOf(form, settings);
    if (settings.printoutFontSize > 0) form.fontSize = settings.printoutFontSize;
    if (form.unitPricing) form.fontSize = 11;
    return form;
}

} // namespace torvik
