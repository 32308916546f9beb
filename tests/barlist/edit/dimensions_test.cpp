/*
 * Enters bend dimensions through engine.enterDimension, as the popup does, and through
 * engine.edit, as the grid does, and checks the values, holds, sounds and notices. An entry can be
 * a length, a number of bar diameters, an angle ending in "<", an "=" or a pick with P, and what
 * it gives depends on the bend type and the dimensions already there. The popup changes the one
 * dimension it is given, while an angle in the grid may fill two or go to another letter. Values
 * are in quarter inches.
 */
#include "barlist/edit/dimension_entry.h"
#include "support/entry_bench.h"

namespace torvik {
namespace {

class DimensionEntry : public EntryBench {
protected:
    // Many cases fill a single leg and count sounds exactly, so the check for gaps is off; the
    // test of that warning turns it on again.
    DimensionEntry() { settings.extraDimCheck = false; }
};

struct Case {
    const char* type;
    const char* before;
    Dim dim;
    const char* typed;
    const char* after;
    // Error sounds expected. An entry can sound and still be stored, as 120< is.
    int errors = 0;
};

TEST_F(DimensionEntry, InThePopupChangesOneDimension) {
    // With C400, "=" sets H at 45 degrees, 400 x 0.7071 = 283, and 30< gives 200. 120< makes K
    // -200, stored as 200 with a sound. From H200, K is 200 / tan 30 = 346. 90< for H sounds twice
    // and clears the old H9. On type 37 an angle gives an arc: 40 x pi / 2 = 62.8, cut to 62; 400<
    // is more than a circle but still gives 279.
    const Case cases[] = {
        {"17", "", Dim::B, "2-032", "B110"},
        {"17", "", Dim::B, "48D", "B120"},
        {"2", "", Dim::A, "-", "A40"},
        {"2", "", Dim::A, "s90", "A40"},
        {"17", "C96", Dim::C, "-", "C96"},
        {"17", "B96", Dim::B, "P", "B96", 1},
        {"3", "C400", Dim::H, "=", "C400 H283"},
        {"3", "C400", Dim::H, "30<", "C400 H200"},
        {"3", "C400", Dim::K, "120<", "C400 K200", 1},
        {"3", "H200", Dim::K, "30<", "H200 K346"},
        {"3", "C400 H9", Dim::H, "90<", "C400", 2},
        {"82A", "B96", Dim::H, "=", "B96 H68"},
        {"37", "R40", Dim::B, "90<", "B62 R40"},
        {"37", "R40", Dim::B, "400<", "B279 R40", 1},
        // No rule makes anything of these, and they must not pass for feet.
        {"3", "B48", Dim::B, "30<", "B48", 1},
        {"14", "A48", Dim::A, "30<", "A48", 1},
        {"37", "B48", Dim::B, "90<", "B48", 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.type) + " " + each.typed);
        load({bentLine(each.type, dimsOf(each.before))});
        prompter.sounds.clear();
        if (std::string_view(each.typed) == "P") prompter.answer("Entity not selected", Answer::No);
        engine.enterDimension(1, each.dim, each.typed);
        EXPECT_EQ(list[1].dim, dimsOf(each.after));
        // The popup entry fills a leg without adding the legs up, so the tag length stays 0.
        EXPECT_EQ(list[1].tagLen, 0);
        EXPECT_EQ(prompter.errorSounds(), each.errors);
    }
}

// A pick that finds no length keeps the value and its hold, says why under the grid, and so leaves the other lines of
// the mark nothing to take, in the grid and in the popup alike.
TEST_F(DimensionEntry, APickThatFindsNoLengthKeepsTheValueAndSaysWhy) {
    struct Miss {
        std::optional<PickedShape> shape;
        std::deque<std::optional<Point>> points; ///< When no entity is picked, and the question answered No.
        const char* notice;
    };
    const auto entity = [](const char* name) { return PickedShape{.kind = PickedShape::Kind::Other, .name = name}; };
    const Miss misses[] = {
        {entity("TEXT"), {}, "The pick found a TEXT, which gives no length"},
        {entity("POINT"), {}, "The pick found a POINT, which gives no length"},
        {entity("ELLIPSE"), {}, "The pick found an ELLIPSE, which gives no length"},
        {entity(""), {}, "The pick found an entity, which gives no length"},
        {std::nullopt, {std::nullopt}, "Nothing was picked"},
        {std::nullopt, {Point{5, 5}, Point{5, 5}}, "What was picked measures 0"},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.notice);
        BarlineRecord bar = withMark(bentLine("17", dimsOf("B48 C192 D48")), "501");
        setOrClearHoldDimension(bar, Dim::D, 'H');
        load({bar, bar, straightLine(1, "5", 4 * 120, "502")});
        // Three picks follow, and each uses up its own shape, answer and points.
        for (int i = 0; i < 3; ++i) {
            drawing.shapes.push_back(miss.shape);
            if (!miss.shape) prompter.answer("Entity not selected", Answer::No);
            drawing.points.insert(drawing.points.end(), miss.points.begin(), miss.points.end());
        }
        prompter.sounds.clear();
        dialogs.notices.clear();

        // No answer is queued for matching the other line of mark 501, since a pick that misses
        // must not lead to that question.
        engine.edit(1, Field::DimD, "P");
        engine.edit(3, Field::Size, "4P");
        EXPECT_TRUE(engine.enterDimension(2, Dim::D, "P"));
        for (const LineNo number : {1, 2}) {
            EXPECT_EQ(list[number].dim, bar.dim);
            // A length typed without its letter would release the hold, so an unchanged hold shows
            // that the miss was not stored as an entry.
            EXPECT_EQ(list[number].holdDims, bar.holdDims);
            EXPECT_EQ(list[number].tagLen, bar.tagLen);
        }
        EXPECT_EQ(list[3].tagLen, 4 * 120);
        // The notices come in the order of the three edits; 48 quarters read as 1-00 and 480 as
        // 10-00.
        EXPECT_EQ(dialogs.notices, (std::vector<std::string>{std::string(miss.notice) + ": D stays 1-00.",
                                                             std::string(miss.notice) + ": the tag length stays 10-00.",
                                                             std::string(miss.notice) + ": D stays 1-00."}));
        EXPECT_EQ(prompter.errorSounds(), 3);
    }
}

