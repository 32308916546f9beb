#include "support/qt/drawing_points.h"

#include "support/qt/user.h"

#include <QApplication>
#include <QTimer>

namespace torvik {

void typePointsWhenAsked(QTimer& hand, QStringList& points) {
    QObject::connect(&hand, &QTimer::timeout, [&points] {
        const QWidget* entry = QApplication::focusWidget();
        if (points.empty() || !entry || entry->objectName() != "drawingEntry") return;
        // "{Esc}" gives a pick up, as a right click does.
        const std::string answer = points.takeFirst().toStdString();
        typeKeys(answer.starts_with('{') ? answer : answer + "{Enter}");
    });
    hand.start(1);
}

} // namespace torvik
