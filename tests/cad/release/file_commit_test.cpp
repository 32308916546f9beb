#include "cad/release/file_commit.h"
#include "support/memory_disk.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

constexpr const char* record = R"(F:\QUENRA\DATA\1234-1.DET.SAVING)";
constexpr const char* list = R"(F:\QUENRA\DATA\1234-1.DET)";
constexpr const char* drawing = R"(F:\QUENRA\DATA\CADDWGS\1234-1.DXF)";

class CommitRecords : public testing::Test {
protected:
    const std::vector<std::string> own{list, drawing};
    CommitRecords() {
        disk.addDrive('F');
        disk.put(list, "old list");
        disk.put(drawing, "old drawing");
    }
    MemoryDisk disk;
};

// The record names the files on its own drive without the letter: a workstation that has the shared drive as G:
// finds G:\QUENRA\DATA\... in it.
TEST_F(CommitRecords, NameTheFilesOfTheirOwnDriveWithoutItsLetter) {
    {
        FileCommit commit(record, {list, drawing}, disk);
        commit.write(list, "new list");
        EXPECT_EQ(disk.read(record),
                  "STAGED\r\n\\QUENRA\\DATA\\1234-1.DET\r\n\\QUENRA\\DATA\\CADDWGS\\1234-1.DXF\r\nEND\r\n");
        // Just before a database commits the rows that go with them, the files written aside and the rows' print.
        commit.noteRows("00C0FFEE");
        EXPECT_EQ(disk.read(record), "STAGED\r\n\\QUENRA\\DATA\\1234-1.DET\r\nROWS 00C0FFEE\r\nEND\r\n");
    }
    EXPECT_EQ(disk.read(list), "old list");
    EXPECT_FALSE(disk.has(record));
}

// A save cut off after its record said that every new file was there is finished by whoever opens the release
// next, under whichever letter that workstation gives the drive; one cut off before is undone. A record that notes
// the rows of a database is finished when they are those that it notes: they were committed after the files were
// all written aside, and before the record could say so.
TEST_F(CommitRecords, AreFinishedWhenCommittedAndUndoneWhenOnlyStaged) {
    struct Case {
        const char* name;
        const char* state;
        const char* listAfter;
        const char* drawingAfter;
        const char* rows = "";
    };
    const RowsHold committedRows = [](std::string_view print) { return print == "00C0FFEE"; };
    for (const Case& each : {Case{"committed", "COMMITTED", "new list", "new drawing"},
                             Case{"staged", "STAGED", "old list", "old drawing"},
                             Case{"cut before its end", "COMMITTED", "old list", "old drawing"},
                             Case{"staged, rows committed", "STAGED", "new list", "new drawing", "00C0FFEE"},
                             Case{"staged, rows not committed", "STAGED", "old list", "old drawing", "0BAD0BAD"}}) {
        SCOPED_TRACE(each.name);
        disk.put(list, "old list");
        disk.put(drawing, "old drawing");
        disk.put(FileCommit::aside(list), "new list");
        disk.put(FileCommit::aside(drawing), "new drawing");
        const bool whole = std::string_view(each.name) != "cut before its end";
        const std::string rows = *each.rows ? "ROWS " + std::string(each.rows) + "\r\n" : "";
        disk.put(record, std::string(each.state) +
                             "\r\n\\QUENRA\\DATA\\1234-1.DET\r\n\\QUENRA\\DATA\\CADDWGS\\1234-1.DXF\r\n" + rows +
                             (whole ? "END\r\n" : ""));
        EXPECT_EQ(finishOrUndoCommit(record, own, disk, committedRows), !whole ? CommitFound::Unreadable
                                                                        : std::string_view(each.listAfter) == "new list"
                                                                            ? CommitFound::Finished
                                                                            : CommitFound::Undone);
        EXPECT_EQ(disk.read(list), each.listAfter);
        EXPECT_EQ(disk.read(drawing), each.drawingAfter);
        EXPECT_FALSE(disk.has(FileCommit::aside(list)));
        EXPECT_FALSE(disk.has(FileCommit::aside(drawing)));
        EXPECT_FALSE(disk.has(record));
    }
}

// Bytes that are no record (another program's, or a crash's) undo the save with the files of the set alone: a path
// that they happen to name elsewhere is never touched, even in a record that ends as written.
TEST_F(CommitRecords, TouchOnlyTheirOwnFilesWhateverTheRecordNames) {
    const std::string elsewhere = R"(F:\QUENRA\DATA\OTHER.DET)";
    for (const std::string& bytes :
         {std::string("\x8f\x03\xfa\r\n\xc4\\QUENRA\\\x01\nEND\r\n\x7f", 21),
          std::string("COMMITTED\r\n\\QUENRA\\DATA\\OTHER.DET\r\n\\QUENRA\\DATA\\1234-1.DET\r\nEND\r\n")}) {
        disk.put(list, "old list");
        disk.put(elsewhere, "other list");
        disk.put(FileCommit::aside(elsewhere), "not ours");
        disk.put(FileCommit::aside(list), "new list");
        disk.put(record, bytes);
        const bool junk = !bytes.starts_with("COMMITTED");
        EXPECT_EQ(finishOrUndoCommit(record, own, disk), junk ? CommitFound::Unreadable : CommitFound::Finished);
        EXPECT_EQ(disk.read(list), junk ? "old list" : "new list");
        EXPECT_FALSE(disk.has(FileCommit::aside(list)));
        EXPECT_EQ(disk.read(elsewhere), "other list");
        EXPECT_EQ(disk.read(FileCommit::aside(elsewhere)), "not ours");
        EXPECT_FALSE(disk.has(record));
    }
    EXPECT_EQ(finishOrUndoCommit(record, own, disk), CommitFound::Nothing);
}

} // namespace
} // namespace torvik
