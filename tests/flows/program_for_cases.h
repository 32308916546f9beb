#pragma once

#include "app/application.h"
#include "screens/detailing/detailing_window.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace torvik {

/// The real program, started once for all the cases of a table, on a folder of its own. Each case stores the files
/// and sets the preferences that it relies on before it opens its screen.
template <class Case>
class ProgramForCases : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        application_ = new Application(home_->path());
        ASSERT_TRUE(application_->start());
        application_->workstation().shop.cad.weightCheckOnLeave = false;
        showWindow(application_->window());
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
        delete home_;
        home_ = nullptr;
    }

    Workstation& station() { return application_->workstation(); }

    DialogScript dialogs;

private:
    static inline QTemporaryDir* home_ = nullptr;
    static inline Application* application_ = nullptr;
};

} // namespace torvik
