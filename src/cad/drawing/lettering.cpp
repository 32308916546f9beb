/*
 * Splits a text into the lines it shows and places each of them in the drawing. linesOf takes a
 * multi-line text apart into paragraphs, resolves the "%%" codes and then wraps, while a
 * single-line text only has its "%%" codes resolved. layOutText works in units of the text height
 * with the insertion point as origin, and one transform takes all lines from there to the drawing.
 * Widths count one byte as one character throughout.
 */
#include "cad/drawing/lettering.h"

#include <algorithm>
#include <charconv>

#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr double linePitch = 5.0 / 3;

// The symbols that appendSymbol adds are single bytes for this reason; one of two bytes would be
// measured as two characters.
double unitWidth(std::string_view text) {
    return characterWidth * static_cast<double>(text.size());
}

/// Shows the code that follows a "%%", and returns how many characters the code took.
std::size_t appendSymbol(std::string& shown, std::string_view code) {
    switch (code.front()) {
    case 'c':
    case 'C': shown += '\xD8'; return 1;
    case 'd':
    case 'D': shown += '\xB0'; return 1;
    case 'p':
    case 'P': shown += '\xB1'; return 1;
    case '%': shown += '%'; return 1;
    case 'u':
    case 'U':
    case 'o':
    case 'O': return 1; // underline and overline
    default: break;
    }
    const std::string_view digits = code.substr(0, 3);
    unsigned char number = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The code must be three digits and fit in a byte: "%%065" shows A. For "%%1/2" or "%%300"
    // nothing is taken, so only the "%%" disappears and the rest is shown as ordinary text.
    if (read.ec != std::errc{} || read.ptr - digits.data() != 3) return 0;
    shown += static_cast<char>(number);
    return 3;
}

/// A stacked fraction goes on the line, apart from its whole number: 1 1/2 must not read as 11/2.
void appendStacked(std::string& line, std::string_view fraction) {
    if (!line.empty() && isDigit(line.back())) line += ' ';
    for (const char c : fraction) line += c == '#' || c == '^' ? '/' : c;
}

/// The paragraphs of a multi-line text, without its codes for fonts, colours and stacking.
std::vector<std::string> paragraphsOf(std::string_view text) {
    // Starting with one paragraph gives even an empty text a line, which layOutText needs when it
    // subtracts 1 from the number of lines.
    std::vector<std::string> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' || text[i] == '}') continue;
        // A backslash at the very end has no code after it and is shown.
        if (text[i] != '\\' || i + 1 == text.size()) {
            paragraphs.back() += text[i];
            continue;
        }
        const char code = text[++i];
        const auto isOneOf = [code](std::string_view codes) { return codes.find(code) != std::string_view::npos; };
        if (code == 'P') {
            paragraphs.emplace_back();
        } else if (isOneOf("ACFHQSTWcfp")) {
            // These codes carry a value up to a semicolon. Where the semicolon is missing, the
            // value runs to the end of the text.
            const std::size_t end = std::min(text.find(';', i), text.size());
            if (code == 'S') appendStacked(paragraphs.back(), text.substr(i + 1, end - i - 1));
            i = end;
        } else if (!isOneOf("LlOoKk")) {
            // Any other character after a backslash stands for itself, which is how a text shows a
            // brace or a backslash.
            paragraphs.back() += code == '~' ? ' ' : code;
        }
    }
    return paragraphs;
}

void appendWrapped(std::vector<std::string>& lines, std::string_view rest, std::size_t columns) {
    while (columns > 0 && rest.size() > columns) {
        // The blank may stand just past the last column, as it is dropped: with 2 columns, "AB CD"
        // becomes "AB" and "CD". A word longer than the columns is not cut but runs on to the next
        // blank.
        std::size_t blank = rest.rfind(' ', columns);
        if (blank == std::string_view::npos) blank = rest.find(' ');
        if (blank == std::string_view::npos) break;
        lines.emplace_back(rest.substr(0, blank));
        rest.remove_prefix(blank + 1);
    }
    lines.emplace_back(rest);
}

std::vector<std::string> linesOf(const TextShape& text) {
    if (!text.multiLine) return {shownText(text.text)};
    // A wrap width of 19 at height 2 gives 10.6, so 10 columns. A result of 0, as for a text
    // without height, means no wrapping; the upper bound keeps the conversion to a whole number in
    // range.
    const double fitting = text.height > 0 ? text.wrapWidth / (characterWidth * text.height) : 0;
    const auto columns = static_cast<std::size_t>(floorToInt(std::clamp(fitting, 0.0, 10000.0)));
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphsOf(text.text)) appendWrapped(lines, shownText(paragraph), columns);
    return lines;
}

} // namespace

std::string shownText(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        // A "%%" with nothing after it is shown as it stands, so appendSymbol is never given an
        // empty code.
        if (text.size() > 2 && text.starts_with("%%")) {
            text.remove_prefix(2 + appendSymbol(shown, text.substr(2)));
        } else {
            shown += text.front();
            text.remove_prefix(1);
        }
    }
    return shown;
}

namespace {

std::vector<Point> frameOf(const Transform& placement, double width) {
    return {placement({0, 0}), placement({width, 0}), placement({width, 1}), placement({0, 1}), placement({0, 0})};
}

} // namespace

std::vector<Point> Lettering::frame() const {
    return frameOf(placement, unitWidth(text));
}

std::vector<Point> Lettering::inkedFrame() const {
    const std::size_t last = text.find_last_not_of(' ');
    // A line of blanks alone gets a frame of no width at its start.
    return frameOf(placement, last == std::string::npos ? 0 : unitWidth(std::string_view(text).substr(0, last + 1)));
}

std::vector<Lettering> layOutText(const TextShape& text) {
    const Point along = unitVector(text.rotation) * text.height;
    const Transform toDrawing{along * text.widthFactor, leftOf(along), text.at};
    const std::vector<std::string> lines = linesOf(text);
    const double blockHeight = 1 + linePitch * static_cast<double>(lines.size() - 1);

    std::vector<Lettering> letterings;
    // Three lines make a block 1 + 2 * 5/3 = 4.33 high. Anchored at 0 the first baseline is at
    // 3.33 and the last at 0; anchored at 1 the first is at -1, with the letters' top at the
    // insertion point.
    double baseline = blockHeight * (1 - text.anchor.y) - 1;
    for (const std::string& line : lines) {
        // Each line is shifted by its own width, so an anchor of 0.5 centres every line by itself.
        letterings.push_back({line, Transform::move({-text.anchor.x * unitWidth(line), baseline}).then(toDrawing)});
        baseline -= linePitch;
    }
    return letterings;
}

} // namespace torvik
