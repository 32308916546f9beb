/*
 * Checks the editing of unit price files, from single cells up to whole files. The fixture saves a
 * default file before it opens the editing, and the tests then compare cells, the lines on disk or
 * the reloaded table. Saving merges with what is on disk by material instead of writing the whole
 * table over it.
 */
#include "core/files/text_file.h"
#include "jobs/unit_price_editing.h"
#include "support/job_lines.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

struct UnitPrices : testing::Test, TestWorkstation {
    UnitPrices() {
        UnitPriceTable table(shop.materials.count());
        table.front() = {"4", "A", "", "", "", "", "", "", "", "", " kept "};
        table.back().front() = "LAST";
        saveUnitPrices("default", table, workstation);
        // Built only now, because the editing needs the default file saved above; hence the
        // optional.
        prices.emplace(JobRecord{}, workstation);
    }

    std::vector<std::string> linesOf(const char* name) const {
        return readLines(unitPriceFilePath(name, shop.settings), disk).value_or(std::vector<std::string>{});
    }

    std::optional<UnitPriceEditing> prices;
};

TEST_F(UnitPrices, CellsAreFormattedAndMayFillTheirKind) {
    // A price typed in column 5 also fills columns 3, 7 and 9, right-aligned to ten characters.
    prices->editCell({1, 5}, "1.5", {.fillsAllColumns = true});
    prices->editCell({1, 8}, "ab1 ", {});
    prices->editCell({1, 10}, "lb", {.fillsAllColumns = true});
    prices->save();
    std::vector<std::string> lines = linesOf("default");
    // Each material takes 20 lines in the file; the first 11 are the columns compared below.
    EXPECT_EQ(std::ssize(lines), 20 * shop.materials.count());
    lines.resize(11);
    EXPECT_EQ(join(lines, "|"), "4|A|       1.5||       1.5||       1.5|ab1|       1.5|LB| kept ");
}

TEST_F(UnitPrices, DeletionBringsBackTheRowThatAnInsertionPushedOut) {
    const GridCell last{prices->lineCount(), 1};
    prices->insertLine(1);
    EXPECT_EQ(prices->cellText({2, 1}) + prices->cellText(last), "4");
    prompter.answer("Delete Line  1", Answer::Yes);
    prices->deleteLine(1);
    EXPECT_EQ(prices->cellText(last), "LAST");
}

TEST_F(UnitPrices, SaveKeepsAnotherWorkstationsChangesWithTheirMaterial) {
    UnitPriceTable theirs(shop.materials.count());
    theirs[0] = {"4", "A", "", "THEIRS", "", "", "", "", "", "", " newer "};
    theirs[2] = {"NEW", "N"};
    saveUnitPrices("default", theirs, workstation);

    prices->editCell({1, 2}, "OURS", {});
    prices->insertLine(1);
    prices->save();
    // Saving again without new edits must change nothing, such as inserting the line a second
    // time.
    prices->save();
    theirs[0][1] = "OURS";
    std::swap(theirs[0], theirs[1]);
    EXPECT_EQ(loadUnitPrices("default", "", workstation), theirs);
}

TEST_F(UnitPrices, MaterialIsCompletedToTheFirstNameOnOffer) {
    shop.sizeNames = SizeNameTable({{"Chair", "Slab chair"}, {"D20x", "Dowel"}, {"D24", "Long dowel"}}, {}, true);
    EXPECT_EQ(prices->materialChoices("d2"), (std::vector<std::string>{"D20x   | Dowel", "D24    | Long dowel"}));
    prices->editCell({2, 1}, "d2", {.completesMaterials = true});
    // No name on offer begins with this text, so it stays as typed.
    prices->editCell({3, 1}, "zz", {.completesMaterials = true});
    EXPECT_EQ(prices->cellText({2, 1}) + prices->cellText({3, 1}), "D20xzz");
}

TEST_F(UnitPrices, NewFileIsCopiedFromTheSavedOneAndNeverFromOutsideTheFolder) {
    disk.put(R"(C:\QUENRA\DATA\SECRET)", "x\r\n");
    prices->editCell({1, 2}, "EDITED", {});
    // The job number is put in upper case and cut to eight characters. The name with a path would
    // lead to the file put on disk above, and it must count as not found.
    prompter.type("Job Number", "abc12345678").type("Copy from", "..\\secret").answer("Not Found", Answer::Retry);
    prompter.type("Copy from", "default");
    prices->createFile();
    EXPECT_EQ(prices->currentFile(), "ABC12345");
    // The edit was never saved by the test, so createFile has to store it before it copies the
    // default file.
    EXPECT_EQ(linesOf("ABC12345").at(1), "EDITED");

    prompter.type("to Delete", "Default").type("to Delete", "abc12345").answer("Are You Sure", Answer::Yes);
    prices->deleteFile();
    prices->deleteFile();
    // The deleted file must not come back through this save.
    prices->save();
    EXPECT_EQ(prices->currentFile(), "default");
    EXPECT_EQ(prices->fileNames().size(), 1U);
}

} // namespace
} // namespace torvik
