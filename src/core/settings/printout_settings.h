/*
 * Holds plain values with their starting states and a comparison; reading the lines and printing
 * are left to other code. `Settings` inherits it, so a pointer such as `&Settings::barListStyle`
 * reaches a member here, and the rows of the preference table and `changePreference` name settings
 * in that way. A member needs a type that `PreferenceRow` can point to: bool, char, int, double,
 * string or a vector of strings. Its name must not occur in `DetailingSettings` too, because
 * `Settings` inherits both and the name would be ambiguous.
 */
#pragma once

#include <string>
#include <vector>

namespace torvik {

/// The lines of PARMS.TXT that say how the printouts look: every printout, the bar lists, the styled lists, the placing
/// lists, the bend pictures and the estimates. A part of `Settings`.
struct PrintoutSettings {
    // All printouts
    double printoutFontSize = 0;
    int paperBin = 0;
    std::string printoutFontName;
    std::string textPrintFontName = "Courier";
    double textPrintFontSize = 9.75;
    // A starting value of true has to agree with the row's reading. Under `NoSwitch` a blank line
    // and "NO" both give true and "N" gives false; under `YesSwitch` a blank line would give
    // false.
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
    // This text can also stop saving. While it contains TAGSSAVEDOC and the shop's
    // `customerStyleSpacingQuarter` is on, `savePreferences` returns before it reaches the
    // database or the file, and `changePreference` then loads the old lines back.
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
    // The two lists below run in parallel, a title and its code sharing an index, so their sizes
    // must change together.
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
    // A number, not a switch: write it with an int. `PreferenceValue` goes by the type it is
    // given, so 1 puts "1" on the line but true puts "Y".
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
    // The four forms are separate switches, so this struct can hold none or several of them on.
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
    // A row that limits its numbers gives this value for one out of range, as for a blank line.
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
    // To write a letter setting, pass a text such as "Y". The character 'Y' would be promoted to
    // int and put "89" on the line.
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

    // The defaulted comparison in `Settings` needs this one for its base and would be deleted
    // without it. New members join in by themselves; doubles must match exactly, and lists in size
    // and in each entry.
    bool operator==(const PrintoutSettings&) const = default;
};

} // namespace torvik
