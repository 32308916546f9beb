#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// The format of a call whose callout is a bar drawn to scale with its label.
inline constexpr int drawnBarFormat = 11;

struct CadSettings;
struct CallRecord;

/// What the detailer chose for a callout. It outlives the dialog and seeds the next callout.
struct CalloutChoices {
    int startLine = 0;
    int endLine = 0;
    int lineCount = 0;
    bool lenImperial = true;
    int format = 0; ///< 1 to 9; 0 none chosen yet; 10 from a call record; 11 while a bent bar is drawn.
    std::string heading;
    bool documentationOnly = false;
    bool drawBoxes = false;
    bool sortLines = false;
    bool includeNotes = false;
    bool includeCommentLines = false;
    bool includeBentBars = false;
    bool includeStraightBars = false;
    bool includeMarkLines = false;
    bool includeWeight = false;
    bool includeTimesField = false;
    bool includeTimesInQty = false;
    bool selectBendSchedLinesOnDwg = false;
    std::string fabValue; ///< "*" only lines with no F value; blank no filter.
    bool cancelled = false;
    bool format8Allowed = false;
};

/// Which controls of the dialog can be changed for the choices as they stand.
struct CalloutEnabling {
    bool drawBoxes = true;
    bool documentationOnly = true;
    bool sort = true;
    bool timesField = true;
    bool timesInQty = true;
    bool notes = true;
    bool weight = true;
    bool fabFilter = false;
    bool selectOnDwg = false;
    bool format8 = false;
};

/// One of the nine formats: its button, its caption, and what choosing it sets.
struct CalloutFormat {
    int number = 0;
    std::string_view button;
    std::string_view caption;
};

inline constexpr int calloutFormatCount = 9;
/// In the order of their numbers.
const std::array<CalloutFormat, calloutFormatCount>& calloutFormats();
/// In the order that the dialog shows them.
inline constexpr std::array<int, calloutFormatCount> calloutFormatOrder{2, 1, 5, 3, 4, 6, 7, 8, 9};

/// What clicking a format's button does. The format already chosen changes nothing.
void setUpCalloutFormat(CalloutChoices& choices, int format, const CadSettings& cad);
CalloutEnabling calloutEnabling(const CalloutChoices& choices, const CadSettings& cad);

/// What the dialog makes of a box as it is checked or unchecked.
void checkDocumentationOnly(CalloutChoices& choices, bool checked);
void checkTimesField(CalloutChoices& choices, bool checked);
void checkTimesInQtyOrSort(CalloutChoices& choices, bool timesInQty, bool checked);

/// The heights that the list of callout text heights offers: inches, or 25 times as many millimetres.
std::vector<std::string> textHeightEntries(bool imperial);
/// The last entry whose number is the height; nothing when none is.
std::optional<std::size_t> textHeightEntryOf(const std::vector<std::string>& entries, double height);

/// What is kept of the choices with a drawn callout, so that it can be drawn again.
void storeCalloutChoices(CallRecord& call, const CalloutChoices& choices, bool keepHeading);
void takeCalloutChoices(CalloutChoices& choices, const CallRecord& call);

} // namespace torvik
