/*
 * Gives the program its look. `applyTheme` installs a style based on Fusion, a palette made from
 * the `colors` constants and a window icon painted in code; the style replaces a few of Fusion's
 * drawings and sizes and passes the rest on. The remaining functions serve single windows: a grid
 * font, prompt labels and a placement that fits the screen. Pixmaps and fonts need a running
 * QApplication, so nothing here can be used before there is one.
 */
#include "screens/common/theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <qdrawutil.h>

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
    // Qt derives the roles that the list leaves out, such as the light and dark edges, from these
    // two colours.
    QPalette palette{QColor(colors::button), QColor(colors::window)};
    // Without a group named, `setColor` sets the active, inactive and disabled colours alike, so
    // the disabled ones must be set after this loop.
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
    // All shapes below are laid out on a square of 64 by 64. At 16 pixels the scale is 0.25, and
    // the stroke of 5 comes out 1.25 wide.
    painter.scale(pixels / 64.0, pixels / 64.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colors::steel));
    painter.drawRoundedRect(QRectF(0, 0, 64, 64), 12, 12);

    QPainterPath tie;
    tie.addPolygon(QPolygonF({QPointF(28, 26), QPointF(17, 15)}));
    // `arcTo` first draws a line from the path's end to the start of the arc, which gives the
    // straight sides. This one runs from (17, 15) to (43, 15) and then turns the corner clockwise,
    // as a negative sweep does, to (49, 21).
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
    // Set in pixels, not points, so that the sign keeps its proportion to the badge at every
    // screen resolution.
    font.setPixelSize(88);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge.rect(), Qt::AlignCenter, sign);
    return badge;
}

/// The nine parts of a group box's frame, as Fusion draws them: a line with rounded corners, a faint shadow inside it
/// and a fainter inside. Fusion reads them from an image, and reading any image first loads every image format plugin.
QPixmap groupBoxFramePatch() {
    constexpr int size = 13;
    // The first byte is the opacity, here at most 0x32 of 0xff, so the frame tints the background
    // it lies on.
    constexpr QRgb line = 0x32757575, shadow = 0x07000000, inside = 0x03000000;
    struct Dot {
        int x, y;
        QRgb color;
    };
    // The two top corners; each bottom one is the top one across from it, turned half a turn.
    constexpr Dot corners[] = {
        {1, 1, 0x0d272727},  {2, 1, 0x345d5d5d},  {3, 1, 0x346c6c6c},  {1, 2, 0x39626262},  {2, 2, 0x1f5a5a5a},
        {3, 2, 0x0a000000},  {4, 2, 0x08000000},  {1, 3, 0x346c6c6c},  {2, 3, 0x09000000},  {2, 4, 0x08000000},
        {12, 1, 0x0c151515}, {11, 1, 0x37666666}, {10, 1, 0x346c6c6c}, {12, 2, 0x355b5b5b}, {11, 2, 0x1e5e5e5e},
        {10, 2, 0x0a000000}, {9, 2, 0x08000000},  {12, 3, 0x346c6c6c}, {11, 3, 0x09000000}, {11, 4, 0x08000000},
    };
    // The premultiplied format would not do: there no colour part may exceed the opacity, and 0x75
    // is more than 0x32.
    QImage patch(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The first row and column stay clear.
            const int ring = std::min({x, y, size - x, size - y}) - 1;
            // In a middle row, x = 1 and x = 12 both give ring 0, the line; x = 2 and x = 11 give
            // the shadow, and x = 6 gives the inside.
            patch.setPixel(x, y, ring < 0 ? 0 : ring == 0 ? line : ring == 1 ? shadow : inside);
        }
    for (const Dot& dot : corners) {
        patch.setPixel(dot.x, dot.y, dot.color);
        // Dots use coordinates 1 to 12, so the turned one stays in that range too: (1, 1) also
        // colours (12, 12), and (12, 1) colours (1, 12).
        patch.setPixel(size - dot.x, size - dot.y, dot.color);
    }
    return QPixmap::fromImage(patch);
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

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox) return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Below the title, or just below the top when there is none.
        constexpr int topMargin = 3;
        // A widget that is no QGroupBox leaves this null, and the frame then keeps room for a
        // title.
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const bool bare = box && !box->isCheckable() && box->title().isEmpty();
        // With an indicator 14 high and text 17 high, the frame starts 20 pixels down; a bare box
        // starts it at 3.
        const int top =
            bare ? topMargin
                 : std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height()) +
                       topMargin;
        // Margins of 6 leave 1 of the patch's 13 pixels between them. The corners keep their size,
        // and that middle pixel is stretched to the length of the sides.
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), groupBoxFrame_);
    }

    /// A button that has the focus is drawn so however the focus came to it: Fusion shows it only after a Tab, and
    /// Enter moves the focus too, in the program's dialogs.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || !button || !button->state.testFlag(State_HasFocus))
            return QProxyStyle::drawControl(element, option, painter, widget);
        // The option is const and belongs to the caller, so the extra state goes into a copy.
        QStyleOptionButton focused = *button;
        focused.state |= State_KeyboardFocusChange;
        QProxyStyle::drawControl(element, &focused, painter, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_MessageBoxIconSize ? 40 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        // Widens the contents of push buttons only, before Fusion adds its own margins.
        const QSize air(type == CT_PushButton ? 8 : 0, 0);
        return QProxyStyle::sizeFromContents(type, option, contents + air, widget);
    }

