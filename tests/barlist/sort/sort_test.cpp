/*
 * Checks the order that sorting gives and the merging of identical lines that goes with it. The
 * key order is compared with a plain Shell sort, because the place of tied lines is part of the
 * expected result. The Sort fixture runs sortAndAccumulate() on its lines and returns the outcome,
 * and marks() joins the marks into one string so that an arrangement can be read as a word. The
 * last tests cover input that stops the sort.
 */
#include "barlist/sort/key_order.h"
#include "barlist/sort/line_order.h"
#include "barlist/sort/sort.h"
#include "core/error.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace torvik {
namespace {

std::vector<std::uint32_t> plainShellSort(const std::vector<SortKey>& keys) {
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Tied keys may ask to be exchanged, and then each would go before the other. That is no
    // strict ordering, so std::sort could not be used and the exact sequence of comparisons
    // matters.
    const auto exchanges = [&](const SortKey& a, const SortKey& b) {
        return a.figures == b.figures ? a.tiesExchange : a.figures > b.figures;
    };
    // The gap starts at half the count and is halved down to 1. With no key or a single one it is
    // 0 at once, and the order stays as it was.
    for (std::size_t gap = keys.size() / 2; gap > 0; gap /= 2) {
        for (std::size_t last = gap; last < keys.size(); ++last) {
            for (std::size_t j = last; j >= gap && exchanges(keys[order[j - gap]], keys[order[j]]); j -= gap)
                std::swap(order[j - gap], order[j]);
        }
    }
    return order;
}

TEST(KeyOrder, LeavesTiesExactlyAsAShellSortDoes) {
    std::mt19937 random(7);
    for (std::size_t count = 0; count < 200; ++count) {
        std::vector<SortKey> keys(count);
        for (SortKey& key : keys) {
            // There are at most 13 different values, so longer lists are full of ties; the ties of
            // even values exchange, those of odd values do not.
            key.figures[0] = static_cast<int>(random() % (count % 13 + 1));
            key.tiesExchange = key.figures[0] % 2 == 0;
        }
        ASSERT_EQ(shellOrder(keys), plainShellSort(keys)) << count;
    }
}

TEST(KeyOrder, DotKeysLineTheNumbersUp) {
    // Digits after leading letters are filled up to six, as long as the key stays within eight
    // characters: AB12 becomes AB000012, but ABCD12 only ABCD0012. Marks of another form, such as
    // 5A12 and B5-3, stay unchanged.
    const std::pair<const char*, const char*> cases[] = {{"AB12", "AB000012"},   {"A5", "A000005"}, {"12", "000012"},
                                                         {"5A12", "5A12"},       {"B5-3", "B5-3"},  {"AB", "ABAB"},
                                                         {"ABCD12", "ABCD0012"}, {"", ""}};
    for (const auto& [mark, key] : cases) EXPECT_EQ(dotMarkKey(mark), key) << mark;
}

struct Sort : testing::Test {
    std::vector<BarlineRecord> sorted(const SortOptions& options = {}, SortMode mode = SortMode::AsChosen,
                                      MultipliersApart apart = {}) const {
        return sortAndAccumulate(lines, options, mode, imperialUnits, shop, apart).lines;
    }
    std::string marks(const SortOptions& options, SortMode mode = SortMode::AsChosen) const {
        std::string text;
        for (const BarlineRecord& line : sorted(options, mode)) text += line.mark.trimmed();
        return text;
    }

