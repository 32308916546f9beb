#include "core/files/file_access.h"
#include "core/files/file_store.h"
#include "core/install/load_shop.h"
#include "core/install/starter_installation.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "platform/local_disk.h"
#include "platform/qt_prompter.h"
#include "screens/picker/release_picker.h"
#include "support/fixed_clock.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace torvik {
namespace {

TEST(FirstJob, KeyboardAloneLeadsFromAnEmptyFolderToADetailingFile) {
    const QTemporaryDir home;
    Shop shop;
    LocalDisk disk(home.path());
    FixedClock clock;
    QtPrompter prompter(shop.settings, disk);
    FileStore store(shop, disk, prompter, clock);
    Workstation workstation{shop, disk, store, prompter, clock};
    installOnFirstStart(disk);
    loadShop(workstation);

    DialogScript dialogs;
    dialogs.type("Enter Release Number", "{Shift+Tab}{Enter}1234-1{Enter}{Enter}")
        .type("one or more jobs", "{Enter}")
        .type("frmRivavivir", "1234{Enter}Harbor Bridge{Enter}{Enter}{Enter}{F1}{Esc}")
        .type("Size Mode: Use I", "y")
        .type("Length Mode: Use I", "y")
        .type("Job 1234 RELEASES", "1{Esc}")
        .type("Add New Release 1234-", "y")
        .type("Create Detailing (.det) file for: 1234-1?", "y");

    EXPECT_EQ(ReleasePicker(workstation).pick("", nullptr), "1234-1");
    EXPECT_EQ(fileLength(R"(C:\QUENRA\DATA\JOBMAS.TXT)", disk), 1000);
    EXPECT_EQ(fileLength(R"(C:\QUENRA\DATA\REL\1234.REL)", disk), 693);
    EXPECT_EQ(fileLength(R"(C:\QUENRA\DATA\BARLISTS\1234-1.DET)", disk), 3500);
}

} // namespace
} // namespace torvik
