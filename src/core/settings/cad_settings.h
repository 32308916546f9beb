#pragma once

#include <string>
#include <vector>

namespace torvik {

/// What the lines of PARMSCAD.TXT say. Each member starts as a blank line leaves it; which line
/// sets it is in cad_preference_table.cpp. A letter is NUL when its line is blank.
struct CadSettings {
    // The drawing
    std::string drawingFolder = "C:\\QUENRA\\DATA\\CADDWGS\\"; ///< Folder of the release drawings
    bool useIntelliCad = true;                                 ///< Off for AutoCAD
    bool jobSubfolders = false;                                ///< Drawings in a folder for each job
    double drawingScale = 1;                                   ///< Scale factor of drawn entities
    std::string autocadVersionSuffix;                          ///< AutoCAD version suffix (such as .16)
    bool polylineWidths = true;                                ///< Polylines keep their widths
    bool saveDrawingWithList = false;                          ///< Save the drawing with the bar list
    bool noRegen = false;                                      ///< Do not regenerate the drawing
    double cadWindowAdjust = 0;                                ///< Add to the drawing window's size

    // Text
    bool drawingFractionCodes = true;      ///< Fraction marks in drawn lengths
    char fractionQuarterGlyph = '\0';      ///< Drawn for 1/4 inch; NUL is none
    char fractionHalfGlyph = '\0';         ///< Drawn for 1/2 inch
    char fractionThreeQuarterGlyph = '\0'; ///< Drawn for 3/4 inch
    std::string textStyleName;             ///< Name of the text style
    std::string textStyleFontFile;         ///< Font file of the text style
    double calloutHeight = 12;             ///< Callout text height
    double textWidthFactor = 1;            ///< Text width factor (0.1 to 3)
    bool feetInchesMarks = false;          ///< Feet and inch marks in lengths

    // Colours and layers
    int outlineColour = 0;    ///< Colour number of outlines
    int calloutColour = 0;    ///< Colour number of callouts
    int barColour = 0;        ///< Colour number of bars
    int epoxyColour = 0;      ///< Colour number of epoxy callouts
    int coatedColour = 0;     ///< Colour number of other coated callouts
    std::string outlineLayer; ///< Layer of outlines
    std::string calloutLayer; ///< Layer of callouts
    std::string barLayer;     ///< Layer of bars

    // Callouts
    double calloutZoomSeconds = 2;          ///< Seconds to stay zoomed on a callout
    bool calloutMarkPrefix = true;          ///< Callouts: MK before marks
    bool calloutEntryQuantity = false;      ///< Callouts: quantity as entered
    bool calloutShowReq = false;            ///< Callouts: show the Req count
    int calloutReqStyle = 0;                ///< Callouts: style of the Req (0 to 4)
    bool noZoomToCallouts = false;          ///< Never zoom to callouts
    int condensedFormatLines = 10;          ///< Condense callouts from this many lines
    bool markPrefixSpace = false;           ///< Callouts: blank after MK
    bool calloutLeaders = true;             ///< Ask for a leader after a callout
    bool calloutAdjustPick = true;          ///< Offer to move a new callout
    bool calloutAskRotation = false;        ///< Ask for a callout's rotation
    bool calloutQuantityDash = false;       ///< Callouts: dash after the quantity
    bool calloutMarkPrefixAll = false;      ///< MK before marks in all texts
    bool calloutSizeSpaces = false;         ///< Callouts: close up the blanks
    bool calloutQuotedTimes = false;        ///< Callouts: no x separator
    bool leaderArrowSize = false;           ///< Leader arrows: other size source
    bool softMetricBracketSize = false;     ///< Metric callouts: imperial in [ ]
    double detailingCalloutOffset = 0;      ///< Detailing callouts: offset, characters
    bool calloutSizeHelper = false;         ///< Callouts: [*] for coated bars
    bool imperialMetricBracketSize = false; ///< Imperial callouts: metric in [ ]
    /// Three lists of the function codes that are called out in reverse order.
    std::vector<std::string> reverseCalloutCodes = std::vector<std::string>(3);
    double detailingLineSpacing = 0;       ///< Detailing callouts: line spacing factor
    std::string condensedHeading;          ///< Heading of condensed callouts (or NONE)
    bool noExistingCalloutWarning = false; ///< No warning over existing callouts
    bool redoCalloutPass = false;          ///< Pass over the list after a redraw
    bool condensedAdjustPick = false;      ///< Offer to move condensed callouts
    bool calloutLengthTimes = false;       ///< Req style 4: x before the length
    bool reqIntoQuantity = false;          ///< Callouts: multiply Req into Qty
    bool calloutIncludeTimes = false;      ///< Callouts: include the Times field
    bool leaderAlternate = false;          ///< Other way of adding leaders

    // Schedules and charts
    int bendPictureScale = 4;          ///< Bend pictures: times the text height
    int scheduleRowSixths = 1;         ///< Schedule row spacing in sixths (1 to 6)
    double bendPictureSize = 12;       ///< Size of inserted bend types
    double bendChartDivisor = 2;       ///< Bend types chart: size divisor
    bool scheduleTextStyle = false;    ///< Schedules in their own text style
    std::string scheduleStyleName;     ///< Text style of schedules
    std::string scheduleFontFile;      ///< Font file of schedules
    bool reqBeforeTimes = false;       ///< Schedules: Req before Times
    bool scheduleLineNumbers = false;  ///< Schedules: LINE# column
    bool bendScheduleReminder = false; ///< Remind of a stale bend schedule
    char lapSchedule = '\0';           ///< Lap schedule (Y, N, or blank = ask)
    bool dropEmptyReqColumn = false;   ///< Drop an empty Rq column
    double scheduleColumnPercent = 0;  ///< Widen schedule columns by this percent