    Shop shop = starterShop();
    std::vector<BarlineRecord> lines;
};

TEST_F(Sort, FollowsEachArrangement) {
    // The capitals B and D are the bent bars, a is the coated one and m the mesh. DecBam thus
    // reads as size 8 before size 4, bent before straight within a size, longer before shorter,
    // and mesh last.
    lines = {straightLine(1, "4", 400, "a"), straightLine(1, "4", 100, "B"), straightLine(1, "8", 200, "c"),
             straightLine(1, "8", 300, "D"), straightLine(1, "8", 500, "e"), straightLine(1, "SW1.4", 0, "m")};
    lines[1].typ = lines[3].typ = "17";
    lines[0].ep = "E";
    EXPECT_EQ(marks({}), "DecBam");
    EXPECT_EQ(marks({.sortByMark = true}), "DceBam");
    EXPECT_EQ(marks({.sortAllBentFirst = true}), "DBecam");
    EXPECT_EQ(marks({.sortAllStrFirst = true}), "ecaDBm");
    EXPECT_EQ(marks({.sortBySizeStrFirst = true}), "ecDaBm");
    EXPECT_EQ(marks({.sortEpFirst = true}), "aDecBm");
    EXPECT_EQ(marks({.sortMeshAccFirst = true}), "mDecBa");
    EXPECT_EQ(marks({.dotSort = true}), "BDacem");
    // This mode goes by length within the size and pays no heed to the coating option: a stays
    // behind the bars of size 8.
    EXPECT_EQ(marks({.sortEpFirst = true}, SortMode::LengthWithinSize), "eDcaBm");
    EXPECT_EQ(marks({}, SortMode::BentFirstByMark), "DBceam");
    EXPECT_EQ(marks({}, SortMode::LengthOnly), "eaDcBm");
    shop.settings.customerStyle101 = true;
    EXPECT_EQ(marks({}, SortMode::BentFirstByMark), "mBceDa");
}

TEST_F(Sort, NumericMarksGoByValueAndVaryGroupsStayTogether) {
    lines = {straightLine(1, "5", 100, "100"), straightLine(1, "5", 200, "9"), straightLine(1, "5", 300, "10")};
    // Compared as text, 9 would come last.
    EXPECT_EQ(marks({.sortByMark = true}), "910100");
    lines = {straightLine(1, "5", 1, "a"), straightLine(1, "5", 2, "b"), straightLine(1, "5", 3, "c"),
             straightLine(1, "5", 4, "d")};
    lines[0].varyGroup = lines[2].varyGroup = 7;
    lines[1].varyGroup = 8;
    // By length alone the order would be d, c, b, a. Here d without a group leads, a and c of
    // group 7 stay together, and b of group 8 follows.
    EXPECT_EQ(marks({.varyGroupSort = true}), "dacb");
}

TEST_F(Sort, FoldsMultipliersOnceAndMergesWhatIsIdentical) {
    lines = {straightLine(5, "5", 480), straightLine(4, "5", 480), straightLine(0, "5", 480), {}};
    lines[0].req = 2;
    lines[0].estMult = 3;
    lines[0].comment = "TOP";
    lines[1].plusMinus = "-";
    // The second round sorts its own result: if the multipliers were not reset after folding, the
    // quantity would grow again.
    for (int round = 0; round < 2; ++round) {
        lines = sorted();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].qty, 26);
        EXPECT_EQ(lines[0].comment.trimmed(), "TOP");
    }
    lines.assign(3, straightLine(40000, "5", 480));
    // Two lines join to 80000; the third would make 120000 and stays apart.
    EXPECT_EQ(sorted().size(), 2U);
    lines.assign(2, straightLine(1, "ACC", 0));
    EXPECT_EQ(sorted().size(), 2U);
    lines.assign(2, {});
    // A list of nothing but blank lines keeps one of them.
    EXPECT_EQ(sorted(), std::vector<BarlineRecord>(1));
}

TEST_F(Sort, ACalloutMergesOnlyLinesWhoseShownMultipliersAgree) {
    lines.assign(2, straightLine(5, "5", 480));
    lines[0].times = 1;
    // A multiplier of 1 counts the same as none.
    EXPECT_EQ(sorted({}, SortMode::Callout).size(), 1U);
    lines[0].times = 3;
    EXPECT_EQ(sorted({}, SortMode::Callout).size(), 2U);
    // If times is not among the multipliers shown apart, the 3 no longer separates the lines. It
    // is not multiplied in either: 5 and 5 make 10.
    EXPECT_EQ(sorted({}, SortMode::Callout, {.times = false}).front().qty, 10);
}

TEST_F(Sort, AQuantityTooLargeToMultiplyStopsItNamingItsFirstLine) {
    lines = {straightLine(1, "4", 100), straightLine(2000000000, "4", 200), straightLine(2000000000, "5", 300)};
    lines[1].line = 12;
    // Doubling two thousand million exceeds what a 32-bit int holds. Both lines fail, and the one
    // that comes first in the list is named, by its own line number.
    lines[1].times = lines[2].times = 2;
    try {
        sorted();
        ADD_FAILURE() << "the sort went on";
    } catch (const Error& error) {
        EXPECT_EQ(error.thing(), "Line 12");
    }
}

TEST_F(Sort, ASizeThatIsNotOnFileStopsItEvenOnAnIdleLine) {
    lines = {straightLine(1, "4", 100), straightLine(1, "8", 100), straightLine(0, "77", 0)};
    // It prevails over a quantity that cannot be multiplied, which comes before it.
    lines[1].qty = 2000000000;
    lines[1].times = 2;
    const auto before = lines;
    ScriptedPrompter prompter;
    // This overload reports through the prompter and returns false instead of throwing, and the
    // lines must come back untouched.
    EXPECT_FALSE(sortAndAccumulate(lines, SortMode::AsChosen, imperialUnits, shop, prompter));
    EXPECT_TRUE(prompter.told("Material Not On File: 77"));
    EXPECT_EQ(lines, before);
}

} // namespace
} // namespace torvik
