/*
 * Writes a window's frame as whole numbers parted by spaces, and reads the first four back.
 */
#include "screens/common/place_text.h"

#include <sstream>

namespace torvik {

std::string framePlaceText(const QRect& frame, const QMargins& edges) {
    std::string text;
    for (const int number : {frame.left(), frame.top(), frame.width(), frame.height()})
        text += (text.empty() ? "" : " ") + std::to_string(number);
    // The top edge decides whether the edges count as known: "10 20 800 600" may become "10 20 800
    // 600 8 31 8 8", and both read back alike.
    if (edges.top() > 0) {
        for (const int number : {edges.left(), edges.top(), edges.right(), edges.bottom()})
            text += " " + std::to_string(number);
    }
    return text;
}

std::optional<QRect> framePlaceFromText(const std::string& text) {
    std::istringstream numbers(text);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (!(numbers >> left >> top >> width >> height) || width <= 0 || height <= 0) return std::nullopt;
    return QRect(left, top, width, height);
}

} // namespace torvik
