/*
 * Works out the upright box around a text printed at any angle.
 */
#pragma once

#include "print/page/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvik {

/// The room that a text takes on its page, turned as it is printed.
inline PageBox textBounds(const TextOp& text) {
    const TextMetrics metrics(text.font);
    // With offsets, the text ends where its last character does.
    const double length =
        text.offsets.empty() ? metrics.width(text.text) : text.offsets.back() + metrics.width(text.text.back());
    // Angles are tenths of a degree: at 900, along is (0, -length), which is up since y grows
    // downward, and down is (line height, 0).
    const double turn = text.font.angle * std::numbers::pi / 1800;
    const PagePoint along{length * std::cos(turn), -length * std::sin(turn)};
    const PagePoint down{metrics.lineHeight() * std::sin(turn), metrics.lineHeight() * std::cos(turn)};
    return {text.at.x + std::min(along.x, 0.0) + std::min(down.x, 0.0),
            text.at.y + std::min(along.y, 0.0) + std::min(down.y, 0.0),
            text.at.x + std::max(along.x, 0.0) + std::max(down.x, 0.0),
            text.at.y + std::max(along.y, 0.0) + std::max(down.y, 0.0)};
}

} // namespace torvik
