/*
 * Builds the size texts that are shown, and splits joined size and grade texts into their parts.
 * For showing, barSizeTextDefault() passes the shop's choice to barSizeTextLong(), which tries for
 * both designations and falls back on barSizeText(). For splitting, the size digits are counted by
 * the size mode, so the units given must be those the text was written in. The shop is only read.
 */
#include "core/sizes/size_text.h"

#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/digits.h"
#include "core/text/mark_text.h"

#include <fmt/core.h>

namespace torvik {
namespace {

std::string markedSize(const std::string& size, Units units, const Shop& shop) {
    // A smooth bar such as "5S" is already marked by its letter and gets no "#".
    if (units.sizes == SizeMode::Imperial) return trimmedView(size).ends_with('S') ? size : "#" + size;
    if (units.sizes == SizeMode::HardMetric) {
        if (shop.settings.sizeHashMark) return "#" + size;
        // Only the standard hard-metric sizes take "m"; an odd one such as 16 falls through to
        // "mm".
        if (isHardMetricSize(barSizeNumber(size))) return size + "m";
    }
    return size + "mm";
}

// An empty result sends barSizeTextLong() back to the plain text. Hard-metric sizes always end
// there.
std::optional<std::string> bothDesignations(std::string_view size, Units units) {
    const int number = leadingWholeNumber(size);
    if (units.sizes == SizeMode::Imperial) {
        // Tested before the number, which would read as 18 and give "18/57mm" without the J.
        if (sameText(size, "18J")) return "18J";
        if (const int soft = softMetricSize(number)) return fmt::format("{}/{}mm", number, soft);
    } else if (units.sizes == SizeMode::SoftMetric) {
        // Lettered sizes go first because the form below is built from the number alone and would
        // lose the letters.
        if (auto lettered = sizeTextWithHash(size, units)) return lettered;
        if (const int imperial = sizeModeConvert(number, units)) return fmt::format("{}/{}mm", imperial, number);
    }
    return std::nullopt;
}

int sizeDigitCount(std::string_view text, SizeMode mode) {
    if (mode == SizeMode::SoftMetric) return 2;
    const char first = text.empty() ? ' ' : text.front();
    // Hard-metric sizes in the bar table have two digits and start with 1 to 5.
    if (mode == SizeMode::HardMetric) return first >= '1' && first <= '5' ? 2 : 1;
    // No imperial size is plain 1, so a 1 counts only with a second digit, as in 10 or 18.
    if (first == '1') return text.size() > 1 && isDigit(text[1]) ? 2 : 0;
    return first >= '2' && first <= '9' ? 1 : 0;
}

/// Where the grade is introduced, by "GR" or else by "G".
std::string_view gradeMarker(std::string_view text) {
    return contains(text, "GR") ? "GR" : "G";
}

} // namespace

std::string barSizeText(std::string_view size, Units units, const Shop& shop) {
    const std::string text = markedSize(std::string(size), units, shop);
    const bool bare = shop.variants.customerStyleCutSheet || shop.variants.customerStyleSizeNoSuffix;
    return bare ? stripMetricSuffix(text) : text;
}

std::string barSizeTextLong(std::string_view size, bool convert, Units units, const Shop& shop) {
    // Cut option mode overrides the wish to convert.
    if (convert && !shop.cutOptions.cutOptionMode) {
        if (auto both = bothDesignations(size, units)) return *both;
    }
    return barSizeText(size, units, shop);
}

std::string barSizeTextDefault(std::string_view size, Units units, const Shop& shop) {
    return barSizeTextLong(size, shop.settings.softMetricSizes, units, shop);
}

std::string stripMetricSuffix(std::string_view text) {
    std::string bare = replaceAll(text, "mm", "");
    const std::string trimmed = upperCase(rTrimNulls(bare));
    // The position comes from the trimmed copy, so the M is found even with blanks after it, and
    // those blanks stay. A text of one character is left alone.
    if (bare.size() > 1 && trimmed.ends_with('M')) bare.erase(trimmed.size() - 1, 1);
    return bare;
}

std::optional<std::string> sizeTextWithHash(std::string_view size, Units units) {
    const std::string digits = stripNonDigits(size);
    // The digits must all stand at the front with something after them: "16W" passes, while "16"
    // and "5W2" do not.
    if (digits.empty() || size.size() == digits.size() || !size.starts_with(digits)) return std::nullopt;
    return fmt::format("#{}{}", sizeModeConvert(leadingWholeNumber(size), units), size.substr(digits.size()));
}

std::string softMetricSizeText(std::string_view size, bool convert) {
    const int imperial = convert ? convertSizeNumber(leadingWholeNumber(size), SizeMode::HardMetric) : 0;
    if (imperial == 0) return std::string(size);
    // Takes the size to be two digits and keeps what follows: "15W" goes from 15 to imperial 5 to
    // soft-metric 16, then "W" is added.
    return trimNulls(std::to_string(softMetricSize(imperial)) + safeMid(size, 3));
}

std::string sizeFromSizeGrade(std::string_view text) {
    const std::size_t grade = text.find(gradeMarker(text));
    // With no marker the whole text counts as the size. A marker at the very start has nothing
    // before it, so the text is returned whole there too.
    return trimNulls(grade == 0 ? text : text.substr(0, grade));
}

std::string gradeFromSizeGrade(std::string_view text, Units units) {
    const std::string sizeGrade = lTrimNulls(text);
    // Leading blanks are gone by now, since the digit count starts at the first character.
    // "11GR60" has two size digits, so the grade starts at the third.
    return safeMid(sizeGrade, sizeDigitCount(sizeGrade, units.sizes) + 1);
}

int gradeNumber(std::string_view text, Units units) {
    // The size digits come off first, or the run of digits found would be the size itself.
    return leadingWholeNumber(markDigitRun(gradeFromSizeGrade(trimUpper(text), units)).number);
}

std::string gradeOfText(std::string_view text) {
    if (contains(text, "706") || contains(text, "615")) {
        // The order decides when several match: "A706 GR60" gives "706", while "A615 GR60" gives
        // "60".
        for (const char* grade : {"706", "60", "40", "75"}) {
            if (contains(text, grade)) return grade;
        }
        return {};
    }
    const std::string_view marker = gradeMarker(text);
    const std::size_t at = text.find(marker);
    return std::string(at == std::string_view::npos ? "" : text.substr(at + marker.size()));
}

std::string appendGradeText(std::string_view text, std::string_view grade) {
    std::string graded(text);
    // The grade is looked for anywhere in the text, so "5GR60" with grade "60" stays as it is.
    if (!isBlank(grade) && !contains(text, grade)) graded.append(" Gr").append(grade);
    return graded;
}

} // namespace torvik
