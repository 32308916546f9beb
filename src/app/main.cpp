#include "app/application.h"
#include "app/layout_trace.h"
#include "platform/keyboard_focus.h"
#include "screens/common/theme.h"

#include <QApplication>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <optional>
#include <thread>

int main(int argc, char** argv) {
    // Reading the font configuration is most of finding the computer's fonts, and needs no application yet.
    std::jthread configuration(FcInit);
    QApplication qt(argc, argv);
    // Finding the computer's fonts takes as long as loading the shop, and the release picker waits for both.
    std::jthread fonts([&configuration] {
        configuration.join();
        torvik::findFonts();
    });
    torvik::applyTheme(qt);
    torvik::keepLatePopUpsOffTheKeyboard();
    // The detailing screen hides while the user picks in the drawing, so only its own closing ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    // For the tests that drive the program through the window system.
    std::optional<torvik::LayoutTrace> layoutTrace;
    if (qEnvironmentVariableIsSet("TORVIK_LAYOUT_TRACE"))
        layoutTrace.emplace(qEnvironmentVariable("TORVIK_LAYOUT_TRACE"));

    torvik::Application application;
    const bool started = application.start();
    fonts.join();
    if (!started) return EXIT_FAILURE;
    application.onClosed([] { QApplication::exit(EXIT_SUCCESS); });
    QTimer::singleShot(0, qApp, [&application] { application.chooseFirstRelease(); });
    int status = QApplication::exec();
    // Quitting over a file error leaves the release open, and its list unsaved.
    while (status != EXIT_SUCCESS && !application.close()) status = QApplication::exec();
    return status;
}
