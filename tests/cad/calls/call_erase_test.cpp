#include <gmock/gmock.h>

#include <set>

#include "cad/calls/call_erase.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

using testing::UnorderedElementsAreArray;

/// Call 1 is a bar laid over an outline that the detailer picked, with its label, a hook marker, a callout text and
/// its leader; call 2 has a text of its own.
struct DrawnCall : TestDrawing {
    DrawnCall() {
        const auto add = [this](const Shape& shape, std::initializer_list<std::pair<int, bool>> links) {
            const Handle handle = drawing.add(shape);
            for (const auto& [callNo, flag] : links) calls.addLink(handle, callNo, flag);
            return handle;
        };
        outline = add(LineShape{{0, 0}, {0, 50}}, {{1, false}});
        drawing.setExtendedData(outline, {" 2", " 1"});
        bar = add(LineShape{{0, 0}, {100, 0}}, {{1, false}});
        label = add(TextShape{.text = "12-#6 MK 601", .at = {40, 2}}, {{1, false}});
        marker = add(CircleShape{{0, 0}, 1}, {{1, false}});
        callout = add(TextShape{.text = "3 #5 x 20-06", .at = {10, 100}}, {{1, true}});
        leader = add(LeaderShape{.points = {{50, 0}, {10, 100}}}, {{1, true}});
        other = add(TextShape{.text = "OTHER", .at = {200, 100}}, {{2, true}});
        CallRecord& call = tables.call(1);
        call.outlineHandle = outline;
        call.keepPickedOutline = true;
    }

    std::set<Handle> standing() const {
        const std::vector<Handle> all = drawing.entities();
        return {all.begin(), all.end()};
    }
    /// As the link table has it, read afresh.
    std::vector<Handle> linkedTo(int callNo) const {
        DrawingCompanions read = tables;
        std::vector<Handle> handles;
        for (const CallIndex::Link& link : CallIndex(read).linksOf(callNo)) handles.push_back(link.handle);
        return handles;
    }

    DrawingCompanions tables;
    CallIndex calls{tables};
    Handle outline, bar, label, marker, callout, leader, other;
};

// Whatever an erase leaves standing of the call is still linked to it, so that the next erase takes it; only a
// picked outline that is kept goes back to the detailer. The other call keeps its text.
TEST(CallErase, TakesWhatItIsAskedAndLeavesTheRestLinked) {
    struct Case {
        const char* name;
        CallErase what;
        std::vector<Handle DrawnCall::*> stays;
        std::vector<Handle DrawnCall::*> unlinked;
        Handle DrawnCall::*keep = nullptr;
    };
    const std::vector<Case> cases{
        {"everything", {}, {}, {}},
        {"everything but the picked outline",
         {.keepPickedOutline = true},
         {&DrawnCall::outline},
         {&DrawnCall::outline}},
        {"everything but the leader", {.keepLeaders = true}, {&DrawnCall::leader}, {}},
        {"the callout text",
         {.part = CallErase::Part::CalloutText},
         {&DrawnCall::outline, &DrawnCall::bar, &DrawnCall::label, &DrawnCall::marker},
         {}},
        {"the bars, over the outline kept",
         {.part = CallErase::Part::Bars},
         {&DrawnCall::outline, &DrawnCall::callout, &DrawnCall::leader},
         {},
         &DrawnCall::outline},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DrawnCall fresh;
        std::set<Handle> expected{fresh.other};
        for (const auto member : each.stays) expected.insert(fresh.*member);
        CallErase what = each.what;
        if (each.keep) what.keep = fresh.*each.keep;
        const int erased = eraseCallEntities(fresh.drawing, fresh.calls, 1, what);
        EXPECT_EQ(fresh.standing(), expected);
        EXPECT_EQ(erased, 6 - static_cast<int>(each.stays.size()));
        std::vector<Handle> linked;
        for (const auto member : each.stays)
            if (!std::ranges::count(each.unlinked, member)) linked.push_back(fresh.*member);
        EXPECT_THAT(fresh.linkedTo(1), UnorderedElementsAreArray(linked));
        EXPECT_THAT(fresh.linkedTo(2), UnorderedElementsAreArray({fresh.other}));
        // A picked outline given back carries call 1 no more, and keeps what else it carried.
        if (each.what.keepPickedOutline) {
            EXPECT_EQ(fresh.drawing.extendedData(fresh.outline), std::vector<std::string>{" 2"});
        }
        EXPECT_EQ(eraseCallEntities(fresh.drawing, fresh.calls, 1, {}), static_cast<int>(linked.size()))
            << "a second erase takes what the first kept";
    }
}

} // namespace
} // namespace torvik
