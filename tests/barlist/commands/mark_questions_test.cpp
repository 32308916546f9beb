#include "barlist/commands/insert_file.h"
#include "barlist/commands/mark_prefix.h"
#include "barlist/commands/print_selection.h"
#include "core/files/bar_list_files.h"
#include "support/entry_bench.h"
#include "support/stored_release.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvik {
namespace {

constexpr Length tenFeet = 120 * 4;

// Each command that meets a mark already standing for another bar asks whether to rename it "Changeme". Yes and Esc
// leave no mark of two bars, so the bar list prints, naming a line still to be marked; No leaves the mark standing
// for two bars, so nothing prints until it is settled.
class MarkQuestions;

struct MarkQuestionCase {
    const char* name;
    std::function<void(MarkQuestions&)> run;
    std::vector<std::string> marks; ///< The marks of the list after the command.
    bool prints;
};

void PrintTo(const MarkQuestionCase& c, std::ostream* out) {
    *out << c.name;
}

BarlineRecord bars(Length length, std::string_view mark) {
    return straightLine(2, "5", length, mark);
}

class MarkQuestions : public EntryBench, public testing::WithParamInterface<MarkQuestionCase> {
public:
    /// Copy Barlist/Detlist File of a line of mark 501 two feet longer, after line 1.
    void copyWith(Answer rename, Answer proceed = Answer::Ok) {
        storeRelease("1234-2", {bars(tenFeet + 24, "501")}, station);
        prompter.answer("Copy All Lines", Answer::Yes).answer("PROCEED ANYWAY?", Answer::Ok);
        prompter.answer("Change all conflicting marks to 'Changeme'?", rename);
        if (rename == Answer::No) prompter.answer("If you proceed", proceed);
        insertFileAtLine(list, {.file = "1234-2", .at = 2}, {barListFilePath("1234-1", station.shop.settings), [] {}},
                         imperialUnits, station);
    }

    /// Apply Mark Prefix A to line 2 when line 1 already is A501, of another length.
    void prefixWith(Answer rename) {
        list = BarList({bars(tenFeet, "A501"), bars(tenFeet + 24, "501")});
        prompter.answer("SURE", Answer::Yes).answer("on line 2\n\nto read 'Changeme'?", rename);
        markPrefixAsk(list, {{2, 2}, "A"}, imperialUnits, prompter);
    }

    void scanWith(Answer rename) {
        list = BarList({bars(tenFeet, "501"), bars(tenFeet + 24, "501")});
        prompter.answer("on line 1\n\nto read 'Changeme'?", rename);
        // A No leaves the pair to be met again from its other line.
        if (rename == Answer::No) prompter.answer("on line 2\n\nto read 'Changeme'?", rename);
        engine.errorAndAdjustmentScan();
    }
};

using Marks = std::vector<std::string>;

const MarkQuestionCase markQuestionCases[] = {
    {"CopyYes", [](MarkQuestions& b) { b.copyWith(Answer::Yes); }, Marks{"501", "Changeme"}, true},
    {"CopyNo", [](MarkQuestions& b) { b.copyWith(Answer::No); }, Marks{"501", "501"}, false},
    {"CopyNoThenEscAtItsWarning", [](MarkQuestions& b) { b.copyWith(Answer::No, Answer::Cancel); }, Marks{"501"}, true},
    {"CopyEsc", [](MarkQuestions& b) { b.copyWith(Answer::Cancel); }, Marks{"501"}, true},
    {"PrefixYes", [](MarkQuestions& b) { b.prefixWith(Answer::Yes); }, Marks{"A501", "Changeme"}, true},
    {"PrefixNo", [](MarkQuestions& b) { b.prefixWith(Answer::No); }, Marks{"A501", "A501"}, false},
    // Esc ends the scan; the prefix given before it stays, so the mark still stands for two bars.
    {"PrefixEsc", [](MarkQuestions& b) { b.prefixWith(Answer::Cancel); }, Marks{"A501", "A501"}, false},
    {"ScanYes", [](MarkQuestions& b) { b.scanWith(Answer::Yes); }, Marks{"Changeme", "501"}, true},
    {"ScanNo", [](MarkQuestions& b) { b.scanWith(Answer::No); }, Marks{"501", "501"}, false},
    {"ScanEsc", [](MarkQuestions& b) { b.scanWith(Answer::Cancel); }, Marks{"501", "501"}, false},
};

TEST_P(MarkQuestions, AMarkOfTwoBarsIsNeverPrinted) {
    list = BarList({bars(tenFeet, "501")});
    GetParam().run(*this);
    Marks marks;
    for (const BarlineRecord& line : list.lines()) marks.push_back(line.mark.trimmed());
    EXPECT_EQ(marks, GetParam().marks);

    prompter.messages.clear();
    prompter.questions.clear();
    if (GetParam().prints) prompter.answer("Sort", Answer::No);
    const auto printed =
        chooseLinesToPrint(list, imperialUnits, station.shop, prompter, [](auto&) { return true; }).lines;
    EXPECT_EQ(printed.has_value(), GetParam().prints);
    if (GetParam().prints) {
        EXPECT_EQ(printed->size(), marks.size());
        return;
    }
    EXPECT_TRUE(prompter.questions.empty());
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].title, "Barlist NOT Printed");
    EXPECT_TRUE(prompter.messages[0].text.starts_with("Mark " + marks[0] + " names more than one bar: Lines 1, 2"))
        << prompter.messages[0].text;
}

INSTANTIATE_TEST_SUITE_P(, MarkQuestions, testing::ValuesIn(markQuestionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvik
