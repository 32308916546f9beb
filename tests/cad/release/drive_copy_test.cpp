#include "cad/release/drive_copy.h"
#include "release_fixture.h"
#include "support/junk_bytes.h"

namespace torvik {
namespace {

// A copy back from E:\IN of a 1234-1.DET of random bytes: a header alone, one with part of a line, one with two lines.
// Nothing is asked of it, and the release keeps its list and its file.
TEST_F(ReleaseLife, ACopyBackOfAJunkFileIsRefusedBeforeAnythingIsAsked) {
    openWithLines(2);
    const std::string before = disk.read(det);
    disk.addDrive('E');
    disk.makeFolder("E:\\IN\\");
    for (const std::size_t size : {3000U, 3100U, 4000U}) {
        SCOPED_TRACE(size);
        disk.put("E:\\IN\\1234-1.DET", junkBytes(size, 9));
        prompter.messages.clear();
        copyToFromFloppyAsk({.place = "E:\\IN", .toDrive = false, .withDrawingAndCompanions = false},
                            *session.release(), cad.session, station);
        EXPECT_TRUE(prompter.told("1234-1.DET - File could not be read"));
        EXPECT_TRUE(prompter.told("its header holds what no bar list holds"));
        EXPECT_EQ(disk.read(det), before);
        EXPECT_EQ(quantities(), (Quantities{1, 2}));
    }
}

} // namespace
} // namespace torvik
