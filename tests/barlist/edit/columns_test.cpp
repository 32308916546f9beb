/*
 * Types entries into single columns of a bar list through engine.edit and checks what the line
 * then holds and what else changed with it. EntryBench supplies the engine, list, settings,
 * scripted questions, dialogs and drawing; a setting, dialog result or picked shape has to be in
 * place before the edit that reads it. An entry may be stored in a standard form, refused with the
 * line intact, or blanked with a message, and some work out lengths again or spread to other lines
 * of the mark. Lengths are in quarter inches, so a foot is 48.
 */
#include "barlist/list/cell_text.h"
#include "support/entry_bench.h"

namespace torvik {
namespace {

using Columns = EntryBench;
using Kind = PickedShape::Kind;

TEST_F(Columns, StoreWhatIsTypedInItsStandardForm) {
    // 10/4 is rounded up to 3, but 12.5 in AccLbs drops to 12. 12.6 reads as 12 feet 6 inches, 48d
    // as 48 diameters of a 5/8 inch bar, which is 30 inches, and 25sq as the square root, 5 feet.
    // 519 and 610 turn into S19 and T10, while the two digits of 60 stay as typed.
    const struct {
        Field field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {Field::Fab, "abc", "AB"},        {Field::Coating, "g", "GA"},    {Field::Times, "3x4", "12"},
        {Field::Qty, "3*4+1", "13"},      {Field::Qty, "10/4", "3"},      {Field::Qty, "40000", "40000"},
        {Field::TagLen, "12.6", "12-06"}, {Field::TagLen, "48d", "2-06"}, {Field::TagLen, "-18i", "1-06"},
        {Field::TagLen, "25sq", "5-00"},  {Field::Mark, "5a1", "5A1"},    {Field::Note, "Top bars", "Top bars"},
        {Field::Type, "t 5", "T5"},       {Field::Type, "519", "S19"},    {Field::Type, "610", "T10"},
        {Field::Type, "60", "60"},        {Field::AccLbs, "12.5", "12"},  {Field::RecutCode, "r", "R"},
    };
    for (const auto& [field, typed, shown] : cases) {
        load({straightLine(2, "5", feet(10))});
        EXPECT_FALSE(engine.edit(1, field, typed).refused) << typed;
        EXPECT_EQ(trimNulls(cellText(list[1], field, {}, station.shop)), shown) << typed;
    }
    // The sounds are not cleared between cases, so this covers all of them.
    EXPECT_EQ(prompter.errorSounds(), 0);
    EXPECT_TRUE(release.edited);
}

TEST_F(Columns, ARefusedEntryKeepsTheOldValue) {
    const BarlineRecord function = functionLine("LINE", "5");
    const BarlineRecord bar = straightLine(2, "5", feet(10));
    // 100000 is too large for Qty, which does take the 40000 of the test above. A function line
    // refuses a quantity, size or type that differs from what it holds.
    const std::tuple<BarlineRecord, Field, const char*> cases[] = {
        {bar, Field::Qty, "100000"}, {bar, Field::TagLen, "1E3"},  {bar, Field::DimB, "30<"},
        {function, Field::Qty, "4"}, {function, Field::Size, "6"}, {function, Field::Type, "2"},
    };
    for (const auto& [line, field, typed] : cases) {
        load({line});
        const BarList before = list;
        prompter.sounds.clear();
        EXPECT_TRUE(engine.edit(1, field, typed).refused) << typed;
        EXPECT_EQ(prompter.errorSounds(), 1) << typed;
        EXPECT_TRUE(list == before) << typed;
    }
}

TEST_F(Columns, AnUnknownCodeIsBlankedAndNamed) {
    load({straightLine(2, "5", feet(10))});
    // Refused does not mean unchanged here: an unknown code empties its field, so the line also
    // loses its size 5 below.
    EXPECT_TRUE(engine.edit(1, Field::Labour, "z").refused);
    EXPECT_TRUE(prompter.told("Labor Code Z  Not Found"));
    EXPECT_TRUE(engine.edit(1, Field::Coating, "xx").refused);
    EXPECT_TRUE(prompter.told("XX is Not a Valid EP Field entry"));
    EXPECT_TRUE(engine.edit(1, Field::Size, "zz").refused);
    EXPECT_TRUE(prompter.told("Material Code ZZ           Not Found"));
    EXPECT_TRUE(list[1].lab.blank() && list[1].ep.blank() && list[1].szGr.blank());
}

TEST_F(Columns, TwoDotsRepeatTheFieldAboveWithoutLosingQuarters) {
    // With this on, the Fab entry is kept as a number in fColumnRelease, and the two dots have to
    // bring that number over.
    station.shop.cad.fColumnIsRel = true;
    load({straightLine(7, "5", feet(120, 6) + 3), {}});
    engine.edit(1, Field::Fab, "12a");
    for (const Field field : {Field::Fab, Field::Qty, Field::Size, Field::TagLen}) engine.edit(2, field, "..");
    EXPECT_EQ(list[2].fColumnRelease, 495065);
    EXPECT_EQ(list[2].qty, 7);
    // 120 feet 6 3/4 inches is 5787 quarters, and the copy must agree to the last one.
    EXPECT_EQ(list[2].tagLen, feet(120, 6) + 3);
}

TEST_F(Columns, TheLengthCalculatorOpensOnceAndItsResultCountsAsTyped) {
    load({bentLine("17", dimsOf("B48 C96"))});
    dialogs.length = feet(4);
    // The points lie 120 inches apart. Picked once no entity was, they give the 10 feet the
    // calculator opens with.
    drawing.points = {Point{0, 0}, Point{0, 120}};
    prompter.answer("Pick Length from CAD", Answer::Yes).answer("Entity not selected", Answer::No);
    engine.edit(1, Field::TagLen, "--");
    // The pick that hit nothing, not asked again, takes away what was typed after it until its question was answered:
    // the detailer typed on for that pick without having seen the question.
    EXPECT_EQ(prompter.givenUpAfter, std::vector<std::size_t>{2});
    EXPECT_EQ(dialogs.calculatorStarts, std::vector<Length>{feet(10)});
    EXPECT_EQ(list[1].tagLen, feet(4));
    EXPECT_TRUE(list[1].tagLenEntered);

    prompter.answer("Pick Length from CAD", Answer::No);
    engine.edit(1, Field::DimB, "--");
    // The new B of 4 feet and the C of 2 feet add up to 6 feet, which replaces the tag length
    // entered before.
    EXPECT_EQ(list[1].tagLen, feet(6));

    // An empty result is a calculator left without a length, so B keeps its 4 feet.
    dialogs.length.reset();
    prompter.answer("Pick Length from CAD", Answer::No);
    engine.edit(1, Field::DimB, "--");
    EXPECT_EQ(list[1].dim[Dim::B], feet(4));
}

TEST_F(Columns, AWeightGivesTheLengthOfBar) {
    // A #6 bar weighs 1.502 pounds a foot.
    load({straightLine(1, "6", 0)});
    engine.edit(1, Field::TagLen, "w30");
    // 30 / 1.502 is 19.97 feet; times 48 that is 958.7, rounded to 959.
    EXPECT_EQ(list[1].tagLen, 959);
    engine.edit(1, Field::TagLen, "W30KG");
    // 30 kg are 66.14 pounds, so 44.03 feet or 2114 quarters.
    EXPECT_EQ(list[1].tagLen, 2114);
    engine.edit(1, Field::TagLen, "W99999");
    // This weight would need some 66,577 feet; the tag length ends at 0 and does not keep the
    // 2114.
    EXPECT_EQ(list[1].tagLen, 0);
}

TEST_F(Columns, ANewSizeHasATypedCutLengthWorkedOutAgain) {
    load({bentLine("17", dimsOf("B48 C96"))});
    engine.edit(1, Field::CutLen, "2-0");
    engine.edit(1, Field::Size, "6");
    EXPECT_FALSE(list[1].cutLenEntered);
    // The typed 2-0 could not pass this, so the length must have been worked out from the legs
    // again.
    EXPECT_GT(list[1].cutLen, feet(2, 6));
}

TEST_F(Columns, TheMaterialsListCompletesASize) {
    settings.materialsList = true;
    const std::string name = station.shop.sizeNames.entries(SizeMode::Imperial).at(0).code;
    load({{}, {}});
    engine.edit(1, Field::Size, name.substr(0, 1), {name});
    engine.edit(2, Field::Size, "", {name, true});
    EXPECT_EQ(list[1].szGr.trimmed(), trimNulls(name));
    EXPECT_EQ(list[2].szGr, list[1].szGr);
}

TEST_F(Columns, ASizeWithPTakesTheBarFromTheDrawing) {
    load({{}, {}, {}});
    // Each edit below takes the next shape. A bulge is the tangent of a quarter of the arc's
    // angle, so -1 is a half circle, the sign giving its direction.
    drawing.shapes = {PickedShape{.kind = Kind::Line}, PickedShape{.kind = Kind::Arc, .radius = 24},
                      PickedShape{.kind = Kind::LwPolyline, .vertexCount = 2, .firstBulge = -1, .firstChord = 48}};
    drawing.length = 120;
    engine.edit(1, Field::Size, "5p");
    EXPECT_EQ(list[1].szGr.trimmed(), "5");
    EXPECT_EQ(list[1].tagLen, feet(10));

    drawing.length = 113.1; // three quarters of the circle
    engine.edit(2, Field::Size, "5P");
    EXPECT_EQ(list[2].typ.trimmed(), "37");
    EXPECT_EQ(list[2].dim[Dim::R], 96);

    drawing.length = 48; // the chord of a half circle of 75.4 inches
    engine.edit(3, Field::Size, "5P");
    // The chord of 48 is the diameter, so the arc is 24 x pi = 75.4 inches; B holds 75 of them,
    // 300 quarters.
    EXPECT_EQ(list[3].dim[Dim::B], 300);
}

TEST_F(Columns, ABendTypeThatIsNotConfirmedOrNotChosenLeavesTheLineAsItWas) {
    station.shop.cad.bendTypeChangeWarning = true;
    load({{}, bentLine("17", dimsOf("B48 C96")), {}});
    // Typed before the copy is taken, so an abandoned change of type must keep this length too.
    engine.edit(2, Field::TagLen, "3-1");
    const BarList before = list;
    prompter.answer("change this bend type from 17 to 2", Answer::No);
    engine.edit(2, Field::Type, "2");
    // The dialog has no bend type set yet, so "?" ends without a choice.
    engine.edit(2, Field::Type, "?");
    EXPECT_TRUE(list == before);

    dialogs.bendType = "t1";
    prompter.answer("from 17 to T1", Answer::Yes);
    engine.edit(2, Field::Type, "?");
    EXPECT_EQ(list[2].typ.trimmed(), "T1");
    EXPECT_EQ(list[2].dim[Dim::C], 0);
    EXPECT_FALSE(list[2].tagLenEntered);
}

TEST_F(Columns, AKnownMarkBringsItsBarButNotItsCount) {
    BarlineRecord mine = straightLine(9, "5", 0);
    mine.comment = "mine";
    load({withMark(bentLine("17", dimsOf("B48 C96")), "501"), mine});
    engine.edit(2, Field::Mark, "501");
    EXPECT_EQ(list[2].typ.trimmed(), "17");
    // B 48 and C 96 make 144 quarters, the 3 feet that come with the mark.
    EXPECT_EQ(list[2].tagLen, feet(3));
    EXPECT_EQ(list[2].qty, 9);
    EXPECT_EQ(list[2].comment.trimmed(), "mine");

    // "n" asks for the next mark: 501 is in use, so 502.
    engine.edit(2, Field::Mark, "n");
    EXPECT_EQ(list[2].mark.trimmed(), "502");
}

TEST_F(Columns, AMarkOfAnotherSizeIsSettledByTheAnswer) {
    // M trades the mark for one that suits the size (501 becomes 601). S takes the size from the
    // mark: 4 from 44, 11 from 1111, and 4 from A401 behind its letter. Y keeps both as they are,
    // and an empty answer leaves the line without a mark.
    const struct {
        const char* typed;
        const char* answer;
        const char* mark;
        const char* size;
    } cases[] = {
        {"501", "m", "601", "6"},   {"44", "S", "44", "4"}, {"1111", "S", "1111", "11"},
        {"A401", "S", "A401", "4"}, {"501", "", "", "6"},   {"401", "Y", "401", "6"},
    };
    for (const auto& [typed, answer, mark, size] : cases) {
        load({withMark(straightLine(1, "5", feet(5)), "501"), straightLine(1, "6", feet(8))});
        // Asked again, the question says why.
        prompter.type("does not match size 6", "what").type("N, Y, S or M, please: WHAT is none of them.", answer);
        EXPECT_EQ(engine.edit(2, Field::Mark, typed).refused, *mark == '\0') << typed;
        EXPECT_EQ(list[2].mark.trimmed(), mark);
        EXPECT_EQ(list[2].szGr.trimmed(), size) << typed;
        EXPECT_EQ(list[2].tagLen, feet(8)) << typed;
    }
    EXPECT_FALSE(settings.markChecking);
}

TEST_F(Columns, AChangeToABarIsOfferedToTheOtherLinesOfItsMark) {
    station.shop.cad.bendScheduleReminder = true;
    const BarlineRecord bar = withMark(bentLine("17", dimsOf("B48 C96")), "501");
    load({bar, bar});
    // 1-0 is the 48 quarters B already has, so no other line is offered a change and the flag
    // stays off.
    engine.edit(2, Field::DimB, "1-0");
    EXPECT_FALSE(release.bentMarksChanged);

    // One answer for each of the two edits that follow, the dimension and the coating.
    prompter.answer("501", Answer::Yes).answer("501", Answer::Yes);
    engine.edit(2, Field::DimB, "2-0");
    engine.edit(2, Field::Coating, "ep");
    EXPECT_EQ(list[1].tagLen, feet(4));
    EXPECT_EQ(list[1].ep.trimmed(), "EP");
    EXPECT_TRUE(release.bentMarksChanged);
}

TEST_F(Columns, CodeTakesLabelsCommentsAndCopies) {
    settings.detailLabels = true;
    BarlineRecord drawn = straightLine(4, "5", feet(10));
    drawn.callNo = 3;
    load({drawn, {}, {}});
    // With detailLabels on, the entry goes to detLabel and code stays blank. It is put in capitals
    // unless it ends in an underscore, which is dropped: b_ gives b.
    engine.edit(1, Field::Code, "a7");
    EXPECT_EQ(list[1].detLabel.trimmed(), "A7");
    engine.edit(1, Field::Code, "b_");
    EXPECT_EQ(list[1].detLabel.trimmed(), "b");
    EXPECT_TRUE(list[1].code.blank());

    // "ll" repeats the line above, except for its call number and line number.
    engine.edit(2, Field::Code, "ll");
    EXPECT_EQ(list[2].tagLen, feet(10));
    EXPECT_EQ(list[2].callNo, 0);
    EXPECT_EQ(list[2].line, 2);

    const BarList before = list;
    prompter.answer("into a Comment code line", Answer::No).answer("into a Comment code line", Answer::Yes);
    engine.edit(2, Field::Code, "c");
    EXPECT_TRUE(list == before);
    engine.edit(2, Field::Code, "c");
    engine.setComment(2, "  Footing F1  ");
    // The leading blanks are kept. Trailing ones are trimmed before comparing.
    EXPECT_EQ(rTrimNulls(list[2].commentExpanded), "  Footing F1");
    EXPECT_EQ(list[2].qty, 0);
}

} // namespace
} // namespace torvik
