#pragma once

#include <string>
#include <vector>

namespace torvik {

/// What the lines of PARMSCAD.TXT say. Each member starts as a blank line leaves it; which line
/// sets it is in cad_preference_table.cpp. A letter is NUL when its line is blank.
struct CadSettings {
    // The drawing
    std::string drawingFolder = "C:\\QUENRA\\DATA\\CADDWGS\\";
    bool useIntelliCad = true; ///< Off for AutoCAD
    bool jobSubfolders = false;
    double drawingScale = 1;
    std::string autocadVersionSuffix;
    bool polylineWidths = true;
    bool saveDrawingWithList = false;
    bool noRegen = false;
    double cadWindowAdjust = 0;

    // Text
    bool drawingFractionCodes = true;
    char fractionQuarterGlyph = '\0';      ///< Drawn for 1/4 inch; NUL is none
    char fractionHalfGlyph = '\0';         ///< Drawn for 1/2 inch
    char fractionThreeQuarterGlyph = '\0'; ///< Drawn for 3/4 inch
    std::string textStyleName;
    std::string textStyleFontFile;
    double calloutHeight = 12;
    double textWidthFactor = 1;
    bool feetInchesMarks = false;

    // Colours and layers
    int outlineColour = 0;
    int calloutColour = 0;
    int barColour = 0;
    int epoxyColour = 0;
    int coatedColour = 0;
    std::string outlineLayer;
    std::string calloutLayer;
    std::string barLayer;

    // Callouts
    double calloutZoomSeconds = 2;
    bool calloutMarkPrefix = true;
    bool calloutEntryQuantity = false;
    bool calloutShowReq = false;
    int calloutReqStyle = 0;
    bool noZoomToCallouts = false;
    int condensedFormatLines = 10;
    bool markPrefixSpace = false;
    bool calloutLeaders = true;
    bool calloutAdjustPick = true;
    bool calloutAskRotation = false;
    bool calloutQuantityDash = false;
    bool calloutMarkPrefixAll = false;
    bool calloutSizeSpaces = false;
    bool calloutQuotedTimes = false;
    bool leaderArrowSize = false;
    bool softMetricBracketSize = false;
    double detailingCalloutOffset = 0;
    bool calloutSizeHelper = false;
    bool imperialMetricBracketSize = false;
    /// Three lists of the function codes that are called out in reverse order.
    std::vector<std::string> reverseCalloutCodes = std::vector<std::string>(3);
    double detailingLineSpacing = 0;
    std::string condensedHeading;
    bool noExistingCalloutWarning = false;
    bool redoCalloutPass = false;
    bool condensedAdjustPick = false;
    bool calloutLengthTimes = false;
    bool reqIntoQuantity = false;
    bool calloutIncludeTimes = false;
    bool leaderAlternate = false;

    // Schedules and charts
    int bendPictureScale = 4;
    int scheduleRowSixths = 1;
    double bendPictureSize = 12;
    double bendChartDivisor = 2;
    bool scheduleTextStyle = false;
    std::string scheduleStyleName;
    std::string scheduleFontFile;
    bool reqBeforeTimes = false;
    bool scheduleLineNumbers = false;
    bool bendScheduleReminder = false;
    char lapSchedule = '\0';
    bool dropEmptyReqColumn = false;
    double scheduleColumnPercent = 0;

    // Bar runs
    int runBarsDrawn = 1;
    int rangRunBarsDrawn = 1;
    int runPassDistance = 0;
    int runLengthThreshold = 0;
    bool noRunLabels = false;
    int varyRunBarsDrawn = 999999;
    double runLabelHeightFactor = 0;
    double runLabelOffsetFactor = 1;
    bool runEndAdjust = false;
    bool rangRunLabelCount = false;
    bool runLayoutLabels = true;
    bool runLabelSingle = false;
    bool runCountReport = false;
    bool runLabelStyle = true;
    bool rangBentLabelLength = false;
    char runLabelMode = '\0';
    bool noRunMarkers = false;
    bool structureBelowNote = true;
    bool runLabelLap = false;

    // Drawn bent bars
    bool bentBarLabels = true;
    double bentBarLabelSpacing = 0.5;
    bool markPrefixNoSpace = false;
    bool bentBarLabelSize = true;
    bool bentBarQuantityLabel = false;
    bool bentBarLabelNoSpace = false;
    bool bentBarLegSteps = false;
    bool bentBarDetLabel = false;
    bool bentBarTimesLabel = false;
    bool bentBarLabelRunNo = false;
    bool bentBarDirectionCode = true;

    // Structures
    bool panelOpeningLabels = false;
    double panelValue1 = 0;
    bool panelExtraBars = false;
    double panelValue2 = 0;
    bool beamExtraDrawing = false;
    bool footingExtraDrawing = false;
    bool outlineTextOffset = true;

    // Generated lines
    bool automarkNumericMarks = false;
    bool upperCaseDescriptions = false;
    bool generatedLineSecondPass = false;
    bool bendCodeRewrite = false;
    bool keepBendCodes = false;
    bool runDescriptions = false;

    // The detailing screen
    bool cadStatusNotices = false;
    int fewLinesModeLines = 5;
    bool gridScrollAtEnd = false;
    double totalRefreshMinutes = 0;
    bool askReadOnly = false;
    bool fColumnIsRel = false;
    bool bendTypeChangeWarning = false;
    bool smallScreenMargin = false;     ///< Full-width screen, against the right edge
    double smallScreenMarginInches = 0; ///< Never above 0; widens the margin
    int gridLines = 25;
    int lineNumberColour = 0; ///< 0xBBGGRR; 0 is none
    bool sizeEditFollowUp = true;
    bool weightCheckOnLeave = true;
    int commentColour = 0; ///< 0xBBGGRR
    bool plusInDims = false;
    bool hideCutLength = false;
    bool jobLocking = false;

    // Kept for this run of the program
    bool drawingDriveNoticeShown = false;
    bool applied = false; ///< The preferences have been applied at least once

    bool operator==(const CadSettings&) const = default;
};

} // namespace torvik
