#pragma once

#include "app/application.h"
#include "screens/detailing/detailing_window.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/stored_release.h"

#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace torvik {

/// The real program on a folder of its own, which outlasts a restart.
class RunningProgram : public testing::Test {
protected:
    using Quantities = std::vector<int>;

    void start() {
        application.reset();
        application.emplace(home.path());
        ASSERT_TRUE(application->start());
        shop().cad.weightCheckOnLeave = false;
        showWindow(window());
    }

    /// Starts the program in release 1234-1, which holds these lines. Returns the path of its file.
    std::string openRelease(const std::vector<BarlineRecord>& lines = {}) {
        start();
        std::string path = storeRelease("1234-1", lines, application->workstation());
        picks("1234-1");
        keepsTextHeight().type("Browse for Prototype", "n");
        window().chooseFirstRelease();
        return path;
    }

    /// Starts a new installation, and types job 1234 Harbor Bridge of Acme and its release 1234-1 Footing from the
    /// release picker on, which then opens the release.
    void typeFirstJobAndRelease() {
        start();
        dialogs.expect("Enter Release Number", [](QDialog&) { typeKeys("{Shift+Tab}{Enter}1234-1{Enter}{Enter}"); })
            .type("one or more jobs", "{Enter}")
            .type("frmRivavivir", "1234{Enter}Harbor Bridge{Enter}Acme{Enter}{Enter}{F1}{Esc}")
            .type("Size Mode: Use I", "y")
            .type("Length Mode: Use I", "y")
            .type("Job 1234 RELEASES", "1{Enter}Footing{Enter}{Esc}")
            .type("Add New Release 1234-", "y")
            .type("Create Detailing (.det) file for: 1234-1?", "y")
            .type("Text Height", "{Enter}")
            .type("Width Scale Factor", "{Enter}")
            .type("Browse for Prototype", "n");
        window().chooseFirstRelease();
    }

    DialogScript& picks(const std::string& release) {
        return dialogs.type("Enter Release Number", release + "{Enter}{Enter}");
    }
    DialogScript& keepsTextHeight() {
        return dialogs.type("Text Height", "4{Enter}").type("Width Scale Factor", "1{Enter}");
    }
    DialogScript& choosesFromMenu(const char* button) {
        return dialogs.expect("CADfrmMiscmenu", [button](QDialog& menu) { clickButton(menu, button); });
    }

    Shop& shop() { return application->workstation().shop; }
    DetailingWindow& window() { return application->window(); }
    const BarList& list() { return window().contents().list; }
    Quantities quantities() { return quantitiesOf(list().lines()); }

    DialogScript dialogs;
    QTemporaryDir home;
    std::optional<Application> application;
};

} // namespace torvik