// A length that is picked is held against the other lines of the mark as one that is typed: a line 24 inches long
// gives D 2-00 (96), which Yes gives line 2 too, and No keeps to line 1 under the mark Changeme.
TEST_F(DimensionEntry, APickedLengthIsHeldAgainstTheOtherLinesOfTheMark) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        const BarlineRecord bar = withMark(bentLine("17", dimsOf("B48 C192 D48")), "501");
        load({bar, bar});
        drawing.shapes.push_back(PickedShape{.kind = PickedShape::Kind::Line, .name = "LINE"});
        drawing.length = 24;
        prompter.answer("mark 501 to match LINE 1?", answer);
        engine.edit(1, Field::DimD, "P");
        EXPECT_EQ(list[1].dim[Dim::D], 96);
        EXPECT_EQ(list[2].dim[Dim::D], answer == Answer::Yes ? 96 : 48);
        EXPECT_EQ(list[1].mark.trimmed(), answer == Answer::Yes ? "501" : "Changeme");
    }
}

TEST_F(DimensionEntry, InTheGridAnAngleGivesBothOffsetsAndAnArcGoesToItsLetter) {
    load({bentLine("3", dimsOf("B96 C400 D96")), bentLine("37", dimsOf("R400"))});
    // The sloping C400 gives both offsets, 400 x sin 30 = 200 for H and 400 x cos 30 = 346 for K,
    // though the angle was typed under K.
    engine.edit(1, Field::DimK, "30<");
    EXPECT_EQ(list[1].dim[Dim::H], 200);
    EXPECT_EQ(list[1].dim[Dim::K], 346);

    // Typed under R, the angle still gives the arc: 400 x 1.5 x pi = 1884.96, stored in B as 1884,
    // while R keeps the radius.
    engine.edit(2, Field::DimR, "270<");
    EXPECT_EQ(list[2].dim[Dim::B], 1884);
    EXPECT_EQ(list[2].dim[Dim::R], 400);
    EXPECT_EQ(prompter.errorSounds(), 0);
}

TEST_F(DimensionEntry, HoldsTwoDimensionsOfOneKind) {
    load({bentLine("3", dimsOf("B110"))});
    // holdDims packs two letters, A as 1, B as 2 and so on, into hundreds and units; H holds are
    // positive and K holds negative. B then F gives 206, and a third H hold, D, takes the place of
    // F: 204. A K hold on C drops both: -300. E joins it as -305, and typing E without a letter
    // releases it.
    const std::tuple<Field, const char*, int> steps[] = {
        {Field::DimB, "2-032h", 200}, {Field::DimF, "4-0H", 206}, {Field::DimD, "1-0H", 204},
        {Field::DimC, "2-3K", -300},  {Field::DimE, "1K", -305},  {Field::DimE, "1", -300},
    };
    for (const auto& [field, typed, held] : steps) {
        engine.edit(1, field, typed);
        EXPECT_EQ(list[1].holdDims, held) << typed;
    }
    EXPECT_EQ(list[1].dim[Dim::B], 110);
}

TEST_F(DimensionEntry, WarnsOfAHoleAmongTheLegs) {
    settings.extraDimCheck = true;
    load({bentLine("17", dimsOf("B48"))});
    // D is filled while C is empty, a gap between B and D. The warning does not refuse the entry:
    // 1 foot is stored as 48.
    engine.edit(1, Field::DimD, "1");
    EXPECT_TRUE(prompter.told("MISSING BEND DIMENSION"));
    EXPECT_EQ(list[1].dim[Dim::D], 48);
}

TEST_F(DimensionEntry, ThePopupFollowsTheShopsOrderOfLetters) {
    load({bentLine("17", {})});
    settings.dimensionLetterOrder = "DCBAEFGJOHKR";
    settings.dimensionLetterOrderValid = true;
    // Type 17 asks for B, C and D alone, so the other letters of the order are passed over.
    EXPECT_EQ(engine.dimensionPrompts(1), (std::vector{Dim::D, Dim::C, Dim::B}));
}

} // namespace
} // namespace torvik
