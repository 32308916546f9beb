#include "typing/typing_rule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Where a key or click goes, from the steps in front as plain data: the screen, and what the program brought up over
// it.
namespace torvik::typing {
namespace {

std::shared_ptr<Step> screen() {
    auto step = std::make_shared<Step>();
    step->asked = Asked::ByCommand;
    step->seenAt = -1e12;
    return step;
}

/// A step brought up by key number `opener` at 1000 ms and shown at once.
std::shared_ptr<Step> step(int number, Asked asked, Opened by, int opener = 3) {
    auto made = std::make_shared<Step>();
    made->number = number;
    made->asked = asked;
    made->openedBy = by;
    made->openerKey = opener;
    made->seenAt = 1000;
    made->mappedAt = 1000;
    made->readableFrom = 1000;
    return made;
}

Steps over(std::vector<std::shared_ptr<Step>> above) {
    Steps steps{.open = {screen()}, .activeSince = 0};
    for (auto& each : above) steps.open.push_back(std::move(each));
    return steps;
}

struct Case {
    std::string name;
    Steps steps;
    /// Key number 5, given at the step that stood in front at that moment.
    double at = 0;
    Act act = Act::Key;
    Fate fate = Fate::Deliver;
    /// The step that it belongs to once the rule has followed it on.
    int endsAt = 0;
    Over over = Over::Nothing;
    /// Of a release, its press.
    int pressedAs = 0;
};

std::vector<Case> keyCases() {
    std::vector<Case> cases;
    cases.push_back({"at the screen alone", over({}), 500, Act::Key, Fate::Deliver, 0});
    cases.push_back(
        {"behind a question on data", over({step(1, Asked::OnData, Opened::ByKey)}), 1500, Act::Key, Fate::Wait, 0});
    // Whatever brought it up, typed after it was seen, a question on data takes none of it.
    cases.push_back({"behind a question on data that the program brought up",
                     over({step(1, Asked::OnData, Opened::Otherwise)}), 5000, Act::Key, Fate::Wait, 0});
    {
        Case taken{"at a question on data given the keyboard", over({step(1, Asked::OnData, Opened::ByKey)}), 1300};
        taken.steps.open[1]->takenAt = 1200;
        taken.endsAt = 1;
        cases.push_back(std::move(taken));
    }
    cases.push_back({"behind a question always asked that a key brought up",
                     over({step(1, Asked::Always, Opened::ByKey)}), 1100, Act::Key, Fate::Wait, 0});
    cases.push_back({"at a question always asked, once it could be read", over({step(1, Asked::Always, Opened::ByKey)}),
                     1600, Act::Key, Fate::Deliver, 1});
    cases.push_back({"ahead of a question always asked that a click brought up",
                     over({step(1, Asked::Always, Opened::ByClick)}), 1100, Act::Key, Fate::Drop, 0});
    {
        // The click answered a command's prompt, as Okay at the file search: what was typed after it was for the
        // command's next steps.
        Case answered{"ahead of a question always asked that a click at a command's prompt brought up",
                      over({step(1, Asked::Always, Opened::ByClick)}),
                      1100,
                      Act::Key,
                      Fate::Wait,
                      0};
        answered.steps.open[1]->afterPrompt = true;
        cases.push_back(std::move(answered));
    }
    cases.push_back({"ahead of a command's prompt, after the key that asked for it",
                     over({step(1, Asked::ByCommand, Opened::ByKey)}), 900, Act::Key, Fate::Deliver, 1});
    cases.push_back({"ahead of a command's prompt, before the key that asked for it",
                     over({step(1, Asked::ByCommand, Opened::ByKey, 7)}), 900, Act::Key, Fate::Wait, 0});
    cases.push_back({"on through a prompt to a question on data over it",
                     over({step(1, Asked::ByCommand, Opened::ByKey), step(2, Asked::OnData, Opened::ByKey, 4)}), 900,
                     Act::Key, Fate::Wait, 1});
    {
        Case givenUp{"typed for a command given up", over({}), 500, Act::Key, Fate::Drop, 0};
        givenUp.steps.givenUp.push_back({.from = 3, .to = 8});
        cases.push_back(std::move(givenUp));
    }
    // Past an entry that a question refused: what was pressed before it could be read was for the cells after. Mapped
    // at 1000, it is read by 1600, unless the detailer went to another program before then: it is read only 600 ms
    // after they came back. Once read, it stays read through a later return.
    const struct {
        std::optional<double> left;
        double back;
        double at;
        Fate fate;
    } refusals[] = {
        {std::nullopt, 0, 1500, Fate::Drop}, {std::nullopt, 0, 1700, Fate::Wait}, {2000, 3000, 1700, Fate::Wait},
        {1200, 3000, 1700, Fate::Drop},      {1200, 3000, 3500, Fate::Drop},      {1200, 3000, 3600, Fate::Wait},
    };
    for (const auto& each : refusals) {
        Case refused{"typed on past a refused entry at " + std::to_string(int(each.at)) + ", away from " +
                         std::to_string(int(each.left.value_or(-1))),
                     over({step(2, Asked::OnData, Opened::ByKey, 6)}),
                     each.at,
                     Act::Key,
                     each.fate,
                     0};
        if (each.left) {
            refused.steps.activeAt(*each.left, false);
            refused.steps.activeAt(each.back, true);
        }
        refused.steps.givenUp.push_back({.from = 3, .to = 9, .refusedBy = refused.steps.open[1]});
        cases.push_back(std::move(refused));
    }
    {
        Case ended{"for a step that the program ended", over({}), 1700, Act::Key, Fate::Drop, 1};
        auto gone = step(1, Asked::Always, Opened::ByKey);
        gone->endedAt = 1800;
        gone->ended = Ended::Otherwise;
        ended.steps.ended.push_back(gone);
        cases.push_back(std::move(ended));
    }
    {
        Case ended{"for a step that a key ended", over({}), 1700, Act::Key, Fate::Deliver, 0};
        auto gone = step(1, Asked::Always, Opened::ByKey);
        gone->endedAt = 1650;
        gone->ended = Ended::ByKey;
        gone->handedTo = ended.steps.open.front();
        ended.steps.ended.push_back(gone);
        cases.push_back(std::move(ended));
    }
    // Key 4 answered the question, and a notice came up: the release of that key was typed at nothing after it, and
    // is dropped, where the release of another key waits behind the notice as any key does.
    for (const auto& [pressedAs, fate] : {std::pair{4, Fate::Drop}, std::pair{2, Fate::Wait}}) {
        Case release{"the release of key " + std::to_string(pressedAs) + " after key 4 ended its step",
                     over({step(2, Asked::OnData, Opened::ByKey, 4)}),
                     1700,
                     Act::Key,
                     fate,
                     0};
        auto gone = step(1, Asked::OnData, Opened::ByKey);
        gone->takenAt = 1200;
        gone->endedAt = 1650;
        gone->ended = Ended::ByKey;
        gone->endingKey = 4;
        gone->handedTo = release.steps.open.front();
        release.steps.ended.push_back(gone);
        release.pressedAs = pressedAs;
        cases.push_back(std::move(release));
    }
    // An Alt letter pressed at the screen, as while a notice stood, is judged when its turn comes against the question
    // in front then, by its own time.
    cases.push_back({"an Alt letter pressed before the question in front came",
                     over({step(1, Asked::OnData, Opened::ByKey)}), 500, Act::AltLetter, Fate::Early, 1});
    cases.push_back({"an Alt letter pressed once the question in front could be read",
                     over({step(1, Asked::OnData, Opened::ByKey)}), 1600, Act::AltLetter, Fate::Answer, 1});
    for (const Over box : {Over::Notice, Over::Progress})
        cases.push_back({"under a notice or progress bar", over({}), 500, Act::Key, Fate::Wait, 0, box});
    cases.push_back({"Esc at a progress bar", over({}), 500, Act::Escape, Fate::Deliver, 0, Over::Progress});
    return cases;
}

TEST(TypingRule, KeysGoInWaitOrAreDroppedByWhatStandsInFront) {
    for (Case& each : keyCases()) {
        Typed key{
            .number = 5, .act = each.act, .at = each.at, .pressedAs = each.pressedAs, .step = each.steps.at(each.at)};
        EXPECT_EQ(fateOf(key, each.steps, {.over = each.over}), each.fate) << each.name;
        EXPECT_EQ(key.step->number, each.endsAt) << each.name;
    }
}

TEST(TypingRule, DuringAnOutsideWaitOnlyEscAtItsSeenBoxGoesIn) {
    Steps steps = over({});
    steps.waits.push_back(std::make_shared<OutsideWait>(OutsideWait{.startedAt = 100, .boxSeenAt = 400}));
    const struct {
        Act act;
        double at;
        Over over;
        Fate fate;
    } cases[] = {
        {Act::Key, 800, Over::WaitBox, Fate::Wait},
        {Act::Escape, 600, Over::WaitBox, Fate::Wait},
        {Act::Escape, 700, Over::WaitBox, Fate::Deliver},
        {Act::Escape, 700, Over::Notice, Fate::Wait},
    };
    for (const auto& each : cases) {
        Typed key{.number = 5, .act = each.act, .at = each.at, .step = steps.at(each.at)};
        EXPECT_EQ(fateOf(key, steps, {.over = each.over}), each.fate) << int(each.act) << " at " << each.at;
    }
    // Typed before the wait's end could be seen, a key goes past what came up after it, which the user did not see.
    steps.waits.front()->endedAt = 900;
    EXPECT_TRUE(steps.duringWait(1100));
    EXPECT_FALSE(steps.duringWait(1200));
}

// Alt and a letter, or a click, answers a question on data once it has been read: 0.6 s after the later of its map and
// this program's becoming the one in front.
TEST(TypingRule, AQuestionOnDataIsAnsweredOnlyOnceItCouldBeRead) {
    const struct {
        std::optional<double> mapped;
        std::optional<double> activeSince;
        double at;
        Fate fate;
    } cases[] = {
        {std::nullopt, 0, 5000, Fate::Early},    {1000, 0, 900, Fate::Early},     {1000, 0, 1599, Fate::Early},
        {1000, 0, 1600, Fate::Answer},           {1000, 1300, 1800, Fate::Early}, {1000, 1300, 1900, Fate::Answer},
        {1000, std::nullopt, 5000, Fate::Early},
    };
    for (const Act act : {Act::AltLetter, Act::Click})
        for (const auto& each : cases) {
            Steps steps = over({step(1, Asked::OnData, Opened::ByKey)});
            steps.activeSince = each.activeSince;
            steps.open[1]->readableFrom.reset();
            if (each.mapped) steps.mapped(*steps.open[1], *each.mapped);
            Typed given{.number = 5, .act = act, .at = each.at, .step = steps.open[1]};
            EXPECT_EQ(fateOf(given, steps, {.question = steps.open[1]}), each.fate)
                << "mapped " << each.mapped.value_or(-1) << ", active since " << each.activeSince.value_or(-1)
                << ", given at " << each.at;
        }
    // Read, and then the detailer went to another program and came back to it: it is read again first.
    for (const auto& [at, fate] : {std::pair{3500.0, Fate::Early}, std::pair{3600.0, Fate::Answer}}) {
        Steps steps = over({step(1, Asked::OnData, Opened::ByKey)});
        steps.activeAt(2000, false);
        steps.activeAt(3000, true);
        Typed given{.number = 5, .act = Act::AltLetter, .at = at, .step = steps.open[1]};
        EXPECT_EQ(fateOf(given, steps, {}), fate) << "given at " << at;
    }
}

// A click as it comes and at its turn in the queue, from what the window system says of its window: a question on data
// mapped at 1000 is read by 1600; one always asked, shown at 1000, by 1600 too.
TEST(TypingRule, AClickAnswersWaitsBehindAQuestionOrIsDroppedBehindABox) {
    enum class On : std::uint8_t { Screen, Question, BehindQuestion, BehindAlways, BehindNoStep };
    const struct {
        const char* name;
        On on;
        Act act;
        double at;
        Fate fate;
        bool behind = false;
        Around in = {};
        bool pressDropped = false;
    } cases[] = {
        {"on a question once it could be read", On::Question, Act::Click, 1600, Fate::Answer},
        {"on a question before it could be read", On::Question, Act::Click, 1500, Fate::Early},
        {"on a question, behind keys that go in first",
         On::Question,
         Act::Click,
         1600,
         Fate::Wait,
         false,
         {.keysGoFirst = true}},
        {"on a question, after a click held behind it",
         On::Question,
         Act::Click,
         1600,
         Fate::Answer,
         false,
         {.clickWaits = true}},
        {"the release of a press dropped there", On::Question, Act::Release, 1700, Fate::Drop, false, {}, true},
        {"the double click of a press that answered", On::Question, Act::DoubleClick, 1700, Fate::Deliver},
        {"the second press of a double click begun before it came",
         On::Question,
         Act::Click,
         1100,
         Fate::Wait,
         true,
         {.firstPressAt = 900}},
        {"the second press of a double click begun after it showed",
         On::Question,
         Act::Click,
         1700,
         Fate::Answer,
         false,
         {.firstPressAt = 1400}},
        {"on a question while a timed notice stands",
         On::Question,
         Act::Click,
         1700,
         Fate::Drop,
         false,
         {.over = Over::Notice}},
        {"before a wait's box is up", On::Screen, Act::Click, 1700, Fate::Wait, false, {.over = Over::WaitComing}},
        {"behind a question on data", On::BehindQuestion, Act::Click, 5000, Fate::Wait, true},
        {"its release behind a question on data", On::BehindQuestion, Act::Release, 5000, Fate::Wait, true},
        {"behind a question always asked, before it could be read", On::BehindAlways, Act::Click, 1500, Fate::Wait,
         true},
        // Behind any other box it goes in as the window system's own click, which the box keeps from its window.
        {"behind a question always asked, once read", On::BehindAlways, Act::Click, 1700, Fate::Deliver},
        {"its release behind a box", On::BehindAlways, Act::Release, 1700, Fate::Deliver},
        {"behind a box that is no step", On::BehindNoStep, Act::Click, 1700, Fate::Deliver},
        {"at the screen, after keys that go in first",
         On::Screen,
         Act::Click,
         1700,
         Fate::Wait,
         false,
         {.keysGoFirst = true}},
        {"at the screen, after a click that waits",
         On::Screen,
         Act::Click,
         1700,
         Fate::Wait,
         false,
         {.clickWaits = true}},
        {"at the screen", On::Screen, Act::Click, 1700, Fate::Deliver},
    };
    for (const auto& each : cases) {
        Steps steps = over({step(1, each.on == On::BehindAlways ? Asked::Always : Asked::OnData, Opened::ByKey)});
        Around in = each.in;
        if (each.on == On::Question) in.question = steps.open[1];
        in.behindBox = each.on == On::BehindQuestion || each.on == On::BehindAlways || each.on == On::BehindNoStep;
        if (each.on == On::BehindQuestion || each.on == On::BehindAlways) in.box = steps.open[1];
        Typed click{.number = 5, .act = each.act, .at = each.at, .step = steps.at(each.at)};
        click.pressDropped = each.pressDropped;
        EXPECT_EQ(fateOf(click, steps, in), each.fate) << each.name;
        EXPECT_EQ(click.behind, each.behind) << each.name;
    }
    // Held behind a question that has since been answered, a click waits for the keys ahead of it that still wait.
    Steps steps = over({});
    Typed held{.number = 5, .act = Act::Click, .at = 1700, .step = steps.front(), .behind = true};
    EXPECT_EQ(fateOf(held, steps, Around{.keysWait = true}), Fate::Wait);
    EXPECT_EQ(fateOf(held, steps, Around{}), Fate::Deliver);
    // Behind a box that no question stands in, it waits for that box, and one not held goes in.
    EXPECT_EQ(fateOf(held, steps, Around{.behindBox = true}), Fate::Wait);
    held.behind = false;
    EXPECT_EQ(fateOf(held, steps, Around{.behindBox = true}), Fate::Deliver);
    // Its window still kept from it by a box whose step is over, it is dropped, and its release with it.
    for (const Act act : {Act::Click, Act::Release}) {
        held.act = act;
        EXPECT_EQ(fateOf(held, steps, Around{.blocked = true}), Fate::Drop) << int(act);
    }
}

} // namespace
} // namespace torvik::typing
