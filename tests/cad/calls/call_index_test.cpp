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

/// Fails where the index answers otherwise than one made afresh from the same tables.
void expectAgreesWithFreshIndex(const CallIndex& index, DrawingCompanions& tables, std::string_view step) {
    const CallIndex fresh(tables);
    EXPECT_EQ(linksIn(index.links()), linksIn(fresh.links())) << step;
    for (int callNo = 1; callNo <= 4; ++callNo)
        EXPECT_EQ(linksIn(index.linksOf(callNo)), linksIn(fresh.linksOf(callNo))) << step << ", call " << callNo;
    for (const Handle handle : {"A1", "B2", "SHARED", "C3", "B2F", "A1F", "D1", "E4", "OUT"}) {
        EXPECT_EQ(index.callsOf({{handle}}), fresh.callsOf({{handle}})) << step << ", " << handle;
        EXPECT_EQ(index.structuresOf(handle), fresh.structuresOf(handle)) << step << ", " << handle;
        EXPECT_EQ(index.firstFlaggedCallOf(handle), fresh.firstFlaggedCallOf(handle)) << step << ", " << handle;
    }
}

struct KeptIndex : testing::Test {
    KeptIndex() {
        index.addLink("A1", 1, true);
        index.addLink("B2", 2, true);
        index.addLink("SHARED", 1, false);
        index.addLink("SHARED", 2, false);
        index.addLink("C3", 3, true);
        index.addLink("B2F", 2, false);
        index.addLink("A1F", 1, false);
    }

    DrawingCompanions tables;
    CallIndex index{tables};
};

// After links are removed, the index answers as one made afresh from the table does: for every call, every entity
// and in the table's order, with an entity that two calls share still known by the call that keeps it.
TEST_F(KeptIndex, RemovingACallsLinksLeavesTheIndexAsAFreshOne) {
    EXPECT_EQ(index.removeLinks(1, true).size(), 1U);
    expectAgreesWithFreshIndex(index, tables, "the text of call 1");
    EXPECT_EQ(index.removeLinks(2, false).size(), 3U);
    expectAgreesWithFreshIndex(index, tables, "all of call 2");
    EXPECT_EQ(index.callsOf({{"SHARED"}}), std::vector<int>{1});
    EXPECT_TRUE(index.removeLinks(2, false).empty());
    EXPECT_EQ(linksIn(index.linksOf(3)), (Links{{"C3", 3, true}}));
    index.addLink("D1", 1, true);
    expectAgreesWithFreshIndex(index, tables, "a link added after the removals");
}

// The index lives as long as the release, through commands that redraw, commands that take their changes back by
// putting the tables back as they were, outlines changed in their records, and the release read anew.
TEST_F(KeptIndex, CatchesUpWithTablesChangedAroundIt) {
    index.catchUp();
    index.removeLinks(2, true);
    index.addLink("B2", 2, true);
    expectAgreesWithFreshIndex(index, tables, "a callout drawn again");

    const DrawingCompanions before = tables;
    index.removeLinks(1, false);
    index.addLink("D1", 1, true);
    index.addLink("E4", 4, false);
    tables = before;
    index.catchUp();
    expectAgreesWithFreshIndex(index, tables, "a command taken back");
    EXPECT_EQ(linksIn(index.linksOf(1)).size(), 3U);

    tables.call(3).outlineHandle = "OUT";
    index.catchUp();
    EXPECT_EQ(index.structuresOf("out"), std::vector<int>{3});
    expectAgreesWithFreshIndex(index, tables, "an outline given to a call");

    // Another release whose table has as many rows, differing only in a call number, and one with fewer rows that
    // is added to before anything catches up.
    DrawingCompanions other = before;
    other.entityLinks[2].callNumber = 4;
    tables = other;
    index.catchUp();
    expectAgreesWithFreshIndex(index, tables, "another release of as many links");
    tables = DrawingCompanions{{before.entityLinks.front()}, {}};
    index.addLink("D1", 1, true);
    expectAgreesWithFreshIndex(index, tables, "a shorter table added to");
    EXPECT_EQ(linksIn(index.links()), (Links{{"A1", 1, true}, {"D1", 1, true}}));
}
} // namespace
} // namespace torvik
