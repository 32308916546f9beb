#include <algorithm>

#include "barlist/functions/function_group.h"
#include "barlist/functions/inputs.h"
#include "support/entry_bench.h"

namespace torvik {
namespace {

using Kind = PickedShape::Kind;

// GoogleTest builds a new fixture for each test, so scripts and records start afresh there, but
// the rounds of a loop inside one test share them and must reset whatever would carry over.
class FunctionEntry : public EntryBench {
protected:
    /// Three runs of 10 feet.
    void answerLine() { dialogs.functionInputs = {{1, "10"}, {6, "3"}}; }

    // The height of 8 is the least that a range takes, so this shape stands right at the limit.
    // The lowest vertex and edge angle are given values of their own, so that a test can tell
    // which of them reached the call record.
    const PickedShape rectangle{.handle = "2A",
                                .kind = Kind::LwPolyline,
                                .closed = true,
                                .width = 120,
                                .height = 8,
                                .lowestVertex = {3, 4},
                                .lowestEdgeAngle = 30};
};

// The code is typed as a single small "l" and must come out as LINE. The cursor ends at size() +
// 1, the line just past the last generated bar, ready for the next entry.
TEST_F(FunctionEntry, AsksForSizeAndInputsAndGeneratesTheBars) {
    answerLine();
    prompter.type("Detailing Function: LINE", "99").type("Detailing Function: LINE", "5");
    const EditOutcome outcome = engine.edit(1, Field::Code, "l");
    EXPECT_TRUE(prompter.told("Material Code 99           Not Found"));
    // What was typed for the prompts after the refused size is given up before the size is asked again, once the
    // size box and its refusal have come; nothing is given up once a size is taken.
    EXPECT_EQ(prompter.givenUpAfter, std::vector<std::size_t>{2});
    EXPECT_EQ(list[1].code.trimmed(), "LINE");
    EXPECT_EQ(barsOf(list.range(2, list.size())), Texts{"3 x 10-0"});
    EXPECT_EQ(outcome.cursor.value().line, list.size() + 1);

    engine.showGeneratedLines(1);
    EXPECT_FALSE(dialogs.reportRows.empty());
}

// The detailer is told which answer makes no bars, and finds all the answers in the pop-up again to correct it.
TEST_F(FunctionEntry, AnswersThatMakeNoBarsAreToldAndAskedAgain) {
    // Inputs 1 to 3 are answered, but Spacing and Qty are not. The pop-up therefore opens twice,
    // and its second opening must already hold the three lengths as values: 10-00, 6-00 and 4-00.
    prompter.type("Detailing Function: VARY", "5");
    dialogs.functionInputs = {{1, "10-00"}, {2, "6-00"}, {3, "4-00"}};
    engine.edit(1, Field::Code, "VARY");
    EXPECT_TRUE(prompter.told("These inputs make no bars: Spacing is blank, and Qty is blank."));
    EXPECT_EQ(prompter.errorSounds(), 1);
    ASSERT_EQ(dialogs.popupLines.size(), 2U);
    const auto& kept = dialogs.popupLines[1].dfInputs;
    EXPECT_EQ(std::tuple(kept[1], kept[2], kept[3]), std::tuple(feet(10), feet(6), feet(4)));
    EXPECT_TRUE(barsOf(list.lines()).empty());
}

// The pop-up's answers are set again only before the second blanking. The first one takes the new
// size 6 but gets no inputs, so the whole list, old size included, must be as before. The second
// generates anew: the count of lines stays the same, which shows that the new bars replace the old
// ones and are not added to them.
TEST_F(FunctionEntry, BlankingTheSizeAsksForAnother) {
    answerLine();
    prompter.type("Bar Size", "5").type("Bar Size", "6").type("Bar Size", "6");
    engine.edit(1, Field::Code, "LINE");
    const BarList before = list;
    engine.edit(1, Field::Size, "");
    EXPECT_TRUE(list == before);

    answerLine();
    engine.edit(1, Field::Size, "");
    EXPECT_EQ(list.size(), before.size());
    EXPECT_EQ(list[list.size()].szGr.trimmed(), "6");
}

// BEAM is given no answers, which stands for an Esc from its pop-up. The bar's dimensions must be
// gone from the line that the pop-up shows, yet be back in the list afterwards. With LINE
// answered, the mark, type and tag length are cleared for good, because the line is now a function
// and no longer a bar.
TEST_F(FunctionEntry, ABarLeavesNothingInTheInputsAndIsBackOnEscape) {
    load({withMark(bentLine("17", dimsOf("B48 C96")), "501")});
    list[1].qty = 2;
    list[1].tagLen = feet(3);
    const BarList before = list;
    engine.edit(1, Field::Code, "BEAM");
    EXPECT_TRUE(dialogs.popupLines.at(0).dim == Dimensions{});
    EXPECT_TRUE(list == before);

    answerLine();
    engine.edit(1, Field::Code, "LINE");
    EXPECT_TRUE(list[1].mark.blank() && list[1].typ.blank() && list[1].tagLen == 0);
    EXPECT_EQ(barsOf(list.range(2, list.size())), Texts{"3 x 10-0"});
}

// The calculator's 12-6 takes the place of the two dashes as input 1, so the three runs come out
// 12-6 long. The offer to pick the length from the drawing is declined first.
TEST_F(FunctionEntry, TwoDashesInAnInputOpenTheLengthCalculator) {
    dialogs.functionInputs = {{1, "--"}, {6, "3"}};
    dialogs.length = feet(12, 6);
    prompter.type("Bar Size", "5").answer("Pick Length", Answer::No);
    engine.edit(1, Field::Code, "LINE");
    EXPECT_EQ(barsOf(list.range(2, list.size())), Texts{"3 x 12-6"});
}

TEST_F(FunctionEntry, AnElementThatAsksToBeDrawnIsDrawnWhenItsLineIsLeft) {
    // The round without a drawing goes first and must record nothing. drawing.done is not cleared
    // between the rounds, so the other order would leave the first redo in the second check.
    for (const bool available : {false, true}) {
        load({{}});
        drawing.available = available;
        dialogs.functionInputs = {{3, "6"}, {4, "6"}, {5, "2"}, {9, "5"}, {10, "5"}, {49, "1"}};
        engine.edit(1, Field::Code, "FPAD");
        EXPECT_GT(list.size(), 1);
        engine.redoChangedCallouts();
        EXPECT_EQ(drawing.done, available ? Texts{"redo 0 1"} : Texts{});
    }
}

TEST_F(FunctionEntry, AnUnknownCodeOpensTheListAndNoneGoesIntoAnotherGroup) {
    BarlineRecord grouped = straightLine(1, "5", feet(5));
    grouped.functionGroup = 2;
    load({grouped, {}, grouped});
    const BarList before = list;
    engine.edit(2, Field::Code, "zz");
    dialogs.functionCode = FunctionCode::Grid;
    engine.edit(2, Field::Code, "zz");
    EXPECT_TRUE(prompter.told("not allowed in the middle of another function group"));
    EXPECT_TRUE(list == before);
}

TEST_F(FunctionEntry, ASpiralNeedsAQuantityAndEachCodeHasItsSuffixes) {
    prompter.type("SPRL Enter quantity", "none");
    engine.edit(1, Field::Code, "SPRL");
    EXPECT_TRUE(dialogs.popupLines.empty());

    // Refused, the size box is asked again saying what the code takes after a size, as its own text tells: a range
    // picks and draws of itself, and takes PO.
    const char* refused[][3] = {{"VARY", "5P", "5P: VARY takes D or DD after the size, or none."},
                                {"MESH", "SW2.1D", "SW2.1D: MESH takes P after the size, or none."},
                                {"RANG", "4D", "4D: RANG takes the size alone, or PO after it."},
                                {"MLEN", "5DD", "5DD: MLEN takes the size alone."}};
    // The code itself serves as the text to match, since each size box names its function. The
    // nullopt is an Esc at the second box, which ends the edit with the size still blank.
    for (const auto& [code, size, why] : refused) {
        load({{}});
        prompter.type(code, size).type(code, std::nullopt);
        // prompter.inputs keeps growing over the rounds, and the spiral's quantity box may be in
        // it already, so each round notes where its own boxes begin.
        const std::size_t first = prompter.inputs.size();
        engine.edit(1, Field::Code, code);
        ASSERT_EQ(prompter.inputs.size(), first + 2) << code;
        // The second box must show the reason, an empty line and then the first box's text
        // unchanged, so that the detailer still sees the original question.
        EXPECT_EQ(prompter.inputs[first + 1].text, std::string(why) + "\n\n" + prompter.inputs[first].text);
        EXPECT_TRUE(list[1].szGr.blank());
    }
}

TEST_F(FunctionEntry, APickedOutlineGoesOnlyOnceItsReplacementIsDrawn) {
    // The round in which no new outline is drawn goes first and must erase nothing, so
    // drawing.done is still empty when the second round expects the single erase of 2A.
    for (const bool drawn : {false, true}) {
        load({{}});
        answerLine();
        drawing.shapes = {rectangle};
        drawing.newOutline = drawn ? std::optional("B0") : std::nullopt;
        prompter.type("Bar Size", "5p");
        engine.edit(1, Field::Code, "LINE");
        EXPECT_EQ(drawing.done, drawn ? Texts{"erase 2A"} : Texts{});
    }
    // These values are left by the last round, the one that was drawn. The picked shape's lowest
    // vertex (3, 4) gives referenceY its 4, and its lowest edge angle of 30 is what pickedVertex
    // holds. The p of "5p" is an instruction and not part of the size, so the line keeps a plain
    // 5.
    const CallRecord& call = release.companions.call(list[1].callNo);
    EXPECT_EQ(call.referenceY, 4);
    EXPECT_EQ(call.pickedVertex, 30);
    EXPECT_EQ(list[1].szGr.trimmed(), "5");
}

// The inputs alone would make 3 x 10-0, so finding 8 x 9-0 proves that the drawing's bars were
// taken. They must still join the function's group. A rotation of 400 is out of range and is asked
// again under the text of its refusal, while -45 is within it.
TEST_F(FunctionEntry, DrawnBarsTakeThePlaceOfGeneratedOnes) {
    answerLine();
    drawing.points = {Point{1, 2}};
    drawing.bars = {{straightLine(8, "5", feet(9))}, "8 runs"};
    prompter.type("Bar Size", "5DD").type("Rotation", "400").type("400 is not between 0 and (+ or -) 359.99.", "-45");
    engine.edit(1, Field::Code, "LINE");
    EXPECT_EQ(drawing.outlines.at(0).rotation, -45);
    EXPECT_EQ(drawing.done, (Texts{"bars B0", "zoom 1"}));
    EXPECT_EQ(barsOf(list.range(2, list.size())), Texts{"8 x 9-0"});
    EXPECT_EQ(list[2].functionGroup, list[1].functionGroup);
    EXPECT_TRUE(prompter.told("8 runs"));
}

// An Esc at the corner of a structure to be drawn gives up its drawing, not the line: its inputs are asked all the
// same.
TEST_F(FunctionEntry, AnEscAtTheCornerOfAStructureStillAsksItsInputs) {
    answerLine();
    prompter.type("Bar Size", "5DD").type("Rotation", "0");
    engine.edit(1, Field::Code, "LINE");
    EXPECT_EQ(dialogs.popupLines.size(), 1U);
    EXPECT_TRUE(drawing.outlines.empty());
    EXPECT_EQ(barsOf(list.range(2, list.size())), Texts{"3 x 10-0"});
}

TEST_F(FunctionEntry, AnElementThatAsksForItsDrawingIsPlacedAndDrawn) {
    // Input 49 decides how much is drawn: with 1 the outline is placed and with 2 its bars are
    // drawn too. Both rounds place an outline, so the records are cleared at the start of each.
    for (const char* choice : {"1", "2"}) {
        load({{}});
        drawing.done.clear();
        drawing.outlines.clear();
        dialogs.functionInputs = {{1, "F6"}, {3, "6-00"},  {4, "6-00"}, {5, "2-00"},
                                  {10, "5"}, {13, "1-00"}, {49, choice}};
        drawing.points = {Point{5, 5}};
        engine.edit(1, Field::Code, "FPAD");
        ASSERT_EQ(drawing.outlines.size(), 1U) << choice;
        EXPECT_EQ(drawing.outlines[0].at, (Point{5, 5}));
        const bool barsDrawn = std::find(drawing.done.begin(), drawing.done.end(), "bars B0") != drawing.done.end();
        // One side is made a std::string so that the text is compared; two character pointers
        // would compare addresses.
        EXPECT_EQ(barsDrawn, choice == std::string("2"));
    }
}

// The P and D after the size ask for a pick and a drawing. With no drawing available neither leads
// to a prompt, and the pop-up's answers generate the bars as for a plain 5.
TEST_F(FunctionEntry, WithoutADrawingThatDrawsTheLineIsEnteredByHand) {
    drawing.available = false;
    answerLine();
    prompter.type("Bar Size", "5PD");
    engine.edit(1, Field::Code, "LINE");
    EXPECT_TRUE(drawing.prompts.empty());
    EXPECT_EQ(barsOf(list.range(2, list.size())), Texts{"3 x 10-0"});
}

// The picks are used in order. The open shape 7.9 high is refused and takes the size with it;
// "4po" then takes the rectangle, and its PO picks 1F as the first opening before the second is
// declined. The opening is kept in dimension A by its handle read as a hexadecimal number: 1F is 1
// x 16 + 15 = 31.
TEST_F(FunctionEntry, ARangeNeedsAClosedShapeOfSomeSizeAndKeepsItsOpenings) {
    PickedShape thin = rectangle;
    thin.handle = "2B";
    thin.closed = false;
    thin.height = 7.9;
    drawing.shapes = {thin, rectangle, PickedShape{.handle = "1F"}};
    prompter.type("RANG", "4").type("RANG", "4po").answer("Opening 2 Pick next", Answer::No);
    engine.edit(1, Field::Code, "R");
    EXPECT_TRUE(prompter.told("Structure too small"));
    EXPECT_EQ(std::ranges::count(drawing.done, "close 2B"), 0) << "refused, it is left open";
    // The size that the refusal took away is asked again, with no word of a material.
    EXPECT_FALSE(prompter.told("Material Code"));
    EXPECT_EQ(list[1].szGr.trimmed(), "4");
    EXPECT_EQ(list[1].dim, dimsOf("A31"));
}

// Where the pick reaches several entities, it takes one that the range can take: a circle, or a light-weight polyline
// that is closed or can be, 8 or more each way.
TEST_F(FunctionEntry, ARangesPickAsksForAShapeThatTheRangeCanTake) {
    drawing.shapes = {rectangle};
    prompter.type("RANG", "4");
    engine.edit(1, Field::Code, "R");
    ASSERT_EQ(drawing.asked.size(), 1U);
    // The filter given to the pick is called directly below, so the test must stop here if none
    // was given.
    ASSERT_TRUE(drawing.asked.front());
    // This bar is flat as well as short of vertices, so it does not show which of the two refuses
    // it. The thin and heavy shapes each differ from the accepted rectangle in one respect and so
    // test a single rule.
    PickedShape bar{.kind = Kind::LwPolyline, .width = 240, .height = 0, .vertexCount = 2};
    PickedShape open = rectangle;
    open.closed = false;
    open.vertexCount = 4;
    PickedShape thin = rectangle;
    thin.height = 7.9;
    PickedShape heavy = rectangle;
    heavy.kind = Kind::Polyline;
    const PickedShape circle{.kind = Kind::Circle, .closed = true, .width = 20, .height = 20};
    const struct {
        const char* what;
        PickedShape shape;
        bool taken;
    } cases[] = {
        {"a closed polyline 120 by 8", rectangle, true}, {"a bar drawn along its side", bar, false},
        {"an open one of 4 vertices", open, true},       {"one 7.9 high", thin, false},
        {"a polyline not light", heavy, false},          {"a circle", circle, true},
    };
    for (const auto& c : cases) EXPECT_EQ(drawing.asked.front()(c.shape), c.taken) << c.what;
}

// The area is in square inches: 400 x 144 is 400 square feet, whose square root gives a side of 20
// feet. The proposal must be both told and already filled in when the pop-up opens.
TEST_F(FunctionEntry, APickedMeshOutlineProposesASquareOfItsArea) {
    drawing.shapes = {PickedShape{.area = 400 * 144}};
    prompter.type("MESH", "5P");
    engine.edit(1, Field::Code, "m");
    EXPECT_TRUE(prompter.told("Suggested Length and Width Inputs are:20-00"));
    EXPECT_EQ(dialogs.popupLines.at(0).dfInputs[2], feet(20));
}

TEST_F(FunctionEntry, AnElementStartsFromAnEarlierOneButIsNotDrawnForThat) {
    load({functionLine("FCON", "", {{1, 480}, {49, 2}}), straightLine(1, "5", 48), {}});
    prompter.type("FCON on line # 1", "3").type("FCON", "2").type("FCON", "1");
    engine.edit(3, Field::Code, "fc");
    EXPECT_TRUE(prompter.told("Line 3 is invalid"));
    EXPECT_TRUE(prompter.told("Line 2 does not contain a FCON function"));
    EXPECT_EQ(list[3].dfInputs[1], 480);
    EXPECT_EQ(list[3].dfInputs[49], 0);
}

// An id that is too long is asked again, and the small "p12" is stored in capitals.
TEST_F(FunctionEntry, APanelGetsANewIdAndLendsItsOpeningsToStiffeners) {
    drawing.shapes = {rectangle};
    prompter.type("type the letter P", "p").type("currently empty", "TOOLONG").type("currently empty", "p12");
    engine.edit(1, Field::Code, "PANL");
    EXPECT_EQ(drawing.done, Texts{"panel 2A"});
    EXPECT_EQ(panelId(list[1]), "P12");

    load({functionLine("PANL", "", {{1, 960}, {2, 1200}, {3, 8}, {13, 192}, {14, 336}, {15, 240}}), {}});
    prompter.type("Stiffener width", "2-0");
    engine.edit(2, Field::Code, "STIF");
    const auto& inputs = list[2].dfInputs;
    // Inputs are indexed by their own numbers, so this reads inputs 2 to 11, a stiffener for each
    // side of the opening. The opening starts at 240 and is 192 wide, ending at 432. The first
    // stiffener, 96 wide from 136, ends at 232, 8 short of the opening; the second starts at 440,
    // 8 past it. Their 1184 is 16 less than the panel's 1200.
    EXPECT_EQ(std::vector(inputs.begin() + 2, inputs.begin() + 12),
              (std::vector{96, 1184, 136, 8, 0, 0, 96, 1184, 440, 8}));
}

// A new line outside the function takes the mark of its bent bars, and an edit there is carried to
// all of them. The generated bars must take the new length yet stay in the function's group, or
// the next regeneration would not find them to replace.
TEST_F(FunctionEntry, BarsThatTakeAnEditByTheirMarkStayTheBarsOfTheirFunction) {
    const struct {
        const char* code;
        Answers answers;
        Dim edited;
        Field cell;
        const char* typed;
        Length length;
    } cases[] = {
        // Bent diagonals by a door near the panel's edge.
        {"PANL",
         {{1, feet(20)},
          {2, feet(12)},
          {3, 8},
          {13, feet(3)},
          {14, feet(7)},
          {15, feet(1)},
          {16, feet(2, 6)},
          {28, 5},
          {23, feet(4)},
          {29, 5}},
         Dim::D,
         Field::DimD,
         "3-00",
         feet(3)},
        // Hooked runs of 10 feet.
        {"LINE",
         {{1, feet(10)}, {4, feet(20)}, {5, feet(2)}, {6, 3}, {7, 48}, {8, 40}},
         Dim::B,
         Field::DimB,
         "12-0",
         feet(12)},
    };
    for (const auto& c : cases) {
        BarlineRecord function = functionLine(c.code, "5");
        for (const auto& [input, value] : c.answers)
            ASSERT_TRUE(storeInputValue(function, input, value, release.units(), station.shop)) << c.code;
        load({function});
        // The panel asks about its opening at each generation and uses up the scripted reply, so
        // the reply is given again before the second generation below.
        if (c.code == std::string_view("PANL")) prompter.type("Opening #1", "1,2");
        const auto group =
            functionLineRegenerate(list, 1, list[1], release.release, release.units(), station.shop, prompter);
        ASSERT_TRUE(group) << c.code;
        std::vector<LineNo> bent;
        for (LineNo at = group->first + 1; at <= group->last; ++at) {
            // Straight bars have no type and no bent dimension to edit, so only the bent ones are
            // given the shared mark.
            if (list[at].typ.blank()) continue;
            list[at].mark = "501";
            bent.push_back(at);
        }
        // With no bent bar the loop of checks further down would pass without testing anything.
        ASSERT_FALSE(bent.empty()) << c.code;
        // This is both the number of the line about to be added at the end and the size of the
        // list once it is there, which is why it serves as a line number and as the expected size.
        const int lines = list.size() + 1;
        list.insertLines(lines, {BarlineRecord{}});

        engine.edit(lines, Field::Mark, "501");
        prompter.answer("Change ALL Matching Mark Lines -- Mark 501", Answer::Yes);
        engine.edit(lines, c.cell, c.typed);
        for (const LineNo at : bent) {
            EXPECT_EQ(list[at].dim[c.edited], c.length) << c.code;
            EXPECT_EQ(list[at].functionGroup, list[1].functionGroup) << c.code;
        }
        EXPECT_EQ(list[lines].functionGroup, 0) << c.code;

        // Its function's bars are put in their place again, and the new line is left alone.
        if (c.code == std::string_view("PANL")) prompter.type("Opening #1", "1,2");
        // The same first and last lines must come back: a larger group would mean that old bars
        // were left beside the new ones, or that the added line was drawn into the function.
        ASSERT_EQ(functionLineRegenerate(list, 1, list[1], release.release, release.units(), station.shop, prompter),
                  group)
            << c.code;
        EXPECT_EQ(list.size(), lines) << c.code;
        EXPECT_EQ(list[lines].dim[c.edited], c.length) << c.code;
    }
}

} // namespace
} // namespace torvik
