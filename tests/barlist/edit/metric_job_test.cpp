/*
 * Runs the cell entries and quantity commands on a job whose bar sizes and lengths are metric,
 * where a Length is a whole number of millimetres. The constructor sets the job's units before it
 * loads the lines, and every test works through the same engine and prompter as the other edit
 * tests.
 */
#include "support/entry_bench.h"

namespace torvik {
namespace {

class MetricJob : public EntryBench {
protected:
    MetricJob() {
        release.job.szIsh = "S";
        release.job.lenIm = "M";
        load({straightLine(2, "16", 3000), straightLine(2, "16", 4000), {}});
    }
};

TEST_F(MetricJob, LengthsAreMillimetres) {
    const std::pair<const char*, Length> cases[] = {
        {"1250", 1250}, {"1.5", 1500}, {"10000SQ", 100},
        {"40D", 640},   {"..", 3000},  {"W10.43", 3048}, // 10 feet of a bar of 1.043 pounds a foot
    };
    for (const auto& [typed, length] : cases) {
        engine.edit(2, Field::TagLen, typed);
        EXPECT_EQ(list[2].tagLen, length) << typed;
    }
}

TEST_F(MetricJob, AMarkBeginsWithBothDigitsOfItsSize) {
    // M corrects the mark to the size, so 1901 becomes 1601; S corrects the size to the mark.
    prompter.type("Mark 1901 does not match size 16", "M").type("Mark 1902 does not match size 16", "S");
    engine.edit(1, Field::Mark, "1901");
    engine.edit(2, Field::Mark, "1902");
    EXPECT_EQ(list[1].mark.trimmed(), "1601");
    EXPECT_EQ(list[2].szGr.trimmed(), "19");
}

TEST_F(MetricJob, TheQuantityCommandsCountInMillimetres) {
    prompter.type("75 mm grouping variance", "3").answer("Shortest bars first", Answer::Yes);
    engine.edit(3, Field::Qty, "V");
    EXPECT_EQ(list[2].tagLen, 3500);

    prompter.type("Span/Spacing", "6000,300");
    engine.edit(1, Field::Qty, "SS");
    EXPECT_EQ(list[1].qty, 21);

    prompter.type("METRIC File", "4,16,2X[1200]");
    engine.edit(3, Field::Qty, "MA");
    EXPECT_EQ(list[3].tagLen, 2400);
}

TEST_F(MetricJob, TheShopsLimitsInFeetStillHold) {
    load({straightLine(3, "16", 18'280), straightLine(3, "16", 20'000), straightLine(1, "16", 0)});
    engine.edit(3, Field::Mark, "1601");
    engine.edit(3, Field::Type, "17");
    engine.edit(3, Field::DimB, "4000");
    engine.edit(3, Field::DimC, "4000");
    engine.leaveLine(3);
    EXPECT_TRUE(prompter.told("May be too wide, width ="));

    engine.leaveLine(1);
    prompter.type("over 60 feet", "12000,600");
    engine.leaveLine(2);
    EXPECT_EQ(list[2].tagLen, 12'000);
    EXPECT_EQ(list[3].tagLen, 8600);
}

} // namespace
} // namespace torvik
