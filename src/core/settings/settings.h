#pragma once

#include <string>
#include <vector>

namespace torvik {

/// What the lines of PARMS.TXT say. Each member starts as a blank line leaves it; which line sets
/// it is in suite_preference_table.cpp. A letter is NUL when its line is blank.
///
/// A screen may change a member for the time being: the next application of the preferences sets
/// it again. To change one for good, see `changePreference`.
struct Settings {
    // Drives, folders and shared files
    std::string systemDrive = "C:";
    std::string systemFolder = "C:\\QUENRA\\SYSTEM\\";
    std::string miscFolder = "C:\\QUENRA\\SYSTEM\\misc\\";
    std::string cadSystemFolder = "C:\\QUENRA\\SYSTEM\\ACAD\\";
    /// The text file that reports write and the viewers show.
    std::string reportFile = "C:\\QUENRA\\SYSTEM\\misc\\TEMP.TXT";
    std::string dataDrive = "C:";
    bool readOnlyMode = false;
    std::string nameTableFile;
    std::string detailerDrive;
    bool nameTableLayoutA = false;
    bool nameTableLayoutB = false;
    bool localCopyMode = false; ///< Work on local copies of network files
    std::string asaFolder = "c:\\asafiles";
    bool keepDeletedFiles = true;
    bool pricingFolderOnData = false;
    bool askAlternateDataDrive = false;
    std::string alternateDriveStart;
    bool rivavivirBackupAlways = false;
    bool zipSpeedup = false;
    std::string zipWorkDrive;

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

    // The jobs and releases screens
    bool releaseSortDescending = true;
    bool jobSortDescending = true;
    bool contractorFirst = false;
    bool rivavivirLocking = false;
    bool clearLocksOnce = false;
    bool releaseDefaults = false; ///< Offer defaults for a new release
    std::string releaseDefaultGrade;
    bool threeCharJobNumber = false;
    bool releaseListingDwgColumn = false;
    bool releaseReportOrderNumber = false;
    bool releaseNumberCheck = false;
    char defaultSizeMode = '\0';
    char defaultLengthMode = '\0';
    bool fiveCharJobNumber = false;
    bool releaseExtraColumns = false;
    std::string defaultStockLengths;
    bool savedGridLayouts = false;
    bool releaseNumberNoDash = false;
    std::string wordProcessorFolder;
    bool jobSortQuestion = false;
    int jobNumberLimit = 0;
    bool releaseSortLock = false;
    bool jobSortLock = false;
    bool releaseShipperLoadCols = false;
    bool tagReleaseRenameLock = false;
    int nextOrderNumber = 0;
    std::string barListForbiddenSuffix;
    int screenGridRows = 25;
    bool rsReleaseSubtract = false;
    std::string defaultMaterialCode;

    // All printouts
    double printoutFontSize = 0;
    int paperBin = 0;
    std::string printoutFontName;
    std::string textPrintFontName = "Courier";
    double textPrintFontSize = 9.75;
    bool textPrintRules = true;
    bool printPreview = true;
    std::string logoFile;
    double logoWidth = 0.75;
    double logoHeight = 0.75;
    bool closePreviewAfterPrint = true;
    std::string headingPictureFile;
    std::vector<std::string> headingLines = std::vector<std::string>(4);
    double headingPictureWidth = 3;
    double headingPictureHeight = 1;
    bool previewBold = false;
    /// Ten colours, each "NAME,red,green,blue".
    std::vector<std::string> userColours = std::vector<std::string>(10);
    bool noCollate = false;
    int loadListCopies = 1;
    std::string tagSaveDocument;
    bool loadList20Rows = false;
    bool loadListHeadingPicture = false;
    bool printoutNoDate = false;
    bool blackAndWhitePrint = false;
    bool hidePreviewWhilePrinting = true;
    bool printReversePages = false;

