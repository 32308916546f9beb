/*
 * Checks how the text of numbered preference lines turns into typed settings, for the shop's lines
 * and for the drawing lines. The fixture writes values onto lines, runs the pass over all of them
 * and returns the settings, so a test is mostly a table of typed text and expected reading.
 * expectReadings starts each case with a new shop, while apply and applyCad build on what earlier
 * calls left. Tests that call those several times rely on that, to show what outlasts its line or
 * overrules another.
 */
#include "core/settings/settings_pass.h"

#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/colors.h"
#include "support/memory_disk.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using Lines = std::initializer_list<std::pair<int, const char*>>;

struct SettingsPass : testing::Test {
    MemoryDisk disk;
    Shop shop;
    PassOutcome outcome;

    const Settings& apply(Lines lines) {
        // Lines set by an earlier call stay set, and `outcome` is replaced by each pass. An empty
        // list runs the pass again over the same lines.
        for (const auto& [number, value] : lines) shop.preferences.setValue(number, value);
        outcome = applyPreferences(shop, disk);
        return shop.settings;
    }

    const CadSettings& applyCad(Lines lines) {
        for (const auto& [number, value] : lines) shop.cadPreferences.setValue(number, value);
        applyCadPreferences(shop.cad, shop.cadPreferences);
        return shop.cad;
    }

    /// Each case is read by a shop that has just started.
    template <class S, class T>
    void expectReadings(int line, T S::*setting,
                        std::initializer_list<std::pair<const char*, std::type_identity_t<T>>> cases) {
        for (const auto& [typed, expected] : cases) {
            SCOPED_TRACE(testing::Message() << "line " << line << " holding '" << typed << "'");
            // Without a new shop, settings that outlast their line would leak from one case to the
            // next. The last case's shop stays behind afterwards, and some tests go on to read it.
            // The disk is not renewed.
            shop = {};
            // A pointer to an inherited member has the base class as S, so the test asks whether S
            // is Settings or a base of it.
            if constexpr (std::is_base_of_v<S, Settings>) {
                EXPECT_EQ(apply({{line, typed}}).*setting, expected);
            } else {
                EXPECT_EQ(applyCad({{line, typed}}).*setting, expected);
            }
        }
    }
};

TEST_F(SettingsPass, BlankLinesGiveTheMembersDefaults) {
    Settings blank;
    // The pass sets this flag even when every line is blank, so the expected settings need it for
    // the whole comparison to hold.
    blank.applied = true;
    EXPECT_TRUE(apply({}) == blank);

    CadSettings blankCad;
    blankCad.applied = true;
    EXPECT_TRUE(applyCad({}) == blankCad);
}

TEST_F(SettingsPass, SwitchesTakeOnlyTheSingleLetter) {
    // Blanks around the letter and its case do not matter, but a longer word is not the letter.
    expectReadings(158, &Settings::decimalFeet, {{"y", true}, {" Y", true}, {"YES", false}});
    expectReadings(168, &Settings::printPreview, {{"n", false}, {"NO", true}});
    // This switch and the next look at the first character as typed: "yes" counts as Y, while " Y"
    // begins with a blank and does not.
    expectReadings(10, &Settings::hookDefaults, {{"yes", true}, {" Y", false}});
    expectReadings(14, &Settings::markChecking, {{"NO", false}, {" N", true}});
    expectReadings(606, &Settings::zeroTagLengthCheckOff, {{"N", true}, {"NO", false}});
    expectReadings(289, &Settings::alternateBendSet, {{"2.0", true}, {"2.5", false}, {"Y", false}});
    expectReadings(32, &Settings::detailing85x14, {{"85x14", true}, {"Y", false}});
    expectReadings(597, &Settings::blackGrid, {{"b", true}, {"Y", false}});
}

