#include "screens/common/theme.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace torvik {
namespace {

QImage drawnGroupBox(const QString& title, QStyle* style) {
    QGroupBox box(title);
    if (style) box.setStyle(style);
    box.resize(180, 90);
    return box.grab().toImage();
}

/// Torvik draws the frame itself, so that no image is read for it, and it must look as Fusion's own.
TEST(Theme, DrawsTheFrameOfAGroupBoxAsFusionDoes) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    for (const QString& title : {QString(), QString("Copies")})
        EXPECT_TRUE(drawnGroupBox(title, nullptr) == drawnGroupBox(title, fusion.get())) << title.toStdString();
}

} // namespace
} // namespace torvik
