#pragma once

#include "print/page/document.h"

#include <string_view>

namespace torvik {

/// The two faces that printouts are set in: Liberation Mono for Courier, Liberation Sans for Arial.
enum class Typeface { Mono, Sans };

/// Measures text in twips from the faces' design widths, so a layout is the same on every screen and printer.
class TextMetrics {
public:
    explicit TextMetrics(const PageFont& font);

    Typeface typeface() const { return typeface_; }
    /// Leading and trailing blanks count.
    double width(std::string_view text) const;
    double width(char character) const;
    /// From the top of a line down to its baseline.
    double ascent() const;
    double lineHeight() const;

private:
    Typeface typeface_;
    bool bold_;
    double em_;
};

} // namespace torvik
