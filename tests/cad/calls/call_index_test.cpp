#include <gmock/gmock.h>

#include "cad/calls/call_index.h"

namespace torvik {
namespace {

using Links = std::vector<std::tuple<Handle, int, bool>>;

Links linksIn(const std::vector<CallIndex::Link>& links) {
    Links found;
    for (const CallIndex::Link& link : links) found.emplace_back(link.handle, link.callNo, link.linkFlag);
    return found;
}

// After links are removed, the index answers as one made afresh from the table does: for every call, every entity
// and in the table's order, with an entity that two calls share still known by the call that keeps it.
TEST(CallIndex, RemovingACallsLinksLeavesTheIndexAsAFreshOne) {
    DrawingCompanions tables;
    CallIndex index(tables);
    index.addLink("A1", 1, true);
    index.addLink("B2", 2, true);
    index.addLink("SHARED", 1, false);
    index.addLink("SHARED", 2, false);
    index.addLink("C3", 3, true);
    index.addLink("B2F", 2, false);
    index.addLink("A1F", 1, false);

    const auto agreesWithFreshIndex = [&tables, &index](std::string_view step) {
        const CallIndex fresh(tables);
        EXPECT_EQ(linksIn(index.links()), linksIn(fresh.links())) << step;
        for (int callNo = 1; callNo <= 3; ++callNo)
            EXPECT_EQ(linksIn(index.linksOf(callNo)), linksIn(fresh.linksOf(callNo))) << step << ", call " << callNo;
        for (const Handle handle : {"A1", "B2", "SHARED", "C3", "B2F", "A1F"})
            EXPECT_EQ(index.callsOf({{handle}}), fresh.callsOf({{handle}})) << step << ", " << handle;
    };

    EXPECT_EQ(index.removeLinks(1, true).size(), 1U);
    agreesWithFreshIndex("the text of call 1");
    EXPECT_EQ(index.removeLinks(2, false).size(), 3U);
    agreesWithFreshIndex("all of call 2");
    EXPECT_EQ(index.callsOf({{"SHARED"}}), std::vector<int>{1});
    EXPECT_TRUE(index.removeLinks(2, false).empty());
    EXPECT_EQ(linksIn(index.linksOf(3)), (Links{{"C3", 3, true}}));
    index.addLink("D1", 1, true);
    agreesWithFreshIndex("a link added after the removals");
}

} // namespace
} // namespace torvik