    // Bar-list printouts
    int barListStyle = 0;
    int barListNumber = 0;
    std::string detailerName;
    std::string detailerPhone;
    bool receivedByBlock = false;
    std::string dotLabel = "D.O.T.";
    int specialTotalsPage = 0;
    bool headingFields = false;
    /// Titles of the nine heading fields.
    std::vector<std::string> headingFieldTitles = std::vector<std::string>(9);
    /// What they show: J or R and a field number.
    std::vector<std::string> headingFieldCodes = std::vector<std::string>(9);
    bool barListNoWeights = false;
    double barListXOffset = 0;
    bool barListFractionMarks = false;
    bool softMetricImperialSizes = false;
    bool portraitHeadingBox = false;
    int barListCopies = 1;
    bool largeHeadingText = false;
    bool releaseNoteLines = false;
    bool barListHeadingRelease = false;
    bool jobScrapMarkup = false;
    bool barListSizeWeightLines = false;
    bool landscapeBarListDatePrompt = false;
    bool barListNonRebarFirst = false;
    int barListCompanyHeading = 0;
    bool barListNoReleaseLine = false;
    bool barListNoLineCompare = false;
    bool barListLegalPaper = false;
    bool headingJobColour = false;
    bool weightColumnBlank = false;
    bool eighthsQuestion = false;
    bool totalsPageEstimating = false;
    bool style5ItemColumn = false;
    bool barListTitlePrompt = false;
    bool barListLineNumbers = false;
    bool receivedApproved = false;
    bool cutLengthPrintout = false;
    double styleOneTwoShift = 0;
    bool cutLengthChoiceDefault = false;
    bool printCellTable = false;
    std::string barListPrinter;
    bool accessoryNoLabel = false;

    // Styled bar lists
    bool styledListPageFlag = false;
    bool styledListSheetBreak = false;
    bool styledListHeadingBlock = false;
    bool styledListTallHeading = false;
    bool reportPrintedGap = false;
    bool styledListSpecialLines = false;
    bool altWeightSummary = false;
    bool sheetNumberOfCount = false;
    bool altSizePlainText = false;
    bool noImperialWeightSummary = false;
    bool styledListTotals = false;
    bool releaseNoLabel = false;
    bool styledListQtyFlag = false;
    int styledListSizeLimit = 0;
    bool styledListAccessoryUnits = false;
    bool meshTotalLine = false;
    bool weightSummaryAllMaterials = false;
    bool weightSummaryEstimateForm = false;
    bool bundledWeightSummary = false;
    bool styledNoFabDate = false;
    bool styleFourLineCount = false;

    // Placing lists and the other detailing printouts
    std::string placingListTitle;
    bool placingListTextCopy = false;
    bool detailingLandscape = false; ///< Preset form of the placing list: one of four
    bool detailingCutSheet = false;
    bool detailing11x17 = false;
    bool detailing85x14 = false;
    bool descriptionRow = false;
    bool cutSheetBarsColumn = false;
    bool hideWeights = false; ///< Read once; then as the user last left it
    bool detailingNoQuarters = false;
    bool placingListTitlePrompt = false;
    bool diameterSign = false;
    bool printTime = true;
    bool cutSheetLabelColumn = false;
    bool detailingFractionMarks = false;
    bool cutSheetReqColumn = false;
    bool cutSheetLabReqColumns = false;
    bool detailingHeadingShift = false;
    bool headingMaterialUsage = false;
    bool smallHeadingFont = false;
    int detailingCopies = 1;
    bool cutSheetReqX = true;
    bool labelEllipse = true;
    bool detailingTotalsPage = true;
    int placingList11x17Rows = 30;
    double placingList11x17Offset = 0;
    int placingList85x14Rows = 24; ///< 8.5x14 placing list: lines per page
    int steelSpecNote = 0;
    bool placingInstructions11x17 = false;
    double landscapeListOffset = 0;
    double detailingListShift = 0;
    bool detailingListPageCount = false;
    int labelListCount = 0;
    bool cutSheetExtraColumn = false;
    bool placingListFirstSize = false;
    double detailingListRowsExtra = 0;
    bool placingListFabInfo = false;
    int placingListBottomTextAsk = 0;
    bool labelListXColumn = false;
    int placingListHeadingStyle = 0;
    bool portraitTotalQty = false;
    bool legalMultColumn = false;
    bool placingListSortRanges = false;
    char placingListShapes = '\0';
    bool detailingTotalsChart = false;
    bool detailingSkipFunctionLines = false;
    char placingListRelColumn = '\0';
    char placingListWeightColumn = '\0';
    bool placingListMaterialTotals = true;
    bool placingListLineNumbers = false;
    bool cutSheetBundledTotals = false;
    bool cutSheetBundledRows = false;
    bool hardMetricLengthChoice = false;
    char totalsChartOnPageOne = '\0';

