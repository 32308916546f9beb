#pragma once

#include <QFont>
#include <QRgb>
#include <QSize>

class QApplication;
class QLabel;
class QWidget;

namespace torvik {

/// Every colour that a window uses.
namespace colors {
inline constexpr QRgb window = 0xFFF1F3F6;
inline constexpr QRgb button = 0xFFF8F9FB;
inline constexpr QRgb border = 0xFFB9C1CC;
inline constexpr QRgb text = 0xFF14181F;
inline constexpr QRgb quietText = 0xFF566170;
inline constexpr QRgb disabledText = 0xFF98A1AD;
inline constexpr QRgb accent = 0xFF1F5FA8;
inline constexpr QRgb steel = 0xFF1F3A56;
inline constexpr QRgb rust = 0xFFF29D38;
/// What a pick will place, while it is being placed.
inline constexpr QRgb ghost = 0xFF9CC8E8;
inline constexpr QRgb alarm = 0xFFD01818;

inline constexpr QRgb cell = 0xFFFFFFFF;
inline constexpr QRgb releaseCell = 0xFFD9F7F9; ///< tells the releases grid from the jobs grid
inline constexpr QRgb lockedText = 0xFF1238D8;
inline constexpr QRgb gridLine = 0xFFCDD3DB;
inline constexpr QRgb heading = 0xFFE2E7EE;
inline constexpr QRgb prompt = 0xFFFFFBE3;
inline constexpr QRgb desk = 0xFF6B7480; ///< behind the pages of the preview
inline constexpr QRgb drawingGround = 0xFF1B2027;
} // namespace colors

/// Gives the program its style, palette and icon. Call it once, before the first window.
void applyTheme(QApplication& application);

/// The fixed-pitch font of grids and reports, following the size of the desktop's font.
QFont gridFont();

/// Finds the computer's fonts, and the fonts that stand in for characters missing from the program's own. Both are
/// slow, and both are kept for every thread, so that another thread can do it while the first window is prepared.
void findFonts();

/// The strip under a grid that explains the current column. It wraps, and never widens its window.
QLabel* makePromptLabel(const QString& objectName, QWidget* parent = nullptr);
/// Gives `label` the look and the ways of the strip that makePromptLabel makes.
void makePrompt(QLabel& label, const QString& objectName);

/// Gives a window the size that it asks for, as far as the screen has room, and centres it.
void fitToScreen(QWidget& window, QSize wanted = {});

} // namespace torvik
