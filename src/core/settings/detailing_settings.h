#pragma once

#include <string>
#include <vector>

namespace torvik {

/// The lines of PARMS.TXT that say how bars are entered, checked and worked out: lengths and sizes, bend types,
/// weights, marks, the detailing screen, function codes and drawn bars. A part of `Settings`.
struct DetailingSettings {
    // Lengths and sizes
    char fractionHalfMark = '\0';         ///< Printed for 1/2 inch; NUL is no mark
    char fractionQuarterMark = '\0';      ///< Printed for 1/4 inch
    char fractionThreeQuarterMark = '\0'; ///< Printed for 3/4 inch
    bool roundLengthsToInch = true;
    bool roundCutLengthsToInch = true;
    bool softMetricSizes = false;
    bool altSizeNames = false;
    bool zeroFeet = false;
    bool decimalFeet = false;
    bool plusAsDecimalPoint = false;
    bool decimalFeetQuarters = false;
    bool metricRound5mm = false;
    bool sizeHashMark = false;
    double divisionQuantityAdd = 0;
    bool shortInchFraction = false;

    // Bend types, hooks and deductions
    bool hookDefaults = false;
    bool smallBarsClassTwo = true;
    bool noSpecialCodeAllowance = false;
    bool noDiagonalCorrections = false;
    bool noBendDeduction = false;
    int specialCodeDeduction = 0;
    bool metricHooksFromImperial = false;
    bool type36WithoutA = false;
    bool alternateBendSet = false; ///< Alternate set of bend types
    bool typeT3WithoutG = false;
    bool deductionRoundNearest = false;
    std::string noDeductionTypes;
    bool typeFbCheck = false;
    bool t1GFromA = false;
    bool hardMetricHooks = false;
    int hookExtension = 0;
    bool type25AltLegs = false;
    bool t3CircleLessBar = false;
    double halfTurnDeductionAdjust = 0;

    // Weights
    double defaultRollSqFt = 0;
    double defaultSheetSqFt = 0;
    bool recutMode = false;
    double weightMarkup = 0;
    bool stockRebarTotals = false;
    int truckWeightLimit = 0;
    bool metricWeightRounding = false;
    std::string recutLength;
    int weightRoundUp = 0;

    // Marks
    bool markChecking = true;
    bool matchingMarkNotes = false;
    bool markCopyOffer = false;
    bool markConsistency = true;
    bool typedNextMark = true;
    bool sameBarDifferentMarks = true;
    int markStyle = 0;
    bool markCopyYesDefault = false;
    bool markCopyJumpNextRow = false;
    bool pieceMarkMode = false;
    bool marksWithCoating = false;
    bool markCheckVaryGroups = false;
    bool markColumnNoEdit = false;
    bool identicalMarkAuto = false;
    bool autoMarkAll = false;
    bool nextMarkOffer = true;

    // The detailing screen and its checks
    bool verticalDimensions = true;
    bool commentShorthand = false; ///< Expand shorthand codes in comments
    /// What the codes 1 to 9 in a comment stand for.
    std::vector<std::string> commentShorthandTexts = std::vector<std::string>(9);
    int autosaveMinutes = 5;
    bool askBarSize = true;
    bool extraDimCheck = true;
    int lineNumberMarkStep = 22;
    bool detailLabels = false;
    bool skipCutLengthCell = false;
    std::string noticeSoundFile;
    bool plusNextLine = false;
    bool fortyFootLimit = false;
    bool materialsList = false;
    bool keepTagLengthOnType = false;
    bool copyReqFromAbove = true;
    double maxStraightLength = 0;
    bool functionPopupLower = false;
    bool straightLineJumpNextRow = false;
    bool horizontalDimsAllowed = false;
    bool commentStaysOnLine = true;
    std::string errorSoundFile;
    std::string dimensionLetterOrder;
    bool dimensionLetterOrderValid = false;
    bool noTriangleWarning = false;
    std::string allowedBarSizes;
    int maxBentWidth = 352; ///< Widest bent bar, quarter-inches
    std::string maxBentWidthText = "7-04";
    bool specialBendNoteOn = false;
    bool copyTimesFromAbove = true;
    bool type9ArcSplit = false;
    bool splitNoComment = false;
    bool epColumnRight = false;
    bool takeoffAppendDefault = false;
    bool copyStopsAtComment = false;
    bool whiteGrid = false; ///< The grid is blue unless white or black
    bool blackGrid = false;
    bool xRqBesideCode = false;
    bool zeroTagLengthCheckOff = false; ///< No warning of an empty tag length
    int activeRowColour = 0x505050;     ///< 0xBBGGRR; -1 is no highlight
    bool jobsRowHighlightOff = false;
    bool releasesRowHighlightOff = false;
    int jobsRowShade = 0; ///< 1 to 9 darken the jobs screen's active row
    int releasesRowShade = 0;
    bool shortHookCheckOff = false; ///< No warning of a short hook

    // Function codes
    bool roundInchEnds = false;
    bool dropQuarterInches = false;
    bool roundBarSplit = false;
    bool macroFormulaComment = true;
    bool varyGroupRound5mm = true;
    bool noLapSplitUnder60Ft = false;
    bool askDimIncrements = false;
    int runMergeThreshold = 0;
    bool panlSetInFullSpacing = false;
    bool shortPieceMinimum = false;
    double qtyCalcFraction = 0.5;
    bool runCountSingle = false;
    double firstBarSetInFraction = 0;
    /// Four lists of the function codes that have the set-in.
    std::vector<std::string> firstBarSetInCodes = std::vector<std::string>(4);
    int stockMergeMaxLength = 0;
    bool beamClearMarks = false;
    bool ringShortPieceLap = false;
    bool panelCornerStraight = false;
    bool macroCommentFill = false;
    bool fconDowelDeduction = true;
    bool panelClearMarks = false;
    bool stiffenerZoneWords = false;
    std::string panelIdAutomark;
    int beamTiesNoteStyle = 0;
    int macroLapInput = 0; ///< MACR: input 1 to 8 where - is a lap
    bool macroNoteComment = false;
    bool shortBarMerge = false;
    bool beamStyleOneAll = false;
    bool shortBarLengthText = false;
    std::string panelNoteText;

    // Drawn bars
    bool calloutBreakEllipse = true;
    bool geometryNumericLegs = false;
    bool geometryStraightBars = false;
    bool columnSmallBarPath = false;
    bool geometryOff = false;
    bool geometryNoText = false;
    bool geometryArcSwitch = false;

    bool operator==(const DetailingSettings&) const = default;
};

} // namespace torvik
