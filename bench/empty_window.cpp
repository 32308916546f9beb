/*
 * Shows one bare widget, then runs Qt's event loop.
 */
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    const QApplication qt(argc, argv);
    QWidget window;
    window.setObjectName("emptyWindow");
    window.show();
    return QApplication::exec();
}
