#include <gmock/gmock.h>

#include "cad/calls/call_remap.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

// A copy takes the number of its new call in every call-number text, keeping what follows the number; a copy that
// belongs to no call keeps none. An import moves each call up by its offset. Library marks and texts that hold no
// call number stay as they are.
TEST(CallTags, CopiesAndImportsNameTheirNewCalls) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        int callNo; // for a copy
        int offset; // for an import, in place of a copy when not 0
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"a plain tag", {" 5"}, 41, 0, {" 41"}},
        {"a circle that is no opening", {" 5  SA"}, 41, 0, {" 41  SA"}},
        {"a second tag", {" 5", " 7"}, 41, 0, {" 41", " 41"}},
        {"no call", {" 5  SA"}, 0, 0, {}},
        {"a library mark", {" 5", "HANDLE = 2F - LIB = WALLS"}, 41, 0, {" 41", "HANDLE = 2F - LIB = WALLS"}},
        {"not a call number", {"SA", " 123456"}, 41, 0, {"SA", " 123456"}},
        {"an import", {" 5  SA", " 0"}, 0, 12, {" 17  SA", " 0"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TestDrawing here;
        const Handle entity = here.drawing.add(LineShape{{0, 0}, {1, 0}});
        here.drawing.setExtendedData(entity, each.texts);
        if (each.offset != 0)
            shiftEntityCalls(here.drawing, entity, each.offset);
        else
            retagCopiedEntity(here.drawing, entity, each.callNo);
        EXPECT_EQ(here.drawing.extendedData(entity), each.expected);
    }
}

} // namespace
} // namespace torvik
