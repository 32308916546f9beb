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
    std::string systemDrive = "C:"; ///< Drive of the system folder (C:)
    std::string systemFolder = "C:\\QUENRA\\SYSTEM\\";
    std::string miscFolder = "C:\\QUENRA\\SYSTEM\\misc\\";
    std::string cadSystemFolder = "C:\\QUENRA\\SYSTEM\\ACAD\\";
    /// The text file that reports write and the viewers show.
    std::string reportFile = "C:\\QUENRA\\SYSTEM\\misc\\TEMP.TXT";
    std::string dataDrive = "C:";           ///< Drive of the data folder (C:)
    bool readOnlyMode = false;              ///< Read only: save nothing
    std::string nameTableFile;              ///< File of size and accessory names
    std::string detailerDrive;              ///< Drive of detailers' archived lists
    bool nameTableLayoutA = false;          ///< Name file has layout A
    bool nameTableLayoutB = false;          ///< Name file has layout B
    bool localCopyMode = false;             ///< Work on local copies of network files
    std::string asaFolder = "c:\\asafiles"; ///< Folder of ASA export files
    bool keepDeletedFiles = true;           ///< Keep deleted files in DELETED
    bool pricingFolderOnData = false;       ///< Price parameters on the data drive
    bool askAlternateDataDrive = false;     ///< Offer another data drive at start
    std::string alternateDriveStart;        ///< Drive on which that search starts
    bool rivavivirBackupAlways = false;     ///< Always back up the job master
    bool zipSpeedup = false;                ///< Keep shared files zipped
    std::string zipWorkDrive;               ///< Drive for unzipped working copies

    // Lengths and sizes
    char fractionHalfMark = '\0';         ///< Printed for 1/2 inch; NUL is no mark
    char fractionQuarterMark = '\0';      ///< Printed for 1/4 inch
    char fractionThreeQuarterMark = '\0'; ///< Printed for 3/4 inch
    bool roundLengthsToInch = true;       ///< Round computed lengths to inches
    bool roundCutLengthsToInch = true;    ///< Round cut lengths to inches
    bool softMetricSizes = false;         ///< Show bar sizes as soft metric
    bool altSizeNames = false;            ///< Use the size names 2S to 12S
    bool zeroFeet = false;                ///< Show 0- for less than one foot
    bool decimalFeet = false;             ///< Read 2.5 as decimal feet
    bool plusAsDecimalPoint = false;      ///< + in a length is a decimal point
    bool decimalFeetQuarters = false;     ///< Decimal feet to the quarter inch
    bool metricRound5mm = false;          ///< Round metric lengths down to 5 mm
    bool sizeHashMark = false;            ///< Metric sizes with # in place of m
    double divisionQuantityAdd = 0;       ///< Add to a quantity typed with /
    bool shortInchFraction = false;       ///< Fractions in lengths under 49 in.

    // Bend types, hooks and deductions
    bool hookDefaults = false;            ///< Fill in standard hook lengths
    bool smallBarsClassTwo = true;        ///< Bend #3 and smaller as class 2
    bool noSpecialCodeAllowance = false;  ///< No allowance for special codes
    bool noDiagonalCorrections = false;   ///< No bend correction on diagonals
    bool noBendDeduction = false;         ///< No bend deduction: cut = tag
    int specialCodeDeduction = 0;         ///< Deduction rules of special codes (1, 2)
    bool metricHooksFromImperial = false; ///< Metric hooks from imperial table
    bool type36WithoutA = false;          ///< Bend type 36 has no A
    bool alternateBendSet = false;        ///< Alternate set of bend types
    bool typeT3WithoutG = false;          ///< Bend type T3 has no G
    bool deductionRoundNearest = false;   ///< Round deductions to the nearest
    std::string noDeductionTypes;         ///< Bend types with no deduction (a,b,...)
    bool typeFbCheck = false;             ///< Type FB needs no dimensions
    bool t1GFromA = false;                ///< T1, T1A, T2: empty G equals A
    bool hardMetricHooks = false;         ///< Use the hard-metric hook table
    int hookExtension = 0;                ///< Add to standard hooks, quarter inches
    bool type25AltLegs = false;           ///< Type 25: square outer bends
    bool t3CircleLessBar = false;         ///< T3 circle: O less the bar diameter
    double halfTurnDeductionAdjust = 0;   ///< Less deduction per 180, quarter inches

    // Weights
    double defaultRollSqFt = 0;        ///< Square feet in a roll of mesh
    double defaultSheetSqFt = 0;       ///< Square feet in a sheet of mesh
    bool recutMode = false;            ///< Use recut rules
    double weightMarkup = 0;           ///< Weight markup for scrap, percent
    bool stockRebarTotals = false;     ///< Total stock and non-stock rebar
    int truckWeightLimit = 0;          ///< Warn over this truck weight, pounds
    bool metricWeightRounding = false; ///< Weigh metric bars by whole inches
    std::string recutLength;           ///< Recut length, feet-inches
    int weightRoundUp = 0;             ///< Round line weights up (2)

    // Marks
    bool markChecking = true;          ///< Mark must begin with the bar size
    bool matchingMarkNotes = false;    ///< One note for all lines of a mark
    bool markCopyOffer = false;        ///< Offer to copy a known mark's line
    bool markConsistency = true;       ///< Offer to change a mark's lines
    bool typedNextMark = true;         ///< N and NN give the next mark
    bool sameBarDifferentMarks = true; ///< Report one bar under two marks
    int markStyle = 0;                 ///< Automatic mark style (0, 1 or 2)
    bool markCopyYesDefault = false;   ///< Copy from Line # defaults to Yes
    bool markCopyJumpNextRow = false;  ///< Next row after copying a mark
    bool pieceMarkMode = false;        ///< Work by piece marks
    bool marksWithCoating = false;     ///< Coating letter in automatic marks
    bool markCheckVaryGroups = false;  ///< Mark checks include varying bars
    bool markColumnNoEdit = false;     ///< Do not open the mark cell on entry
    bool identicalMarkAuto = false;    ///< Identical bar takes mark unasked
    bool autoMarkAll = false;          ///< Always mark VARY and CIRC bars
    bool nextMarkOffer = true;         ///< Offer a mark for a bent bar

    // The detailing screen and its checks
    bool verticalDimensions = true; ///< Enter dimensions in the pop-up
    bool commentShorthand = false;  ///< Expand shorthand codes in comments
    /// What the codes 1 to 9 in a comment stand for.
    std::vector<std::string> commentShorthandTexts = std::vector<std::string>(9);
    int autosaveMinutes = 5;              ///< Minutes between autosaves (-1 = off)
    bool askBarSize = true;               ///< Ask for a missing size at once
    bool extraDimCheck = true;            ///< Check dimensions J, O, H, K and R
    int lineNumberMarkStep = 22;          ///< Lines between > marks in the grid
    bool detailLabels = false;            ///< Detail labels in the code column
    bool skipCutLengthCell = false;       ///< Skip the cut length cell
    std::string noticeSoundFile;          ///< Notice sound file (NONE = silent)
    bool plusNextLine = false;            ///< + leaves notes and comments too
    bool fortyFootLimit = false;          ///< Warn over 40 feet instead of 60
    bool materialsList = false;           ///< Show the materials pick list
    bool keepTagLengthOnType = false;     ///< Keep tag length on a new bend type
    bool copyReqFromAbove = true;         ///< Copy Rq from the line above
    double maxStraightLength = 0;         ///< Longest straight bar, feet (-1 = any)
    bool functionPopupLower = false;      ///< Function pop-up three rows lower
    bool straightLineJumpNextRow = false; ///< Next row after a straight bar
    bool horizontalDimsAllowed = false;   ///< Allow dimensions in the grid
    bool commentStaysOnLine = true;       ///< Keep comments beside J, O, H, K
    std::string errorSoundFile;           ///< Error sound file (NONE = silent)
    std::string dimensionLetterOrder;     ///< Order of dimensions (ABCDEFGJOHKR)
    bool dimensionLetterOrderValid = false;
    bool noTriangleWarning = false; ///< No bad-triangle warning for T4
    std::string allowedBarSizes;    ///< Bar sizes allowed (blank = all)
    int maxBentWidth = 352;         ///< Widest bent bar, quarter-inches
    std::string maxBentWidthText = "7-04";
    bool specialBendNoteOn = false;    ///< Note special bends in the comment
    bool copyTimesFromAbove = true;    ///< Copy X from the line above
    bool type9ArcSplit = false;        ///< Offer to split long type 9 arcs
    bool splitNoComment = false;       ///< No comment when splitting a bar
    bool epColumnRight = false;        ///< EP column beside the size
    bool takeoffAppendDefault = false; ///< Takeoff: preset APPEND
    bool copyStopsAtComment = false;   ///< A comment stops copying of fields
    bool whiteGrid = false;            ///< The grid is blue unless white or black
    bool blackGrid = false;
    bool xRqBesideCode = false;         ///< X and Rq columns beside the code
    bool zeroTagLengthCheckOff = false; ///< No warning of an empty tag length
    int activeRowColour = 0x505050;     ///< 0xBBGGRR; -1 is no highlight
    bool jobsRowHighlightOff = false;
    bool releasesRowHighlightOff = false;
    int jobsRowShade = 0; ///< 1 to 9 darken the jobs screen's active row
    int releasesRowShade = 0;
    bool shortHookCheckOff = false; ///< No warning of a short hook

    // Function codes
    bool roundInchEnds = false;        ///< Round 1 and 11 inches to the foot
    bool dropQuarterInches = false;    ///< Drop quarters from generated bars
    bool roundBarSplit = false;        ///< Split long round bars with laps
    bool macroFormulaComment = true;   ///< Macro formula in the comment
    bool varyGroupRound5mm = true;     ///< Round varying bars down to 5 mm
    bool noLapSplitUnder60Ft = false;  ///< No lap splices up to 60 feet
    bool askDimIncrements = false;     ///< Varying bars: ask for increments
    int runMergeThreshold = 0;         ///< Join a leftover within this of lap, in.
    bool panlSetInFullSpacing = false; ///< PANL: first bar a full space in
    bool shortPieceMinimum = false;    ///< Lengthen the short bar of a run
    double qtyCalcFraction = 0.5;      ///< Quantity calculator: spacing fraction
    bool runCountSingle = false;       ///< Leave out a run count of 1
    double firstBarSetInFraction = 0;  ///< First bar set-in, fraction of spacing
    /// Four lists of the function codes that have the set-in.
    std::vector<std::string> firstBarSetInCodes = std::vector<std::string>(4);
    int stockMergeMaxLength = 0;      ///< Join a leftover up to this bar, inches
    bool beamClearMarks = false;      ///< BEAM: leave the bars unmarked
    bool ringShortPieceLap = false;   ///< Rings: short bar is twice the lap
    bool panelCornerStraight = false; ///< PANL: corner bars stay straight
    bool macroCommentFill = false;    ///< MACR: fill an empty comment
    bool fconDowelDeduction = true;   ///< FCON: shorten dowels by the mat
    bool panelClearMarks = false;     ///< PANL: leave the bars unmarked
    bool stiffenerZoneWords = false;  ///< STIF: say Zone for Stiffener
    std::string panelIdAutomark;      ///< PANL: marks from panel ID (Y, A = ask)
    int beamTiesNoteStyle = 0;        ///< BEAM: notes on ties and bars (2)
    int macroLapInput = 0;            ///< MACR: input 1 to 8 where - is a lap
    bool macroNoteComment = false;    ///< MACR: usage note as the comment
    bool shortBarMerge = false;       ///< Join short leftovers, #3 to #6
    bool beamStyleOneAll = false;     ///< BEAM: style 1 rules for all beams
    bool shortBarLengthText = false;  ///< Give a short bar's length, inches
    std::string panelNoteText;        ///< PANL: note after each panel

    // Drawn bars
    bool calloutBreakEllipse = true;   ///< Circle break numbers in callouts
    bool geometryNumericLegs = false;  ///< Geometry: legs as numbers
    bool geometryStraightBars = false; ///< Geometry: straight bars too
    bool columnSmallBarPath = false;   ///< COLM: draw all sizes as small bars
    bool geometryOff = false;          ///< Geometry: switched off
    bool geometryNoText = false;       ///< Geometry: no output text
    bool geometryArcSwitch = false;    ///< Geometry: other arc letters

    // The jobs and releases screens
    bool releaseSortDescending = true; ///< Sort releases highest first
    bool jobSortDescending = true;     ///< Sort jobs highest first
    bool contractorFirst = false;      ///< Jobs: contractor before job name
    bool rivavivirLocking = false;     ///< Lock the job master to change it
    bool clearLocksOnce = false;       ///< Clear all file locks, once
    bool releaseDefaults = false;      ///< Offer defaults for a new release
    std::string releaseDefaultGrade;
    bool threeCharJobNumber = false;       ///< 3-character job numbers, no dash
    bool releaseListingDwgColumn = false;  ///< Release listing: Dwg # column
    bool releaseReportOrderNumber = false; ///< Release report: ORDER# column
    bool releaseNumberCheck = false;       ///< Release must start with job number
    char defaultSizeMode = '\0';           ///< Size mode of a new job (I, S or H)
    char defaultLengthMode = '\0';         ///< Length mode of a new job (I or M)
    bool fiveCharJobNumber = false;        ///< 5-character job numbers, no dash
    bool releaseExtraColumns = false;      ///< Releases: Desc and SAC columns
    std::string defaultStockLengths;       ///< Stock lengths of totals (20,30,40,60)
    bool savedGridLayouts = false;         ///< Use saved job and release columns
    bool releaseNumberNoDash = false;      ///< 4-character job numbers, no dash
    std::string wordProcessorFolder;       ///< Folder of the word processor
    bool jobSortQuestion = false;          ///< Jobs: offer sort by company index
    int jobNumberLimit = 0;                ///< Highest job number lies below this
    bool releaseSortLock = false;          ///< Releases: disable the sort buttons
    bool jobSortLock = false;              ///< Jobs: disable the sort buttons
    bool releaseShipperLoadCols = false;   ///< Releases: Shipper #, Load #
    bool tagReleaseRenameLock = false;     ///< Never rename a tagged release
    int nextOrderNumber = 0;               ///< Next order number (0 = job number)
    std::string barListForbiddenSuffix;    ///< No bar list for releases ending in
    int screenGridRows = 25;               ///< Rows of jobs and releases (25 to 50)
    bool rsReleaseSubtract = false;        ///< Subtract releases ending in RS_
    std::string defaultMaterialCode;       ///< Material code of a new release (B)

    // All printouts
    double printoutFontSize = 0;               ///< Font size of printed lists
    int paperBin = 0;                          ///< Printer paper bin (1 to 9)
    std::string printoutFontName;              ///< Font name of printed lists
    std::string textPrintFontName = "Courier"; ///< Font name of printed reports
    double textPrintFontSize = 9.75;           ///< Font size of printed reports
    bool textPrintRules = true;                ///< Rule the lines of printed reports
    bool printPreview = true;                  ///< Preview before printing
    std::string logoFile;                      ///< Logo file (* = company number)
    double logoWidth = 0.75;                   ///< Logo width, inches
    double logoHeight = 0.75;                  ///< Logo height, inches
    bool closePreviewAfterPrint = true;        ///< Close the preview after printing
    std::string headingPictureFile;            ///< Heading picture (* = company number)
    double headingPictureWidth = 3;            ///< Heading picture width, inches
    double headingPictureHeight = 1;           ///< Heading picture height, inches
    bool previewBold = false;                  ///< Bold print font
    /// Ten colours, each "NAME,red,green,blue".
    std::vector<std::string> userColours = std::vector<std::string>(10);
    bool noCollate = false;               ///< Do not collate copies
    int loadListCopies = 1;               ///< Copies of a load list
    std::string tagSaveDocument;          ///< Tag hand-off: TAGSSAVEDOC and a file
    bool loadList20Rows = false;          ///< Load list: 20 rows a page
    bool loadListHeadingPicture = false;  ///< Load list: heading picture
    bool printoutNoDate = false;          ///< No date and time in list headings
    bool blackAndWhitePrint = false;      ///< Print in black only
    bool hidePreviewWhilePrinting = true; ///< Hide the preview while printing
    bool printReversePages = false;       ///< Print the last page first

    // Bar-list printouts
    int barListStyle = 0;            ///< Bar list style (0 to 5)
    int barListNumber = 0;           ///< Next bar list number (0 = none)
    std::string detailerName;        ///< Detailer's name
    std::string detailerPhone;       ///< Detailer's phone
    bool receivedByBlock = false;    ///< Bar list: RECEIVED BY block
    std::string dotLabel = "D.O.T."; ///< Bar list: label in place of D.O.T.
    int specialTotalsPage = 0;       ///< Offer a special totals page (1)
    bool headingFields = false;      ///< Bar list: use the heading fields
    /// Titles of the nine heading fields.
    std::vector<std::string> headingFieldTitles = std::vector<std::string>(9);
    /// What they show: J or R and a field number.
    std::vector<std::string> headingFieldCodes = std::vector<std::string>(9);
    bool barListNoWeights = false;           ///< Styles 1-3: no weights
    double barListXOffset = 0;               ///< Bar list: shift right, inches
    bool barListFractionMarks = false;       ///< Bar list: fraction marks
    bool softMetricImperialSizes = false;    ///< Converted bar list: # sizes
    bool portraitHeadingBox = false;         ///< Style 1: other heading box
    int barListCopies = 1;                   ///< Copies of a bar list
    bool largeHeadingText = false;           ///< Bar list: large customer name
    bool releaseNoteLines = false;           ///< Bar list: print the release notes
    bool barListHeadingRelease = false;      ///< Bar list: Rel in place of dates
    bool jobScrapMarkup = false;             ///< Bar list: use the job's scrap %
    bool barListSizeWeightLines = false;     ///< Styles 2, 5: weight of each size
    bool landscapeBarListDatePrompt = false; ///< Style 4: ask for the date
    bool barListNonRebarFirst = false;       ///< Styles 2, 5: non-rebar first
    int barListCompanyHeading = 0;           ///< Bar list: company as heading (2)
    bool barListNoReleaseLine = false;       ///< Styles 2, 5: no release line
    bool barListNoLineCompare = false;       ///< Styles 1, 2, 5: no group breaks
    bool barListLegalPaper = false;          ///< Styles 1, 2, 5: legal paper
    bool headingJobColour = false;           ///< Bar list heading in job's colour
    bool weightColumnBlank = false;          ///< Bar list: blank weight column
    bool eighthsQuestion = false;            ///< Metric bar list: offer eighths
    bool totalsPageEstimating = false;       ///< Totals page by estimating rules
    bool style5ItemColumn = false;           ///< Style 5: Item column
    bool barListTitlePrompt = false;         ///< Style 2: ask for the title
    bool barListLineNumbers = false;         ///< Styles 2, 5: number the lines
    bool receivedApproved = false;           ///< Bar list: APPROVED BY block
    bool cutLengthPrintout = false;          ///< Bar list: cut in the tag column
    double styleOneTwoShift = 0;             ///< Styles 1, 2: shift right, inches
    bool cutLengthChoiceDefault = false;     ///< Bar list: preset Cut Lengths
    bool printCellTable = false;             ///< Bar list: bend schedule cells
    std::string barListPrinter;              ///< Printer of bar lists
    bool accessoryNoLabel = false;           ///< Leave out the word Accessories

    // Styled bar lists
    bool styledListPageFlag = false;        ///< Styled list: other page handling
    bool styledListSheetBreak = false;      ///< Styled list: new sheet each break
    bool styledListHeadingBlock = false;    ///< Styled list: other heading block
    bool styledListTallHeading = false;     ///< Styled list: tall heading
    bool reportPrintedGap = false;          ///< Styled list: date further left
    bool styledListSpecialLines = false;    ///< Styled list: special lines apart
    bool altWeightSummary = false;          ///< Styled list: other weight summary
    bool sheetNumberOfCount = false;        ///< Styled list: sheet 2 of 5
    bool altSizePlainText = false;          ///< No SM after alternate size names
    bool noImperialWeightSummary = false;   ///< Metric list: no summary in pounds
    bool styledListTotals = false;          ///< Styled list: print list totals
    bool releaseNoLabel = false;            ///< Styled list: Release No. label
    bool styledListQtyFlag = false;         ///< Styled list: other qty columns
    int styledListSizeLimit = 0;            ///< Styled list: largest light-bent size
    bool styledListAccessoryUnits = false;  ///< Styled list: accessory units
    bool meshTotalLine = false;             ///< Styled list: Mesh Total row
    bool weightSummaryAllMaterials = false; ///< Weight summary of all materials
    bool weightSummaryEstimateForm = false; ///< Weight summary as in an estimate
    bool bundledWeightSummary = false;      ///< Styled list: bundled bar summary
    bool styledNoFabDate = false;           ///< Styled list: no FAB DATE
    bool styleFourLineCount = false;        ///< Style 4: Lines column in summary

    // Placing lists and the other detailing printouts
    std::string placingListTitle;     ///< Title of the placing list
    bool placingListTextCopy = false; ///< Copy placing list to detlist.TXT
    bool detailingLandscape = false;  ///< Preset form of the placing list: one of four
    bool detailingCutSheet = false;
    bool detailing11x17 = false;
    bool detailing85x14 = false;
    bool descriptionRow = false;             ///< Cut sheet: DESCRIPTION row
    bool cutSheetBarsColumn = false;         ///< Cut sheet: BARS column
    bool hideWeights = false;                ///< Read once; then as the user last left it
    bool detailingNoQuarters = false;        ///< Placing list: no quarter inches
    bool placingListTitlePrompt = false;     ///< Ask for the placing list title
    bool diameterSign = false;               ///< Print DIA. as a diameter sign
    bool printTime = true;                   ///< Placing list: print the time
    bool cutSheetLabelColumn = false;        ///< Cut sheet: LABEL column
    bool detailingFractionMarks = false;     ///< Placing list: fraction marks
    bool cutSheetReqColumn = false;          ///< Cut sheet: QTY, SZ, REQ columns
    bool cutSheetLabReqColumns = false;      ///< Cut sheet: LAB, QTY, SZ, REQ
    bool detailingHeadingShift = false;      ///< Placing list: shifted heading
    bool headingMaterialUsage = false;       ///< Material usage in list headings
    bool smallHeadingFont = false;           ///< Placing list: small heading font
    int detailingCopies = 1;                 ///< Copies of a detailing printout
    bool cutSheetReqX = true;                ///< Cut sheet: x before the Rq count
    bool labelEllipse = true;                ///< Placing list: circle the labels
    bool detailingTotalsPage = true;         ///< Preset Include a Totals Page
    int placingList11x17Rows = 30;           ///< 11x17 placing list: lines per page
    double placingList11x17Offset = 0;       ///< 11x17 placing list: shift right, inches
    int placingList85x14Rows = 24;           ///< 8.5x14 placing list: lines per page
    int steelSpecNote = 0;                   ///< Placing list: ASTM 615 note (1)
    bool placingInstructions11x17 = false;   ///< 11x17: placing instructions
    double landscapeListOffset = 0;          ///< 8.5x14 placing list: shift right, inches
    double detailingListShift = 0;           ///< Placing list: raise heading, inches
    bool detailingListPageCount = false;     ///< Placing list: count the pages
    int labelListCount = 0;                  ///< Label list: last row of a page (75)
    bool cutSheetExtraColumn = false;        ///< Cut sheet: 18 columns
    bool placingListFirstSize = false;       ///< Placing list: cut size before /
    double detailingListRowsExtra = 0;       ///< Portrait lists: shift right, inches
    bool placingListFabInfo = false;         ///< Placing list: fab info in heading
    int placingListBottomTextAsk = 0;        ///< Placing list: ask for bottom text (1)
    bool labelListXColumn = false;           ///< Label list: X column
    int placingListHeadingStyle = 0;         ///< Placing list: wide heading (2)
    bool portraitTotalQty = false;           ///< Portrait placing list: TOTAL QTY
    bool legalMultColumn = false;            ///< 8.5x14 placing list: MULT column
    bool placingListSortRanges = false;      ///< Placing list: ask ranges to sort
    char placingListShapes = '\0';           ///< Placing list: shapes (Y, A = ask)
    bool detailingTotalsChart = false;       ///< Placing list: totals chart
    bool detailingSkipFunctionLines = false; ///< Placing list: no function lines
    char placingListRelColumn = '\0';        ///< Placing list: REL column (Y, A = ask)
    char placingListWeightColumn = '\0';     ///< Placing list: weights (Y, A = ask)
    bool placingListMaterialTotals = true;   ///< Offer totals by coating
    bool placingListLineNumbers = false;     ///< Portrait placing list: line nos.
    bool cutSheetBundledTotals = false;      ///< Cut sheet: STOCK totals column
    bool cutSheetBundledRows = false;        ///< Cut sheet: STOCK totals rows
    bool hardMetricLengthChoice = false;     ///< Hard metric: preset job's lengths
    char totalsChartOnPageOne = '\0';        ///< Totals chart on page one (Y, N, or ask)

    // Bend pictures
    std::string pictureFontName = "Courier"; ///< Font name in bend pictures
    double pictureFontSize = 12;             ///< Font size in bend pictures
    double pictureDotSize = 0;               ///< Dot size of picture lettering, twips
    std::string bendSheetSubtitle;           ///< Second heading of the bend-type sheet
    int pictureColour = 0;                   ///< Colour of bend drawings (0 to 15)
    int bendPictureStep = 0;                 ///< Picture dot step (100 = whole picture)
    bool alsoPrintBendTypes = false;         ///< Preset Also Print Bend Types
    bool bendClassField = false;             ///< Picture field 99 is the bend class
    bool pictureInchDims = false;            ///< Stirrup and tie pictures in inches
    bool bendTypeSheetAlways = false;        ///< Bend-type sheet even with no bends
    bool genericPictureLetters = false;      ///< Letters on general bend pictures
    bool picturePerSize = false;             ///< Bend pictures by labour code

    // Estimating
    char estimateSummaryMode = '\0';        ///< Estimate summary as percentages (V)
    int estimatingLinesPerPage = 80;        ///< Estimate: lines per page (40 to 80)
    int estimatingReportMode = 0;           ///< Estimate report: always show names (2)
    bool estimatingListBands = true;        ///< Estimate: bands across the list
    double estimatingListOffset = 0;        ///< Estimate: shift right, tenths of an inch
    bool estimatingListJobNote = false;     ///< Estimate: job note in the heading
    bool estimatingLightBent = false;       ///< Estimate: arcs, T3 are light bent
    bool estimatingListSizeTable = true;    ///< Estimate: totals group by group
    bool estimatingBundles = false;         ///< Estimate: bundled bars are stock
    bool estimatingExpandFunctions = false; ///< Estimate: only rebar in the total
    bool estimatingListToday = false;       ///< Estimate: today's date if none
    bool estimatingListSwapHeading = false; ///< Estimate: swap two heading fields
    bool estListNoMultColumn = false;       ///< Estimate: no MULT column
    bool estListDropGradeText = false;      ///< Estimate: drop Gr60 from sizes
    bool estListNoWeightColumn = false;     ///< Estimate: no line weights
    bool estListGrandTotalsNewPage = false; ///< Estimate: totals may start a page
    bool estListCommentSubtotal = false;    ///< Estimate: comment in subtotals
    std::string estimateExportFolder;       ///< Folder of estimate CSV files
    bool estListTimesOne = false;           ///< Estimate: print 1 for empty Times

    // Customer styles
    int companyStyle = 0;           ///< Company style number
    bool companionJobCheck = false; ///< Company style 4 with its job-check program
    int customerCode = 0;           ///< Customer code
    bool customerCodeTwenty = false;
    int customerStyleNumber = 0; ///< Customer style (101 or 102)
    bool customerStyle101 = false;
    bool customerStyle102 = false;

    // Database, job tracker and support keywords
    std::string keywords;                ///< Support keywords (normally blank)
    bool eraseDuplicatesAtStart = false; ///< ERASEDUPLICATES
    bool validCopyAtStart = false;       ///< VALIDDATANDDETCOPYTOFOLDER
    bool rebuildDatabase = false;        ///< REBUILDDATABASE
    bool debugEdb = false;               ///< DEBUGEDB
    bool debugTrace = false;             ///< DEBUGTRACE
    bool debugJtm = false;               ///< DEBUGJTM
    bool edbUsing = false;               ///< Database storage (EDBUSING)
    bool edbOneTimeCreate = false;       ///< Create database (XEDBONETIMECREATE)
    bool edbDualWrite = false;           ///< Write files too (EDBDUALWRITEMODE)
    bool edbReadFromFlatFiles = false;   ///< Read files (EDBREADFROMFLATFILES)
    bool jobTrackerInUse = false;        ///< Use the job tracker (JTMUSING)
    std::string jobTrackerUrl;           ///< Job tracker address
    bool jobTrackerInit = false;         ///< Job tracker first load (JTMINIT)
    std::string jobTrackerPrinter;       ///< Printer of job tracker bar lists
    bool jobTrackerQrCodeOnStub = false; ///< QR code on tag stub (JTMQRCODEONSTUB)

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
