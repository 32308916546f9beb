/*
 * Clicks the drawing commands of the running program with nothing selected, or with nothing they
 * can use, and answers the messages that must follow. Each test queues its dialog answers, in the
 * order they are due, before the click that raises them.
 */
#include "support/qt/running_program.h"
#include "support/straight_line.h"

#include <QApplication>
#include <QTimer>

namespace torvik {
namespace {

using DrawingToolsFlow = RunningProgram;

/// Ends each selection in the drawing without selecting anything.
struct EmptySelections {
    // The timer looks at the focus on each tick, so it also answers a selection that begins while
    // the click that started the command has not yet returned.
    EmptySelections() {
        QObject::connect(&hand, &QTimer::timeout, [] {
            const QWidget* entry = QApplication::focusWidget();
            if (entry && entry->objectName() == "drawingEntry") typeKeys("{Enter}");
        });
        hand.start(1);
    }
    QTimer hand;
};

TEST_F(DrawingToolsFlow, TheSelectionCommandsAnswerAnEmptySelection) {
    // The length is in quarter inches: 480 / 4 = 120 inches, a bar of 10-00.
    openRelease({straightLine(4, "5", 480)});
    const EmptySelections selections;

    dialogs.type("No Callouts Selected!", "{Enter}");
    clickButton(window(), "cmdCopycallouts");

    choosesFromMenu("cmdSetfcolfromcadscreen").type("No Bars Selected!", "{Enter}");
    clickButton(window(), "cmdMiscmenu");
}

TEST_F(DrawingToolsFlow, TheChartAndTheLibraryRefuseWhatTheyCannotUse) {
    openRelease({straightLine(4, "5", 480)});

    dialogs.type("Insert Bend Pictures", "{Enter}").type("No Bends were Selected", "{Enter}");
    clickButton(window(), "cmdInsertbendtypes");

    dialogs.type("Export or Import", "1{Enter}")
        .type("Torvik Library Export", "{Enter}")
        .type("No Drawing Objects found!", "{Enter}")
        .type("Library drawing NOT EXPORTED", "{Enter}");
    clickButton(window(), "cmdLibrary");
}

} // namespace
} // namespace torvik