    // Bar runs
    int runBarsDrawn = 1;             ///< Bars drawn of each run
    int rangRunBarsDrawn = 1;         ///< Bars drawn of each RANG run
    int runPassDistance = 0;          ///< Adjust runs closer than this, inches
    int runLengthThreshold = 0;       ///< Run length threshold, inches
    bool noRunLabels = false;         ///< No labels on bar runs
    int varyRunBarsDrawn = 999999;    ///< Bars drawn of a VARY run (blank = all)
    double runLabelHeightFactor = 0;  ///< Run labels: times the text height
    double runLabelOffsetFactor = 1;  ///< Run labels: offset factor (up to 1)
    bool runEndAdjust = false;        ///< Adjust the end bars of RANG runs
    bool rangRunLabelCount = false;   ///< RANG labels: add the bar count
    bool runLayoutLabels = true;      ///< Label the runs of function lines
    bool runLabelSingle = false;      ///< Bar count in single-bar run labels
    bool runCountReport = false;      ///< Report the numbers of runs
    bool runLabelStyle = true;        ///< Place and centre run labels
    bool rangBentLabelLength = false; ///< RANG bent labels: add the length
    char runLabelMode = '\0';         ///< Run label mode (Y, A or N)
    bool noRunMarkers = false;        ///< No circle and leader on runs
    bool structureBelowNote = true;   ///< Write the Structure below note
    bool runLabelLap = false;         ///< Run labels: add the lap

    // Drawn bent bars
    bool bentBarLabels = true;         ///< Label drawn bars
    double bentBarLabelSpacing = 0.5;  ///< Drawn bars: label spacing factor
    bool markPrefixNoSpace = false;    ///< Drawn bars: no blank after MK
    bool bentBarLabelSize = true;      ///< Drawn bars: size in the label
    bool bentBarQuantityLabel = false; ///< Drawn bars: quantity in the label
    bool bentBarLabelNoSpace = false;  ///< Drawn bars: no blank before MK
    bool bentBarLegSteps = false;      ///< Draw bars leg by leg in all views
    bool bentBarDetLabel = false;      ///< Drawn bars: add the detail label
    bool bentBarTimesLabel = false;    ///< Drawn bars: add the Times count
    bool bentBarLabelRunNo = false;    ///< RANG bent labels: no bar count
    bool bentBarDirectionCode = true;  ///< Drawn bars: offer the plan view

    // Structures
    bool panelOpeningLabels = false;  ///< PANL: label opening and edge bars
    double panelValue1 = 0;           ///< PANL: first drawing value (under 100)
    bool panelExtraBars = false;      ///< PANL: extra opening and edge bars
    double panelValue2 = 0;           ///< PANL: second drawing value (under 100)
    bool beamExtraDrawing = false;    ///< BEAM: extra drawing step
    bool footingExtraDrawing = false; ///< FCON: extra drawing step
    bool outlineTextOffset = true;    ///< Set outline texts further off

    // Generated lines
    bool automarkNumericMarks = false;    ///< Count up numeric automatic marks
    bool upperCaseDescriptions = false;   ///< Generated comments in capitals
    bool generatedLineSecondPass = false; ///< Second pass over generated types
    bool bendCodeRewrite = false;         ///< Turn types 2 and 8 into 20 and 17
    bool keepBendCodes = false;           ///< Stop turning types at an empty leg
    bool runDescriptions = false;         ///< Run length in generated comments

    // The detailing screen
    bool cadStatusNotices = false;      ///< Show drawing status notices
    int fewLinesModeLines = 5;          ///< Grid lines of the small screen (2 to 10)
    bool gridScrollAtEnd = false;       ///< Find last page by the scroll bar
    double totalRefreshMinutes = 0;     ///< Minutes between weight refreshes
    bool askReadOnly = false;           ///< Offer read only mode at start
    bool fColumnIsRel = false;          ///< REL column in place of F
    bool bendTypeChangeWarning = false; ///< Warn before changing a bend type
    bool smallScreenMargin = false;     ///< Full-width screen, against the right edge
    double smallScreenMarginInches = 0; ///< Never above 0; widens the margin
    int gridLines = 25;                 ///< Grid lines of the screen (25 to 50)
    int lineNumberColour = 0;           ///< 0xBBGGRR; 0 is none
    bool sizeEditFollowUp = true;       ///< Follow up a change of size
    bool weightCheckOnLeave = true;     ///< Check weight on leaving a release
    int commentColour = 0;              ///< 0xBBGGRR
    bool plusInDims = false;            ///< Accept + in the dimension pop-up
    bool hideCutLength = false;         ///< Hide the CutLen column
    bool jobLocking = false;            ///< Lock a job while it is open

    // Kept for this run of the program
    bool drawingDriveNoticeShown = false;
    bool applied = false; ///< The preferences have been applied at least once

    bool operator==(const CadSettings&) const = default;
};

} // namespace torvik
