#pragma once

#include "print/page/text_metrics.h"

#include <algorithm>
#include <string>
#include <vector>

namespace torvik {

/// A rule of a page: a line across or down it, or a side of an outlined box.
struct PageRule {
    PagePoint from;
    PagePoint to;

    bool upright() const { return from.x == to.x; }
};

inline std::vector<PageRule> rulesOf(const Page& page) {
    std::vector<PageRule> rules;
    for (const LineOp& line : page.all<LineOp>()) {
        if (line.from.x == line.to.x || line.from.y == line.to.y) rules.push_back({line.from, line.to});
    }
    for (const RectangleOp& box : page.all<RectangleOp>()) {
        if (!box.pen.outlined) continue;
        const PageBox& b = box.box;
        rules.insert(rules.end(), {{{b.left, b.top}, {b.left, b.bottom}},
                                   {{b.right, b.top}, {b.right, b.bottom}},
                                   {{b.left, b.top}, {b.right, b.top}},
                                   {{b.left, b.bottom}, {b.right, b.bottom}}});
    }
    return rules;
}

/// The texts of a page, as "text at x,y", that come nearer than `clearance` twips to a rule beside them or that a rule
/// runs through. The ink of a line reaches from the top of its capitals to its baseline, and across its width
/// without the blanks at its ends; turned texts are left out.
inline std::vector<std::string> textsAtRules(const Page& page, double clearance) {
    const std::vector<PageRule> rules = rulesOf(page);
    std::vector<std::string> touching;
    // A spaced text is a row of figures set at their own places: each run of them without a blank is one piece.
    struct Piece {
        std::string text;
        double left;
        double right;
    };
    for (const TextOp& text : page.all<TextOp>()) {
        if (text.font.angle != 0) continue;
        const TextMetrics metrics(text.font);
        std::vector<Piece> pieces;
        if (text.offsets.empty()) {
            const std::size_t first = text.text.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            const std::size_t last = text.text.find_last_not_of(' ');
            const double left = text.at.x + metrics.width(text.text.substr(0, first));
            pieces.push_back({text.text, left, left + metrics.width(text.text.substr(first, last + 1 - first))});
        } else {
            for (std::size_t k = 0; k < text.text.size() && k < text.offsets.size(); ++k) {
                if (text.text[k] == ' ') continue;
                std::size_t end = k;
                while (end + 1 < text.text.size() && end + 1 < text.offsets.size() && text.text[end + 1] != ' ') ++end;
                pieces.push_back({text.text.substr(k, end + 1 - k), text.at.x + text.offsets[k],
                                  text.at.x + text.offsets[end] + metrics.width(text.text.substr(end, 1))});
                k = end;
            }
        }
        const double baseline = text.at.y + metrics.ascent();
        const double top = baseline - 0.72 * text.font.size * twipsPerPoint;
        for (const Piece& piece : pieces) {
            const auto near = [&](const PageRule& rule) {
                const double x1 = std::min(rule.from.x, rule.to.x), x2 = std::max(rule.from.x, rule.to.x);
                const double y1 = std::min(rule.from.y, rule.to.y), y2 = std::max(rule.from.y, rule.to.y);
                return rule.upright()
                           ? y1 < baseline && y2 > top && x1 > piece.left - clearance && x1 < piece.right + clearance
                           : x1 < piece.right && x2 > piece.left && y1 > top - clearance &&
                                 y1 < baseline + clearance / 2;
            };
            const auto rule = std::ranges::find_if(rules, near);
            if (rule == rules.end()) continue;
            touching.push_back(piece.text + " at " + std::to_string(static_cast<int>(piece.left)) + "," +
                               std::to_string(static_cast<int>(text.at.y)) +
                               (rule->upright() ? " by | at " : " by - at ") +
                               std::to_string(static_cast<int>(rule->upright() ? rule->from.x : rule->from.y)));
        }
    }
    return touching;
}

} // namespace torvik
