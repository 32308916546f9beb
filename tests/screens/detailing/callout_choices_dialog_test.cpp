#include "screens/detailing/callout_choices_dialog.h"

#include "core/shop.h"
#include "support/qt/dialog_script.h"
#include "support/qt/user.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace torvik {
namespace {

QLineEdit& box(QDialog& dialog, const char* name) {
    return widgetNamed<QLineEdit>(dialog, name);
}

/// The Callout Choices dialog over a window of its own, for the lines 1 to 3 of a callout of format 6.
class CalloutChoicesDialogTest : public testing::Test {
protected:
    CalloutChoicesDialogTest() {
        choices.lineCount = 3;
        setUpCalloutFormat(choices, 6, shop.cad);
        choices.startLine = 1;
        choices.endLine = 3;
        choices.heading = "WALL";
    }

    void show(std::function<void(QDialog&)> step) {
        dialogs.expect("CADfrmzALinputs", std::move(step));
        const CalloutDialogContext context{
            shop, prompter, 4, 1, [this](double height, double factor) { applied.emplace_back(height, factor); }};
        showCalloutChoices(choices, context, parent);
    }

    Shop shop = starterShop();
    ScriptedPrompter prompter;
    CalloutChoices choices;
    std::vector<std::pair<double, double>> applied;
    DialogScript dialogs;
    QWidget parent;
};

// Cancel keeps what a format's set-up and the heading box wrote, and nothing else that was changed.
TEST_F(CalloutChoicesDialogTest, CancelKeepsTheFormatAndTheHeadingOnly) {
    show([](QDialog& dialog) {
        clickButton(dialog, "optFormat1");
        widgetNamed<QCheckBox>(dialog, "chkIncludenotes").click();
        box(dialog, "txtLinenumberstart").setText("2");
        box(dialog, "txtALheading").setText("ROOF");
        emit box(dialog, "txtALheading").editingFinished();
        clickButton(dialog, "cmdCancel");
    });
    EXPECT_TRUE(choices.cancelled);
    EXPECT_EQ(choices.format, 1);
    EXPECT_TRUE(choices.drawBoxes) << "format 1's set-up";
    EXPECT_TRUE(choices.includeNotes) << "unticked, and cancelled";
    EXPECT_EQ(choices.startLine, 1);
    EXPECT_EQ(choices.heading, "ROOF");
}

TEST_F(CalloutChoicesDialogTest, OkayStoresEveryControl) {
    show([](QDialog& dialog) {
        widgetNamed<QCheckBox>(dialog, "chkIncludecommentlines").click();
        box(dialog, "txtLinenumberstart").setText("2");
        clickButton(dialog, "cmdOkay");
    });
    EXPECT_FALSE(choices.cancelled);
    EXPECT_EQ(choices.format, 6);
    EXPECT_FALSE(choices.includeCommentLines);
    EXPECT_EQ(choices.startLine, 2);
}

// The callout command chooses a condensed range for a long range line without setting it up: the dialog does.
TEST_F(CalloutChoicesDialogTest, ACondensedRangeOpensWithItsOwnDefaults) {
    choices.format = 8;
    choices.format8Allowed = true;
    choices.heading = "";
    choices.drawBoxes = true;
    choices.includeNotes = false;
    show([](QDialog& dialog) {
        EXPECT_TRUE(widgetNamed<QRadioButton>(dialog, "OptFormat8").isChecked());
        EXPECT_EQ(box(dialog, "txtALheading").text(), "SLAB");
        EXPECT_FALSE(widgetNamed<QCheckBox>(dialog, "chkDrawboxes").isChecked());
        clickButton(dialog, "cmdCancel");
    });
    EXPECT_EQ(choices.format, 8);
    EXPECT_EQ(choices.heading, "SLAB");
    EXPECT_FALSE(choices.drawBoxes);
    EXPECT_TRUE(choices.includeNotes);
}

// A new height is taken before the width factor is checked, so a refused factor does not lose it.
TEST_F(CalloutChoicesDialogTest, TheHeightIsTakenBeforeTheWidthFactorIsChecked) {
    show([this](QDialog& dialog) {
        box(dialog, "txtTextheight").setText("6");
        box(dialog, "txtTextwidthscalefactor").setText("5");
        clickButton(dialog, "cmdOkay");
        EXPECT_TRUE(dialog.isVisible()) << "a factor above 4 is refused";
        EXPECT_TRUE(prompter.told("5 is an Invalid Text Width Scale Factor "));
        EXPECT_EQ(applied, (std::vector<std::pair<double, double>>{{6, 1}}));
        box(dialog, "txtTextwidthscalefactor").setText("0.8");
        clickButton(dialog, "cmdOkay");
    });
    EXPECT_EQ(applied, (std::vector<std::pair<double, double>>{{6, 1}, {6, 0.8}}));
    EXPECT_FALSE(choices.cancelled);
}

TEST_F(CalloutChoicesDialogTest, EnteringTheHeadingTrimsAndSelectsIt) {
    show([](QDialog& dialog) {
        QLineEdit& heading = box(dialog, "txtALheading");
        heading.setText("WALL   ");
        QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(&heading, &entered);
        EXPECT_EQ(heading.text(), "WALL");
        EXPECT_EQ(heading.selectedText(), "WALL");
        clickButton(dialog, "cmdCancel");
    });
}

// The frame names the format chosen, as it opens (a callout's own format, after a double click on its Ca#) and
// after another is clicked.
TEST_F(CalloutChoicesDialogTest, TheFrameNamesTheFormat) {
    choices.format = 3;
    show([](QDialog& dialog) {
        const QGroupBox& frame = widgetNamed<QGroupBox>(dialog, "fraFormat");
        EXPECT_EQ(frame.title(), "Format: Req, Qty, Size, Length, Mark") << "as it opens";
        const std::pair<const char*, const char*> clicked[] = {
            {"optFormat1", "Format: Qty, Size, Mark or Length"},
            {"optFormat6", "Format: Detailing Callout"},
            {"optFormat2", "Format: Bend Schedule "},
            {"optFormat9", "Format: Varying Group of bars"},
        };
        for (const auto& [button, title] : clicked) {
            clickButton(dialog, button);
            EXPECT_EQ(frame.title(), title) << button;
        }
        clickButton(dialog, "cmdCancel");
    });
}

// On a wide screen the text fields keep the width they have on a narrow one.
TEST_F(CalloutChoicesDialogTest, TheTextFieldsKeepTheirOwnWidth) {
    show([](QDialog& dialog) {
        dialog.resize(1366, dialog.height());
        dialog.layout()->activate();
        for (const char* name : {"txtTextheight", "txtTextwidthscalefactor"})
            EXPECT_EQ(box(dialog, name).width(), box(dialog, name).sizeHint().width()) << name;
        clickButton(dialog, "cmdCancel");
    });
}

} // namespace
} // namespace torvik
