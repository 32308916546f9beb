#include "screens/common/theme.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>

#include <algorithm>

namespace torvik {
namespace {

QPalette makePalette() {
    constexpr std::pair<QPalette::ColorRole, QRgb> roles[] = {
        {QPalette::Base, colors::cell},          {QPalette::AlternateBase, colors::window},
        {QPalette::WindowText, colors::text},    {QPalette::Text, colors::text},
        {QPalette::ButtonText, colors::text},    {QPalette::PlaceholderText, colors::disabledText},
        {QPalette::Highlight, colors::accent},   {QPalette::HighlightedText, colors::cell},
        {QPalette::ToolTipBase, colors::prompt}, {QPalette::ToolTipText, colors::text},
        {QPalette::Mid, colors::border},         {QPalette::Link, colors::accent},
    };
    QPalette palette{QColor(colors::button), QColor(colors::window)};
    for (const auto& [role, color] : roles) palette.setColor(role, color);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colors::disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, colors::window);
    return palette;
}

/// A closed tie with its two hooks, the best-known shape of the trade.
QPixmap drawIcon(int pixels) {
    QPixmap icon(pixels, pixels);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / 64.0, pixels / 64.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colors::steel));
    painter.drawRoundedRect(QRectF(0, 0, 64, 64), 12, 12);

    QPainterPath tie;
    tie.addPolygon(QPolygonF({QPointF(28, 26), QPointF(17, 15)}));
    tie.arcTo(37, 15, 12, 12, 90, -90);
    tie.arcTo(37, 37, 12, 12, 0, -90);
    tie.arcTo(15, 37, 12, 12, 270, -90);
    tie.lineTo(15, 21);
    tie.lineTo(24, 30);
    painter.strokePath(tie, QPen(QColor(colors::rust), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return icon;
}

QIcon drawBadge(const QString& sign, QRgb color) {
    QPixmap badge(128, 128);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color));
    painter.drawEllipse(badge.rect().adjusted(4, 4, -4, -4));
    QFont font("Liberation Sans", -1, QFont::Bold);
    font.setPixelSize(88);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge.rect(), Qt::AlignCenter, sign);
    return badge;
}

/// Fusion, with message icons in the program's colours and some air around the captions of buttons.
class HouseStyle : public QProxyStyle {
public:
    HouseStyle() : QProxyStyle("Fusion") {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        switch (icon) {
        case SP_MessageBoxInformation: return drawBadge("i", colors::accent);
        case SP_MessageBoxQuestion: return drawBadge("?", colors::accent);
        case SP_MessageBoxWarning: return drawBadge("!", colors::rust);
        case SP_MessageBoxCritical: return drawBadge(QChar(0xD7), colors::alarm);
        default: return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_MessageBoxIconSize ? 40 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const QSize air(type == CT_PushButton ? 8 : 0, 0);
        return QProxyStyle::sizeFromContents(type, option, contents + air, widget);
    }
};

} // namespace

void applyTheme(QApplication& application) {
    application.setStyle(new HouseStyle);
    application.setPalette(makePalette());
    QIcon icon;
    for (const int pixels : {16, 32, 64, 256}) icon.addPixmap(drawIcon(pixels));
    application.setWindowIcon(icon);
}

QFont gridFont() {
    QFont font(QStringList{"Liberation Mono", "Courier New"});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(std::max(9.75, QApplication::font().pointSizeF()));
    return font;
}

QLabel* makePromptLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setStyleSheet(QString("QLabel { background: %1; border: 1px solid %2; border-radius: 3px; padding: 4px; }")
                             .arg(QColor(colors::prompt).name(), QColor(colors::border).name()));
    return label;
}

void fitToScreen(QWidget& window, QSize wanted) {
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect room = window.screen()->availableGeometry().adjusted(4, titleBar + 8, -4, -4);
    const QSize size = (wanted.isValid() ? wanted : window.sizeHint()).boundedTo(room.size());
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
}

} // namespace torvik