    // Bend pictures
    std::string pictureFontName = "Courier";
    double pictureFontSize = 12;
    double pictureDotSize = 0;
    std::string bendSheetSubtitle;
    int pictureColour = 0;
    int bendPictureStep = 0;
    bool alsoPrintBendTypes = false;
    bool bendClassField = false;
    bool pictureInchDims = false;
    bool bendTypeSheetAlways = false;
    bool genericPictureLetters = false;
    bool picturePerSize = false;

    // Estimating
    char estimateSummaryMode = '\0';
    int estimatingLinesPerPage = 80;
    int estimatingReportMode = 0;
    bool estimatingListBands = true;
    double estimatingListOffset = 0; ///< Estimate: shift right, tenths of an inch
    bool estimatingListJobNote = false;
    bool estimatingLightBent = false;
    bool estimatingListSizeTable = true;
    bool estimatingBundles = false;
    bool estimatingExpandFunctions = false;
    bool estimatingListToday = false;
    bool estimatingListSwapHeading = false;
    bool estListNoMultColumn = false;
    bool estListDropGradeText = false;
    bool estListNoWeightColumn = false;
    bool estListGrandTotalsNewPage = false;
    bool estListCommentSubtotal = false;
    std::string estimateExportFolder;
    bool estListTimesOne = false;

    // Customer styles
    int companyStyle = 0;
    bool companionJobCheck = false; ///< Company style 4 with its job-check program
    int customerCode = 0;
    bool customerCodeTwenty = false;
    int customerStyleNumber = 0;
    bool customerStyle101 = false;
    bool customerStyle102 = false;

    // Database, job tracker and support keywords
    std::string keywords;
    bool eraseDuplicatesAtStart = false; ///< ERASEDUPLICATES
    bool validCopyAtStart = false;       ///< VALIDDATANDDETCOPYTOFOLDER
    bool rebuildDatabase = false;        ///< REBUILDDATABASE
    bool debugEdb = false;               ///< DEBUGEDB
    bool debugTrace = false;             ///< DEBUGTRACE
    bool debugJtm = false;               ///< DEBUGJTM
    bool edbUsing = false;
    bool edbOneTimeCreate = false;
    bool edbDualWrite = false;
    bool edbReadFromFlatFiles = false;
    /// The database user, whose preference values and locks the database keeps by that name. Nothing in the program
    /// gives one, so it stays blank.
    std::string edbUserName;
    bool jobTrackerInUse = false;
    std::string jobTrackerUrl;
    bool jobTrackerInit = false;
    std::string jobTrackerPrinter;
    bool jobTrackerQrCodeOnStub = false;

    // What was chosen in this run of the program; no application of the preferences undoes it
    bool readOnlyForSession = false;   ///< The start-up question was answered Yes
    bool jobTrackerSessionOff = false; ///< The tracker's login was given up
    bool alternateDriveAsked = false;
    int barListCoatingChoice = 0;   ///< The bars last chosen for a bar list of customer style 101
    std::string alternateDataDrive; ///< "X:", or empty while none is chosen
    bool applied = false;           ///< The preferences have been applied at least once

    /// Whether jobs, releases and bar lists are kept in the database.
    bool edbInUse() const { return edbUsing && !edbOneTimeCreate; }

    /// Saves nothing from now until the program ends, whatever the preferences say.
    void holdReadOnly() { readOnlyMode = readOnlyForSession = true; }

    bool operator==(const Settings&) const = default;
};

} // namespace torvik