TEST_F(SettingsPass, NumbersKeepToTheirRanges) {
    // Values from 40 to below 100 can stand; 39 and 100 both fall back to 80.
    expectReadings(66, &Settings::estimatingLinesPerPage, {{"39", 80}, {"40", 40}, {"100", 80}});
    // Only zero is replaced here; a negative width is kept.
    expectReadings(170, &Settings::logoWidth, {{"0", 0.75}, {"-1", -1}});
    // Halves round to the even number, so 101.5 and 102.5 both give 102, and 101 stays 101.
    expectReadings(312, &Settings::customerStyle102, {{"101.5", true}, {"102.5", true}, {"101", false}});
    expectReadings(305, &Settings::customerCode, {{"3851-12", 3851}});
    expectReadings(342, &Settings::estimatingListOffset, {{".5", 5}});
    // Feet and inches become quarter inches: 3-8 is 44 inches, or 176. The ends 3-8 and 11-0 are
    // allowed, and anything outside them gives 352, which is 7-4.
    expectReadings(343, &Settings::maxBentWidth, {{"3-8", 176}, {"11-0", 528}, {"3-7", 352}, {"11-1", 352}});
    expectReadings(442, &Settings::qtyCalcFraction, {{"0.25", 0.25}, {"1", 1}, {"-1", 0}, {"2", 0.5}, {"ABC", 0}});
    // Too many rows are cut to 50, but too few, or a number with words after it, give 25. The
    // fraction of 30.7 is dropped.
    expectReadings(566, &Settings::screenGridRows, {{"60", 50}, {"10", 25}, {"30.7", 30}, {"30 rows", 25}});
    expectReadings(567, &Settings::macroLapInput, {{"L3", 3}, {"9", 9}});
    expectReadings(20, &Settings::paperBin, {{"25", 2}});
}

TEST_F(SettingsPass, LettersTextsAndLists) {
    // The line holds a character code: 189 is hexadecimal BD.
    expectReadings(4, &Settings::fractionHalfMark, {{"189", '\xBD'}});
    expectReadings(240, &Settings::defaultSizeMode, {{"soft", 's'}, {" S", '\0'}});
    expectReadings(551, &Settings::placingListShapes, {{" ask", 'A'}});
    // Each letter may stand once; the second text has A twice and lacks B.
    expectReadings(307, &Settings::dimensionLetterOrderValid, {{"abcdefgjohkr", true}, {"AACDEFGJOHKR", false}});
    expectReadings(3, &Settings::debugEdb, {{"debugedb debugtrace", true}});
    expectReadings(3, &Settings::debugTrace, {{"debugtrace", true}, {"DEBUGEDB DEBUGTRACE", false}});

    // Each list is spread over neighbouring lines, so a wrong starting line shows as a shifted
    // index. Codes and colours are put in capitals, the shorthand text is not.
    const Settings& s = apply({{57, "Top"}, {110, "Ninth"}, {111, "j3"}, {354, "teal,0,128,128"}});
    EXPECT_EQ(s.commentShorthandTexts[0], "Top");
    EXPECT_EQ(s.headingFieldTitles[8], "Ninth");
    EXPECT_EQ(s.headingFieldCodes[0], "J3");
    EXPECT_EQ(s.userColours[9], "TEAL,0,128,128");
}

TEST_F(SettingsPass, DrivesAndFolders) {
    // The zip drive must exist on the disk: R: is added here and accepted, while Q: is not there
    // and reads as empty.
    disk.addDrive('R');
    expectReadings(1, &Settings::reportFile,
                   {{"c:\\", R"(C:\QUENRA\SYSTEM\misc\TEMP.TXT)"}, {"S", R"(S:\QUENRA\SYSTEM\misc\TEMP.TXT)"}});
    // "S1" is cut to its drive, but a text that already has its colon is kept as typed.
    expectReadings(2, &Settings::dataDrive, {{"S1", "S:"}, {"d:\\", "d:\\"}});
    expectReadings(2, &Settings::localCopyMode, {{"c:", false}, {"F:", true}});
    expectReadings(205, &Settings::detailerDrive, {{"d:\\data", "D:"}});
    expectReadings(602, &Settings::zipWorkDrive, {{"r", "R:"}, {"Q:", ""}});
}

TEST_F(SettingsPass, ACorrectionReplacesTheWholeValue) {
    EXPECT_EQ(apply({{23, "0.00"}, {34, "-3"}}).pictureFontSize, 12);
    EXPECT_TRUE(outcome.preferencesDirty);
    EXPECT_EQ(shop.preferences.typedValue(22), "Courier");
    EXPECT_EQ(shop.preferences.typedValue(23), " 12");
    EXPECT_EQ(shop.preferences.typedValue(34), "-3");
    EXPECT_EQ(shop.preferences.typedValue(69), " 5");

    // The corrections now stand on the lines, so a second pass finds nothing to change. If it did,
    // every load would save again.
    apply({});
    EXPECT_FALSE(outcome.preferencesDirty);
}

