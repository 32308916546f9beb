#include "screens/common/theme.h"

#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // With no display, the windows open on the smallest screen that Torvik is made for, or on the one that
    // TORVIK_TEST_SCREEN gives as width x height.
    QTemporaryFile screen;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QList<QByteArray> size = qEnvironmentVariable("TORVIK_TEST_SCREEN", "1366x768").toLatin1().split('x');
    if ((platform.isEmpty() || platform == "offscreen") && size.size() == 2 && screen.open()) {
        screen.write(R"({"screens": [{"name": "laptop", "width": )" + size[0] + R"(, "height": )" + size[1] +
                     R"(, "logicalDpi": 96}]})");
        screen.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    torvik::applyTheme(application);
    return RUN_ALL_TESTS();
}
