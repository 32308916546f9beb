/*
 * Holds the rules behind the callout dialog: what each format presets, which controls it leaves
 * open, and how boxes switch each other off. Picking a format overwrites the flags from a table,
 * after which single boxes can be changed until another format is picked. Enabling is worked out
 * afresh from the choices and the CAD preferences and changes neither. Part of the choices can be
 * stored in a call record and taken back, which bypasses the presets.
 */
#include "cad/callout/callout_choices.h"

#include "core/numbers/number_text.h"
#include "core/records/companion_records.h"
#include "core/settings/cad_settings.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// Flags in the order documentationOnly, drawBoxes, sortLines, includeNotes, includeCommentLines, includeBentBars,
// includeStraightBars, includeMarkLines, includeWeight, includeTimesInQty, selectBendSchedLinesOnDwg. The Times
// field is set apart: format 6 takes it from the preferences.
struct FormatDefaults {
    // Copied by position through the pointer array in setUpCalloutFormat. A flag that is added or
    // moved must change in the rows and in that array together, or the values land in the wrong
    // choices without a compile error.
    std::array<bool, 11> flags;
    bool timesField;
};

constexpr bool Y = true;
constexpr bool n = false;

// Row 0 is format 1. Format 2 stands apart: it sorts, is for documentation only, and takes bent
// bars but neither straight bars, notes nor comment lines.
constexpr std::array<FormatDefaults, calloutFormatCount> defaults{{
    {{n, Y, n, Y, Y, Y, Y, n, n, n, n}, n},
    {{Y, Y, Y, n, n, Y, n, n, n, n, n}, n},
    {{n, Y, n, Y, Y, Y, Y, n, n, n, n}, n},
    {{n, Y, n, Y, Y, Y, Y, n, n, n, n}, n},
    {{n, Y, n, Y, Y, Y, Y, n, n, n, n}, n},
    {{n, n, n, Y, Y, Y, Y, n, n, n, n}, n},
    {{n, Y, n, Y, Y, Y, Y, n, n, n, n}, n},
    {{n, n, n, Y, Y, Y, Y, n, n, n, n}, n},
    {{n, n, n, n, n, Y, Y, n, n, n, n}, n},
}};

// drawBoxes, documentationOnly, sort, timesField, timesInQty; format 10 is a record's own and enables as 7 does
// for all but the times in quantity.
struct FormatEnabling {
    bool drawBoxes, documentationOnly, sort, timesField, timesInQty;
};
// One row more than the presets, because a call record can bring in format 10. Format 6's Times
// entry is a placeholder that calloutEnabling replaces from the preferences.
constexpr std::array<FormatEnabling, 10> enabling{{
    {Y, Y, Y, n, Y},
    {Y, n, Y, n, n},
    {Y, Y, Y, Y, n},
    {Y, Y, Y, Y, n},
    {Y, Y, Y, Y, Y},
    {n, Y, n, n, n},
    {Y, Y, Y, n, n},
    {n, n, Y, n, Y},
    {n, Y, n, n, n},
    {Y, Y, Y, n, n},
}};

} // namespace

const std::array<CalloutFormat, calloutFormatCount>& calloutFormats() {
    static constexpr std::array<CalloutFormat, calloutFormatCount> formats{{
        {1, "optFormat1", "Format: Qty, Size, Mark or Length"},
        {2, "optFormat2", "Bend Schedule Chart (Not a True Callout)"},
        {3, "optFormat3", "Format: Req, Qty, Size, Length, Mark"},
        {4, "optFormat4", "Format: Label, Rq, Qty, Size, Mk/Len, Spac"},
        {5, "optFormat5", "Format: Bend/Bar Schedule with Quantity"},
        {6, "optFormat6", "Format: Detailing Callout"},
        {7, "optFormat7", "Format: Size, Length, Mark"},
        {8, "OptFormat8", "Format: Range Bars, Condensed"},
        {9, "optFormat9", "Format: Varying Group of bars"},
    }};
    return formats;
}

void setUpCalloutFormat(CalloutChoices& choices, int format, const CadSettings& cad) {
    // Clicking the format already chosen must not reset boxes that the detailer has changed since.
    // The range test also keeps 10 and 11 from indexing past the nine rows.
    if (format < 1 || format > calloutFormatCount || choices.format == format) return;
    choices.format = format;
    const FormatDefaults& row = defaults[static_cast<std::size_t>(format - 1)];
    bool* flags[] = {&choices.documentationOnly,
                     &choices.drawBoxes,
                     &choices.sortLines,
                     &choices.includeNotes,
                     &choices.includeCommentLines,
                     &choices.includeBentBars,
                     &choices.includeStraightBars,
                     &choices.includeMarkLines,
                     &choices.includeWeight,
                     &choices.includeTimesInQty,
                     &choices.selectBendSchedLinesOnDwg};
    for (std::size_t i = 0; i < row.flags.size(); ++i) *flags[i] = row.flags[i];
    choices.includeTimesField = format == 6 ? cad.calloutIncludeTimes : row.timesField;
    switch (format) {
    case 2:
        // The bend schedule replaces whatever heading there was and widens the range to the whole
        // list. Formats 5 and 8 fill in a heading only when it is blank, so one carried over from
        // another format stays.
        choices.heading = "BEND SCHEDULE";
        choices.startLine = 1;
        choices.endLine = choices.lineCount;
        break;
    case 5:
        if (isBlank(choices.heading)) choices.heading = "BAR SCHEDULE";
        break;
    case 8:
        if (isBlank(choices.heading)) {
            const std::string preferred = trimNulls(cad.condensedHeading);
            // A preference of "NONE", in either case, asks for no heading, whereas an empty
            // preference gives "SLAB".
            choices.heading = sameText(preferred, "NONE") ? "" : preferred.empty() ? "SLAB" : preferred;
        }
        break;
    default: break;
    }
}

