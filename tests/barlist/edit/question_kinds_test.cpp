#include "barlist/check/same_mark.h"
#include "barlist/grid/line_keys.h"
#include "core/settings/preferences.h"
#include "core/text/text.h"
#include "support/entry_bench.h"

namespace torvik {
namespace {

using QuestionKinds = EntryBench;

// What a line's data brings up takes none of the typing, while the keys typed for a command's own prompts and the
// questions that a command always asks are theirs: a box of the wrong kind either answers a warning unread or drops
// what was typed for a prompt. A box whose answer decides what becomes of what was typed while it came up says what
// each answer does with it.
TEST_F(QuestionKinds, EachBoxOfTheEditIsOfItsKind) {
    writePreference(station.shop, &Settings::copyStopsAtComment, "");
    BarlineRecord epoxy = straightLine(1, "5", 48);
    epoxy.ep = "EP";
    const struct {
        const char* box;
        Asked kind;
        std::function<void()> run;
        TypedOnAnswers typedOn = {};
    } cases[] = {
        {"split line?", Asked::OnData,
         [&] {
             BarlineRecord bar = straightLine(4, "5", feet(100));
             bar.cutLen = bar.tagLen;
             load({bar});
             prompter.type("split line?", "60,2");
             engine.leaveLine(1);
         }},
        {"Copy from Line # 1?", Asked::OnData,
         [&] {
             settings.markCopyOffer = true;
             load({withMark(straightLine(1, "5", feet(5)), "501"), straightLine(1, "5", feet(8))});
             prompter.answer("Copy from Line # 1?", Answer::No);
             engine.edit(2, Field::Mark, "501");
         }},
        {"does not match size 6",
         Asked::OnData,
         [&] {
             settings.markCopyOffer = false;
             load({straightLine(1, "6", feet(8))});
             prompter.type("does not match size 6", "N");
             engine.edit(1, Field::Mark, "501");
         },
         // N, or Cancel, erases the mark: what was typed for the cells after it before the box could be read goes.
         {{"Y", TypedOnGoes::On},
          {"S", TypedOnGoes::On},
          {"M", TypedOnGoes::On},
          {"N", TypedOnGoes::UnreadDropped},
          {"Cancel", TypedOnGoes::UnreadDropped}}},
        // In the grid, the other lines of a mark are changed or the mark renamed, and what was typed goes on; a
        // command outside it, a stretch, is given up by Cancel, and what was typed for it with it.
        {"Change ALL Matching Mark Lines -- Mark 501", Asked::OnData,
         [&] {
             load({withMark(straightLine(1, "5", feet(5)), "501"), withMark(straightLine(1, "5", feet(8)), "501")});
             prompter.answer("Change ALL Matching Mark Lines", Answer::Yes);
             applyToMatchingMarks(list.linesToChange(), 2, release.units(), station.shop, prompter);
         }},
        {"Change ALL Matching Mark Lines -- Mark 502",
         Asked::OnData,
         [&] {
             load({withMark(straightLine(1, "5", feet(5)), "502"), withMark(straightLine(1, "5", feet(8)), "502")});
             prompter.answer("Change ALL Matching Mark Lines", Answer::Cancel);
             applyToMatchingMarksOrGiveUp(list.linesToChange(), 2, release.units(), station.shop, prompter);
         },
         {{"Yes", TypedOnGoes::On}, {"No", TypedOnGoes::On}, {"Cancel", TypedOnGoes::Dropped}}},
        {"Copy Fields from prior barline", Asked::OnData,
         [&] {
             load({epoxy, functionLine("C", ""), {}});
             prompter.answer("Copy Fields from prior barline", Answer::Yes);
             engine.setSomeFieldsSameAsLineAbove(3);
         }},
        {"Detailing Function: LINE", Asked::ByCommand,
         [&] {
             load({{}});
             prompter.type("Detailing Function: LINE", "");
             engine.edit(1, Field::Code, "LINE");
         }},
        {"Mark does Not Match the Size on Line 1!!", Asked::OnData,
         [&] {
             settings.markChecking = true;
             load({withMark(bentLine("17", dimsOf("B600 C600")), "601")});
             engine.massageAllBentLines();
             prompter.answer("Mark does Not Match the Size on Line 1!!", Answer::No);
             engine.leaveLine(1);
         }},
        {"Short Hook Length", Asked::OnData,
         [&] {
             load({withMark(bentLine("2", dimsOf("A8 B192 G8")), "501")});
             engine.massageAllBentLines();
             prompter.answer("Short Hook Length", Answer::No);
             engine.leaveLine(1);
         }},
        {"Entity not selected. Try again to pick?",
         Asked::OnData,
         [&] {
             load({straightLine(1, "5", feet(5))});
             prompter.answer("Pick Length from CAD", Answer::Yes).answer("Entity not selected", Answer::No);
             engine.edit(1, Field::TagLen, "--");
         },
         {{"Yes", TypedOnGoes::IntoPick}, {"No", TypedOnGoes::Dropped}}},
        {"Delete Line  1", Asked::Always,
         [&] {
             load({straightLine(1, "5", feet(5)), straightLine(2, "5", feet(6))});
             prompter.answer("Delete Line  1", Answer::No);
             deleteLineOrGroup(list, 1, drawing, prompter);
         }},
        {"Pick Length from CAD Drawing?", Asked::Always,
         [&] {
             load({straightLine(1, "5", feet(5))});
             dialogs.length = feet(12, 6);
             prompter.answer("Pick Length from CAD Drawing?", Answer::No);
             engine.edit(1, Field::TagLen, "--");
         }},
    };
    for (const auto& c : cases) {
        prompter.questions.clear();
        prompter.inputs.clear();
        c.run();
        std::vector<Asked> kinds;
        std::vector<TypedOnAnswers> typedOn;
        for (const Question& question : prompter.questions) {
            if (!contains(question.title + "\n" + question.text, c.box)) continue;
            kinds.push_back(question.asked);
            typedOn.push_back(question.typedOn);
        }
        for (const InputRequest& input : prompter.inputs) {
            if (!contains(input.title + "\n" + input.text, c.box)) continue;
            kinds.push_back(input.asked);
            typedOn.push_back(input.typedOn);
        }
        EXPECT_EQ(kinds, std::vector{c.kind}) << c.box;
        EXPECT_EQ(typedOn, std::vector<TypedOnAnswers>{c.typedOn}) << c.box;
    }
}

// An entry that a box refuses and erases keeps the cursor in its cell: what was typed on past it before the box could
// be read was meant for the cells after it, and would go into this one. A bar line's code answered No keeps the bar,
// and what was typed for the function's prompts would go into the cells after it. Each box says that its refusing
// answer drops that, and the entry is refused once the box has been answered, so that the typing drops it. A box that
// tells what was asked for, an entry that the answer keeps, or one refused with only the error sound, drops nothing.
TEST_F(QuestionKinds, AnEntryThatABoxRefusesDropsWhatWasTypedOnBeforeItCouldBeRead) {
    const BarlineRecord bent = bentLine("17", dimsOf("B48 C96"));
    const struct {
        const char* box;
        std::function<EditOutcome()> run;
        /// The cursor stays in the cell.
        bool refused;
        /// What the box says of the typing; where it drops some, the entry is refused after it.
        std::optional<TypedOnAnswers> typedOn;
    } cases[] = {
        {"does not match size 6",
         [&] {
             load({straightLine(1, "6", feet(8))});
             prompter.type("does not match size 6", "N");
             return engine.edit(1, Field::Mark, "501");
         },
         true,
         TypedOnAnswers{{"Y", TypedOnGoes::On},
                        {"S", TypedOnGoes::On},
                        {"M", TypedOnGoes::On},
                        {"N", TypedOnGoes::UnreadDropped},
                        {"Cancel", TypedOnGoes::UnreadDropped}}},
        {"about to be changed to a function code",
         [&] {
             load({{}, straightLine(2, "5", feet(8)), {}});
             prompter.answer("about to be changed to a function code", Answer::No);
             return engine.edit(2, Field::Code, "C");
         },
         // The bar is kept and the cursor goes on; what was typed for the function's prompts, which will not come,
         // is dropped.
         false, TypedOnAnswers{{"Yes", TypedOnGoes::On}, {"No", TypedOnGoes::UnreadDropped}}},
        {"Material Code 30           Not Found",
         [&] {
             load({straightLine(7, "4", 0)});
             return engine.edit(1, Field::Size, "30");
         },
         true, okDropsUnread()},
        // Taken from the drawing, the bar is picked first, and the size refused after the pick.
        {"Material Code 30",
         [&] {
             load({straightLine(7, "4", 0)});
             drawing.shapes = {PickedShape{.kind = PickedShape::Kind::Line}};
             drawing.length = 120;
             return engine.edit(1, Field::Size, "30P");
         },
         true, okDropsUnread()},
        {"Labor Code QQ",
         [&] {
             load({straightLine(7, "4", feet(3))});
             return engine.edit(1, Field::Labour, "QQ");
         },
         true, okDropsUnread()},
        {"QQ is Not a Valid EP Field entry",
         [&] {
             load({straightLine(7, "4", feet(3))});
             return engine.edit(1, Field::Coating, "QQ");
         },
         true, okDropsUnread()},
        // No keeps the type, and the cursor goes on as what was typed next has it.
        {"change this bend type from 17 to 2",
         [&] {
             station.shop.cad.bendTypeChangeWarning = true;
             load({{}, bent, {}});
             prompter.answer("change this bend type from 17 to 2", Answer::No);
             return engine.edit(2, Field::Type, "2");
         },
         false, TypedOnAnswers{}},
        // The list of lap codes was asked for: the code is typed into the cell once it has been read.
        {"Lap-Splice Lengths",
         [&] {
             load({bent});
             return engine.edit(1, Field::DimB, "lap?");
         },
         true, TypedOnAnswers{}},
        {"",
         [&] {
             load({straightLine(7, "4", feet(3))});
             return engine.edit(1, Field::TagLen, "1E3");
         },
         true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        prompter.messages.clear();
        prompter.questions.clear();
        prompter.inputs.clear();
        prompter.refusedAfter.clear();
        EXPECT_EQ(c.run().refused, c.refused);
        std::vector<TypedOnAnswers> typedOn;
        const auto look = [&](const auto& shown) {
            for (const auto& box : shown)
                if (*c.box != '\0' && contains(box.title + "\n" + box.text, c.box)) typedOn.push_back(box.typedOn);
        };
        look(prompter.inputs);
        look(prompter.questions);
        look(prompter.messages);
        EXPECT_EQ(typedOn, c.typedOn ? std::vector<TypedOnAnswers>{*c.typedOn} : std::vector<TypedOnAnswers>{});
        // Each refusing box is the first to come.
        const bool drops = c.typedOn && !c.typedOn->empty();
        EXPECT_EQ(prompter.refusedAfter, drops ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});
    }
}

} // namespace
} // namespace torvik