private:
    // Painted once with the style and reused for every group box.
    const QPixmap groupBoxFrame_ = groupBoxFramePatch();
};

} // namespace

void applyTheme(QApplication& application) {
    // The application takes ownership of the style.
    application.setStyle(new HouseStyle);
    application.setPalette(makePalette());
    QIcon icon;
    // Each size is painted separately, so that the small ones are not shrunk from a large one.
    for (const int pixels : {16, 32, 64, 256}) icon.addPixmap(drawIcon(pixels));
    application.setWindowIcon(icon);
}

QFont gridFont() {
    QFont font(QStringList{"Liberation Mono", "Courier New"});
    font.setStyleHint(QFont::TypeWriter);
    // An application font of 9 points gives 9.75 and one of 11 gives 11. A font sized in pixels
    // reports -1 and also ends at 9.75.
    font.setPointSizeF(std::max(9.75, QApplication::font().pointSizeF()));
    return font;
}

// The heights are thrown away; asking for them makes Qt look up the faces now instead of at the
// first painting. Both fonts depend on the application's font, so a change to that belongs before
// this call.
void findFonts() {
    // Faces and their sizes are each thread's own, and are not looked up here.
    for (const QFont& font : {QApplication::font(), gridFont()}) QFontMetrics(font).height();
}

QLabel* makePromptLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    makePrompt(*label, objectName);
    return label;
}

void makePrompt(QLabel& label, const QString& objectName) {
    label.setObjectName(objectName);
    // Otherwise Qt might take a prompt containing tags for rich text and not show it as written.
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    // The label's width hint is ignored, so a long prompt wraps and does not widen the window.
    label.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label.setStyleSheet(QString("QLabel { background: %1; border: 1px solid %2; border-radius: 3px; padding: 4px; }")
                            .arg(QColor(colors::prompt).name(), QColor(colors::border).name()));
}

void fitToScreen(QWidget& window, QSize wanted) {
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // `setGeometry` places a window without its frame, so the title bar needs room above. On a
    // free area of 1280 by 720 with a title bar of 24, the room starts at (4, 32) and measures
    // 1272 by 684.
    const QRect room = window.screen()->availableGeometry().adjusted(4, titleBar + 8, -4, -4);
    // An invalid `wanted` stands for the window's own size hint. In the room above, 1400 by 600 is
    // cut to 1272 by 600.
    const QSize size = (wanted.isValid() ? wanted : window.sizeHint()).boundedTo(room.size());
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
}

} // namespace torvik