CalloutEnabling calloutEnabling(const CalloutChoices& choices, const CadSettings& cad) {
    CalloutEnabling result;
    // These three do not depend on the format, so they are set before the early return. With no
    // format yet, or with 11, the other controls keep their defaults and stay enabled.
    result.fabFilter = choices.documentationOnly;
    result.selectOnDwg = choices.documentationOnly;
    result.format8 = choices.format8Allowed;
    if (choices.format < 1 || choices.format > 10) return result;
    const FormatEnabling& row = enabling[static_cast<std::size_t>(choices.format - 1)];
    result.drawBoxes = row.drawBoxes;
    result.documentationOnly = row.documentationOnly;
    result.sort = row.sort;
    result.timesField = row.timesField;
    result.timesInQty = row.timesInQty;
    if (choices.format == 6) {
        // The Times box opens when Req is shown, when the entered quantity is not used, or when
        // the preference includes Times. Notes and weight are closed because writeCalloutFile
        // forces both for this format.
        result.timesField = cad.calloutShowReq || !cad.calloutEntryQuantity || cad.calloutIncludeTimes;
        result.notes = false;
        result.weight = false;
    }
    return result;
}

void checkDocumentationOnly(CalloutChoices& choices, bool checked) {
    choices.documentationOnly = checked;
    // The F filter and picking in the drawing are open only while this box is checked, so
    // unchecking clears them too; otherwise a disabled control would still filter the lines.
    if (!checked) {
        choices.fabValue.clear();
        choices.selectBendSchedLinesOnDwg = false;
    }
}

void checkTimesField(CalloutChoices& choices, bool checked) {
    choices.includeTimesField = checked;
    // In format 5 a Times field excludes both Times in the quantity and sorting.
    // checkTimesInQtyOrSort does the reverse, so the last box checked wins; unchecking one does
    // not bring the other back.
    if (checked && choices.format == 5) {
        choices.includeTimesInQty = false;
        choices.sortLines = false;
    }
}

void checkTimesInQtyOrSort(CalloutChoices& choices, bool timesInQty, bool checked) {
    (timesInQty ? choices.includeTimesInQty : choices.sortLines) = checked;
    if (checked && choices.format == 5) choices.includeTimesField = false;
}

std::vector<std::string> textHeightEntries(bool imperial) {
    constexpr std::array heights{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48};
    std::vector<std::string> entries;
    entries.reserve(heights.size());
    for (const int height : heights) {
        // The height 3 is offered as "3 inch" or as "75 mm".
        entries.push_back(imperial ? signedNumberText(height) + " inch" : signedNumberText(25 * height) + " mm");
    }
    return entries;
}

std::optional<std::size_t> textHeightEntryOf(const std::vector<std::string>& entries, double height) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The match is exact and in the unit of the entries: 75 finds "75 mm" but nothing in a
        // list of inches.
        if (leadingNumber(entries[i]) == height) found = i;
    }
    return found;
}

void storeCalloutChoices(CallRecord& call, const CalloutChoices& choices, bool keepHeading) {
    call.calloutFormat = static_cast<std::int16_t>(choices.format);
    // Without keepHeading the record gets a blank heading, which also overwrites one stored
    // before. The line range, documentation box, F filter and drawing pick are not kept in the
    // record.
    call.calloutHeading = keepHeading ? std::string_view(choices.heading) : std::string_view();
    call.drawBoxes = choices.drawBoxes;
    call.sortLines = choices.sortLines;
    call.includeNotes = choices.includeNotes;
    call.includeCommentLines = choices.includeCommentLines;
    call.includeBentBars = choices.includeBentBars;
    call.includeStraightBars = choices.includeStraightBars;
    call.includeMarkLines = choices.includeMarkLines;
    call.includeWeight = choices.includeWeight;
    call.includeTimesField = choices.includeTimesField;
    call.includeTimesInQty = choices.includeTimesInQty;
}

void takeCalloutChoices(CalloutChoices& choices, const CallRecord& call) {
    // Set directly, not through setUpCalloutFormat, so that the stored flags are not replaced by
    // the format's presets. Fields that the record does not hold keep their present values.
    choices.format = call.calloutFormat;
    choices.heading = call.calloutHeading.trimmed();
    choices.drawBoxes = call.drawBoxes;
    choices.sortLines = call.sortLines;
    choices.includeNotes = call.includeNotes;
    choices.includeCommentLines = call.includeCommentLines;
    choices.includeBentBars = call.includeBentBars;
    choices.includeStraightBars = call.includeStraightBars;
    choices.includeMarkLines = call.includeMarkLines;
    choices.includeWeight = call.includeWeight;
    choices.includeTimesField = call.includeTimesField;
    choices.includeTimesInQty = call.includeTimesInQty;
}

} // namespace torvik