TEST_F(SettingsPass, SomeSettingsOutlastTheirLine) {
    apply({{4, "189"}, {7, "10"}, {48, "Y"}, {85, "y g=420"}, {343, "8-0"}, {468, "edbusing"}, {613, "J-1"}});
    shop.settings.holdReadOnly();
    shop.settings.markChecking = false;

    // The second pass gives each line a blank, an unusable or a lesser value: 300 does not fit a
    // character, and "Y" alone names no grade, so 189 and 420 remain. markChecking, cleared by
    // hand above, is the contrast: it is read afresh from its line and comes back on.
    const Settings& s = apply({{4, "300"}, {7, "70000"}, {48, "N"}, {85, "Y"}, {343, ""}, {468, ""}, {613, ""}});
    EXPECT_EQ(s.fractionHalfMark, '\xBD');
    EXPECT_EQ(s.companyStyle, 10);
    EXPECT_TRUE(s.hideWeights);
    EXPECT_EQ(s.releaseDefaultGrade, "420");
    EXPECT_EQ(s.maxBentWidthText, "8-00");
    EXPECT_TRUE(s.edbInUse());
    EXPECT_TRUE(s.jobsRowHighlightOff);
    EXPECT_TRUE(s.readOnlyMode);
    EXPECT_TRUE(s.markChecking);
}

TEST_F(SettingsPass, OneLineCanOverruleAnother) {
    EXPECT_TRUE(apply({{29, "N"}}).verticalDimensions);
    EXPECT_FALSE(apply({{281, "Y"}}).verticalDimensions);
    EXPECT_TRUE(apply({{468, "EDBUSING"}}).rivavivirLocking);
    EXPECT_FALSE(apply({{470, "EDBDUALWRITEMODE"}}).rivavivirLocking);
    EXPECT_FALSE(apply({{2, "F:"}, {378, "N"}}).localCopyMode);
    EXPECT_EQ(applyCad({{117, "N"}, {119, "Y"}}).runLabelMode, 'N');
}

TEST_F(SettingsPass, JobTracker) {
    // The spacing is part of the match: ON counts after two blanks and not after one.
    expectReadings(480, &Settings::jobTrackerInUse,
                   {{"jtmusing", true}, {"JTMUSING ON", false}, {"JTMUSING  ON", true}});
    EXPECT_EQ(shop.settings.jobTrackerUrl, "");
    EXPECT_EQ(apply({{482, "https://tracker."}, {483, "example/"}}).jobTrackerUrl, "https://tracker.example/");

    shop.settings.jobTrackerSessionOff = true;
    EXPECT_FALSE(apply({}).jobTrackerInUse);
}

TEST_F(SettingsPass, RowHighlight) {
    // -1 alone is taken as the colour itself, after J it only turns the jobs highlight off. An
    // unknown name gives 0, and a missing third number counts as 0.
    expectReadings(613, &Settings::activeRowColour,
                   {{"J-1", colorValue(80, 80, 80)},
                    {"-1", -1},
                    {"red", colorValue(255, 0, 35)},
                    {"MAUVE", 0},
                    {"10,20", colorValue(10, 20, 0)},
                    {"JF3 R-1 1,2,3", colorValue(1, 2, 3)}});
    // These read the shop left by the last case: JF3 set the shade, R-1 turned off the releases
    // highlight, and the colour followed them.
    EXPECT_EQ(shop.settings.jobsRowShade, 3);
    EXPECT_TRUE(shop.settings.releasesRowHighlightOff);
    EXPECT_FALSE(shop.settings.jobsRowHighlightOff);
}

TEST_F(SettingsPass, DrawingLines) {
    expectReadings(3, &CadSettings::calloutZoomSeconds, {{"-1", 2}, {"10", 10}, {"11", 2}});
    expectReadings(4, &CadSettings::drawingFolder,
                   {{"d:\\dwg\\", "D:\\DWG\\"}, {"DWGS", R"(C:\QUENRA\DATA\CADDWGS\)"}});
    // Here the whole word is wanted, unlike the single-letter switches.
    expectReadings(24, &CadSettings::useIntelliCad, {{"y", false}, {"YES", true}});
    // The number follows the Y, and only the negative one is taken.
    expectReadings(102, &CadSettings::smallScreenMarginInches, {{"Y-0.25", -0.25}, {"Y0.5", 0}});
    expectReadings(104, &CadSettings::gridLines, {{"60", 25}, {"30", 30}});
    expectReadings(111, &CadSettings::lineNumberColour, {{"255,0,0", colorValue(255, 0, 0)}});
    expectReadings(135, &CadSettings::scheduleColumnPercent, {{"%20", 20}});
    expectReadings(39, &CadSettings::textWidthFactor, {{"5", 1}, {".1", 1}, {"2", 2}});
    // No new shop here: the case before left the factor at 2, and 1.5 on the line ends with 2 as
    // well.
    EXPECT_EQ(applyCad({{39, "1.5"}}).textWidthFactor, 2);
}

} // namespace
} // namespace torvik
