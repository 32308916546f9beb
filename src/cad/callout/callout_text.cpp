/*
 * Builds the running text of a bar line for callouts, such as quantity, size, length or mark, and
 * note, along with the smaller size and length texts it is made from. calloutLineText puts the
 * text into the last of a row's cells, with commas inside notes held as backquotes because a comma
 * divides cells. calloutLineTextRedo calls it, rewrites accessory lines, joins the cells and turns
 * the backquotes back into commas. The settings in shop.cad decide most of the punctuation, and
 * several steps edit the text made so far, so their order matters.
 */
#include "cad/callout/callout_text.h"

#include <algorithm>

#include "barlist/list/cell_text.h"
#include "cad/callout/note_lengths.h"
#include "core/lengths/conversion.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_rounding.h"
#include "core/lengths/length_text.h"
#include "core/lines/accessories.h"
#include "core/lines/line_kinds.h"
#include "core/materials/material_lookup.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/material_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr char inchMark = '"';
const std::string fiftyBlanks(50, ' ');

std::string trimmedNumber(double value, int width) {
    return trimNulls(numberField(value, width));
}

std::string wholeText(std::int64_t value) {
    return std::to_string(value);
}

// The NUL test keeps a glyph setting that was never filled in from matching.
bool isFractionGlyph(char c, const CadSettings& cad) {
    return c != '\0' &&
           (c == cad.fractionQuarterGlyph || c == cad.fractionHalfGlyph || c == cad.fractionThreeQuarterGlyph);
}

std::string removeAll(std::string_view text, char c) {
    std::string out(text);
    std::erase(out, c);
    return out;
}

/// What a scratch line of this size would count as.
BarlineRecord lineOfSize(std::string_view size) {
    BarlineRecord line;
    line.szGr = size;
    return line;
}

/// Appends the size to the text of a row. A coated line marked "[*]" in place of its coating letter carries the
/// mark at the head of the row, where it is seen first.
void addSizePart(std::string& text, const BarlineRecord& line, const CalloutTextOptions& options, Units units,
                 const Shop& shop) {
    const std::string size = trimNulls(line.szGr.raw());
    std::string part;
    const bool accessory = lineIsAccessory(line, units, shop);
    // Accessories and mesh go by their material name and return early, without a hash mark or a
    // bracketed size. An accessory is also led by its unit where its weight factor is Q or F.
    if (lineIsAcc(line) || lineIsMesh(line, units, shop) || accessory) {
        if (accessory) {
            if (const MaterialRecord* material = findMaterial(size, units, shop)) {
                const std::string factor = trimUpper(material->wtFactor.raw());
                const std::string unit = factor == "Q" ? "Pcs" : factor == "F" ? "LF" : "";
                if (!unit.empty()) part += unit + " ";
            }
        }
        std::string name = size;
        if (const MaterialRecord* material = findMaterial(size, units, shop)) {
            // The mat12 name is preferred, with mat6 where it is blank; a size without a material
            // record shows as it is.
            name = isBlank(material->mat12.raw()) ? trimNulls(material->mat6.raw()) : trimNulls(material->mat12.raw());
        }
        text += part + trimNulls(calloutSizeMarkText(line.ep.raw(), name, units, shop, options.reverseSizeMode));
        return;
    }
    const CadSettings& cad = shop.cad;
    const bool altName = lineSizeIsAltName(line);
    // This branch writes straight to `text`, since the mark has to go in front of everything
    // gathered so far; the other collects in `part`. Either way the bracketed sizes below are
    // still added at the end.
    if (cad.calloutSizeHelper) {
        text += calloutSizeText(size, units, shop);
        if (!isBlank(line.ep.raw())) text = "[*]" + text;
    } else {
        if (altName) part += "-";
        part += calloutSizeText(
            trimNulls(calloutSizeMarkText(line.ep.raw(), size, units, shop, options.reverseSizeMode)), units, shop);
    }
    if (!altName && cad.softMetricBracketSize && units.sizes == SizeMode::SoftMetric) {
        part += "[" + wholeText(sizeModeConvert(barSizeNumber(size), units)) + "]";
    }
    if (!altName && cad.imperialMetricBracketSize && units.sizes == SizeMode::Imperial) {
        part += "[" + wholeText(softMetricSize(barSizeNumber(size))) + "m]";
    }
    text += part;
}

std::string lengthPart(const BarlineRecord& line, const CalloutTextOptions& options, std::string_view sep, Units units,
                       const Shop& shop) {
    // A line without a length adds nothing, not even the times sign.
    if (line.tagLen <= 0) return {};
    std::string length = trimNulls(lenTextRoundedOther(line.tagLen, options.convert, units, shop));
    // Feet and inches come from an imperial list shown as it is or a metric one being converted.
    // Fraction codes apply to no other lengths.
    const bool feetInches = units.imperial() != options.convert;
    if (feetInches) length = lengthFractionCodes(length, shop);
    std::string part = " " + std::string(sep) + " " + length;
    if (shop.cad.softMetricBracketSize && units.metric() && !options.convert &&
        materialIsRebar(line.szGr.raw(), units, shop)) {
        const Length inches = roundLength(mmToQuarters(line.tagLen), true);
        // A metric rebar length is followed by its imperial equivalent in brackets, unless the
        // whole callout is being converted already.
        part += "[" + trimNulls(lenText(inches, units.with(LengthUnit::Imperial), shop)) + "]";
    }
    return part;
}

/// Adds the spacing of a metric note in inches: "@300MM EW" becomes "@300MM[12"] EW".
std::string noteSpacingEquivalent(std::string note) {
    const std::size_t at = note.find('@');
    if (at == std::string::npos || at + 1 >= note.size()) return note;
    const int spacing = roundHalfEven(leadingNumber(std::string_view(note).substr(at + 1)));
    if (spacing <= 0) return note;
    // Imperial lengths count quarter inches, so 48 quarters divided by 4 give the 12 of the
    // example.
    const Length inches = roundLength(mmToQuarters(spacing), true) / 4;
    // Guarantees a blank after the number, so that a note ending in "@300" still has a place to
    // insert at. What is left of the blanks is trimmed on return.
    note += std::string(20, ' ');
    std::size_t insertAt = std::string::npos;
    const std::size_t mm = upperCase(note).find("MM");
    if (mm != std::string::npos && mm > 0) {
        insertAt = mm + 2;
    } else {
        const auto digit = std::find_if(note.begin() + static_cast<std::ptrdiff_t>(at), note.end(), isDigit);
        if (digit == note.end()) return rTrimNulls(note);
        insertAt = note.find(' ', static_cast<std::size_t>(digit - note.begin()));
    }
    note.insert(insertAt, "[" + wholeText(inches) + inchMark + "]");
    return rTrimNulls(note);
}

/// One feet-inches length, as feetInchesText() writes it.
std::string feetInchesOfLength(std::string_view length, const Shop& shop) {
    std::string text = rTrimNulls(length);
    bool codes = false;
    if (contains(text, '%')) {
        text = removeAll(text, '%');
        codes = true;
    }
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return text;
    std::string feet;
    if (dash > 0 && leadingNumber(text.substr(0, dash)) > 0) feet = text.substr(0, dash) + "'";
    std::string fraction;
    if (text.size() == dash + 4 && isFractionGlyph(text.back(), shop.cad)) {
        fraction = std::string(codes ? " %%" : " ") + text.back();
    }
    // safeMid counts from 1, so dash + 2 is the first character after the dash.
    const int inches = roundHalfEven(leadingNumber(safeMid(text, static_cast<std::int64_t>(dash) + 2, 2)));
    const std::string inchText = inches >= 10 ? wholeText(inches) : " " + wholeText(inches);
    return feet + inchText + fraction + inchMark;
}

/// Whether a word of a cell is a feet-inches length: digits, a dash, two inch digits and perhaps a fraction.
bool isFeetInchesWord(std::string_view word, const Shop& shop) {
    // Drawing codes are removed first, so a fraction glyph counts as one character with or without
    // its percent signs.
    const std::string text = removeAll(word, '%');
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || text.size() < dash + 3) return false;
    // Holds for no digits at all too, so "-06" passes as inches alone.
    if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(dash), isDigit)) return false;
    if (!isDigit(text[dash + 1]) || !isDigit(text[dash + 2])) return false;
    if (text.size() == dash + 3) return true;
    return text.size() == dash + 4 && (isDigit(text.back()) || isFractionGlyph(text.back(), shop.cad));
}

} // namespace

// Commas divide the cells of a row, so text that goes into a cell carries backquotes in their
// place.
std::string escapeCommas(std::string_view text) {
    return replaceAll(text, ",", "`");
}

// An unknown or blank coating leaves the size as it is; size "5" with code "EP" gives "5E".
std::string coatedSizeText(std::string_view coating, std::string_view size) {
    if (isBlank(size)) return std::string(size);
    const std::string code = trimUpper(coating);
    std::string letter;
    if (sameAsAny(code, {"10", "7", "E", "EP"}))
        letter = "E";
    else if (code == "GA")
        letter = "G";
    else if (code == "SS")
        letter = "SS";
    else if (code == "W")
        letter = "W";
    else if (code == "FX")
        letter = "F";
    else if (code == "FR")
        letter = "FR";
    else
        return std::string(size);
    return rTrimNulls(size) + letter;
}

std::string calloutBarSizeText(std::string_view size, Units units, const Shop& shop, bool reverseSizeMode) {
    // Only rebar with an ordinary size name is restated in the other size mode.
    if (!reverseSizeMode || !materialIsRebar(size, units, shop) || isAltSizeName(size)) return std::string(size);
    return barSizeCalloutText(size, units, shop);
}

std::string calloutSizeMarkText(std::string_view coating, std::string_view size, Units units, const Shop& shop,
                                bool reverseSizeMode) {
    std::string text = trimNulls(calloutBarSizeText(size, units, shop, reverseSizeMode));
    // Drops the hash mark, as calloutSizeText adds its own and "#5" would otherwise become "##5".
    // A lone "#" is kept.
    if (text.size() > 1 && text.front() == '#') text.erase(0, 1);
    return coatedSizeText(coating, text);
}

std::string calloutSizeText(std::string_view size, Units units, const Shop& shop) {
    // The mesh and accessory tests take a whole line, so the size is wrapped in an otherwise empty
    // one.
    const BarlineRecord scratch = lineOfSize(size);
    if (isBlank(size) || lineIsMesh(scratch, units, shop) || lineIsAccessory(scratch, units, shop)) {
        return std::string(size);
    }
    const int number = barSizeNumber(size);
    // With hash marks off, a hard metric size ends in m, as in "20m"; other ordinary sizes take
    // the hash mark, as in "#5".
    if (!shop.settings.sizeHashMark && units.sizes == SizeMode::HardMetric && isHardMetricSize(number)) {
        return std::string(size) + "m";
    }
    if (!isAltSizeName(size)) return "#" + std::string(size);
    const bool arial = contains(upperCase(shop.cad.textStyleName), "ARIAL");
    return std::string(size) + (arial ? std::string(1, static_cast<char>(216)) : std::string("SM"));
}

// Replaces the quarter-inch digit at the end of a length with the drawing's fraction glyph. In
// "10-062" the inches are 06 and the 2 means two quarters, so the result is "10-06" and the half
// glyph. Text of any other shape comes back unchanged.
std::string lengthFractionCodes(std::string_view text, const Shop& shop) {
    const CadSettings& cad = shop.cad;
    if (!cad.drawingFractionCodes) return std::string(text);
    const std::string trimmed = rTrimNulls(text);
    const std::size_t dash = trimmed.find('-');
    if (dash == std::string::npos || trimmed.size() != dash + 4) return std::string(text);
    if (dash > 0 && trimmed[dash - 1] != ' ' && !isDigit(trimmed[dash - 1])) return std::string(text);
    if (!isDigit(trimmed[dash + 1]) || !isDigit(trimmed[dash + 2])) return std::string(text);
    // Inches run from 00 to 11, so "10-123" is not taken for a length.
    if ((trimmed[dash + 1] - '0') * 10 + (trimmed[dash + 2] - '0') > 11) return std::string(text);
    char glyph = '\0';
    switch (trimmed.back()) {
    case '1': glyph = cad.fractionQuarterGlyph; break;
    case '2': glyph = cad.fractionHalfGlyph; break;
    case '3': glyph = cad.fractionThreeQuarterGlyph; break;
    default: return std::string(text);
    }
    if (glyph == '\0' || glyph == ' ') return std::string(text);
    // The glyph stands alone in AutoCAD from this suffix on; IntelliCad and lower suffixes get
    // "%%" before it.
    const bool plainGlyph = !cad.useIntelliCad && leadingNumber(cad.autocadVersionSuffix) >= 0.2;
    return trimmed.substr(0, dash + 3) + (plainGlyph ? "" : "%%") + glyph;
}

std::string feetInchesText(std::string_view text, const Shop& shop) {
    if (!shop.cad.feetInchesMarks || isBlank(text)) return std::string(text);
    std::string out;
    std::size_t at = 0;
    // Goes word by word and copies each blank, so runs of blanks keep their width.
    while (at < text.size()) {
        const std::size_t next = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, next - at);
        // A word is rewritten only if it also measures more than zero, which leaves "0-00" as it
        // is.
        const bool length = isFeetInchesWord(word, shop) && !contains(upperCase(word), 'D') &&
                            !contains(upperCase(word), 'E') &&
                            lengthOfText(removeAll(word, '%'), imperialUnits, shop) > 0;
        out += length ? feetInchesOfLength(word, shop) : std::string(word);
        if (next < text.size()) out += ' ';
        at = next + 1;
    }
    return out;
}

// May raise line.req to 1 in the caller's record. The text goes into the last cell and the others
// stay empty, except that a comment line fills the first cell instead.
std::vector<std::string> calloutLineText(BarlineRecord& line, int cellCount, const CalloutTextOptions& options,
                                         bool noRqPrefix, int qtyWidth, Units units, const Shop& shop) {
    const CadSettings& cad = shop.cad;
    const bool customer = shop.variants.customerStyleCalloutText;
    // The backquoted x is a placeholder that outlasts the removal of blanks further down.
    const std::string sep = cad.calloutQuotedTimes ? "`x`" : "x";
    // At least one cell, so that front() and back() below are valid.
    std::vector<std::string> cells(static_cast<std::size_t>(std::max(cellCount, 1)));
    const std::string label = trimNulls(line.detLabel.raw());

    std::string qtyText = trimmedNumber(line.qty, 5);
    if (countOf(qtyText) < qtyWidth) qtyText = padLeft(qtyText, qtyWidth);
    qtyText += " ";
    if (!noRqPrefix && cad.calloutShowReq) {
        const int style = cad.calloutReqStyle;
        // Styles 2, 3 and 4 leave the req out when it is 1 or less; the others write it even then.
        if (!((style == 2 || style == 3 || style == 4) && line.req <= 1)) {
            line.req = std::max(line.req, 1);
            // Req 3 with quantity 12 reads "3x 12" in this form and "(x3) 12" in the other.
            if ((options.includeTimesField && line.times > 1) || style == 4 || style == 2) {
                qtyText = trimmedNumber(line.req, 5) + "x " + qtyText;
            } else {
                qtyText = "(x" + wholeText(line.req) + ") " + qtyText;
            }
        }
    }

    std::string text;
    // Without a quantity the text stays empty and only the note can show.
    if (line.qty > 0) {
        text = qtyText;
        // Each part goes in front of the last, so label A, times 2, req 3 and quantity 12 can read
        // "(A) 2x 3x 12".
        if (options.includeTimesField && line.times > 1) text = wholeText(line.times) + "x " + text;
        if (shop.settings.detailLabels && !label.empty()) text = "(" + label + ") " + text;
        if (customer || cad.calloutQuantityDash) text = rTrimNulls(text) + "-";
        // Marked or bent lines show the mark in place of size and length, though style 4 puts the
        // size before it.
        if (!isBlank(line.mark.raw()) || lineIsBent(line)) {
            if (cad.calloutReqStyle == 4) {
                addSizePart(text, line, options, units, shop);
                text += sep + " ";
            }
            if (cad.calloutReqStyle == 4 && cad.calloutLengthTimes) {
                text += "x" + lengthPart(line, options, sep, units, shop) + sep + " ";
            }
            if (cad.calloutMarkPrefixAll || cad.calloutMarkPrefix) text += cad.markPrefixSpace ? "MK " : "MK";
            text += trimNulls(line.mark.raw());
        } else {
            addSizePart(text, line, options, units, shop);
            text += lengthPart(line, options, sep, units, shop);
        }
        if (cad.calloutSizeSpaces && lineIsRebar(line, shop)) {
            if (units.sizes == SizeMode::Imperial) {
                text = removeAll(text, ' ');
            } else {
                // Only blanks after the first M go, so the quantity stays apart from the size: "12
                // 20M x 3000" becomes "12 20Mx3000".
                const std::size_t m = upperCase(text).find('M');
                if (m != std::string::npos && m > 0 && m + 1 < text.size()) {
                    text = text.substr(0, m + 1) + removeAll(std::string_view(text).substr(m + 1), ' ');
                }
            }
        }
        // Must follow the removal of blanks. An imperial "12 #5 `x` 10-06" is by then
        // "12#5`x`10-06", and the placeholder becomes the one blank in "12#5 10-06".
        if (cad.calloutQuotedTimes) text = replaceAll(text, "`x`", cad.calloutSizeSpaces ? " " : "");
    }
    if (customer) text = lTrimNulls(text);

    if (options.includeNotes) {
        std::string note = rTrimNulls(line.comment.raw());
        // Runs on the note before any unit conversion, and only where none will follow, so a
        // spacing is not given in inches twice.
        if (cad.softMetricBracketSize && units.metric() && !options.convert) note = noteSpacingEquivalent(note);
        note = lengthTextMaybe(options.convert, trimNulls(escapeCommas(note)), units, shop);
        const std::string joiner = line.qty <= 0 ? "" : cad.markPrefixSpace ? "  " : " ";
        cells.back() = text + joiner + note;
    } else {
        cells.back() = text;
    }
    // Comes last because it discards the text built above.
    if (lineIsNote(line) && options.includeCommentLines) {
        std::ranges::fill(cells, std::string{});
        cells.front() = padRight(escapeCommas(line.commentExpanded.raw()), 50);
    }
    return cells;
}

// Takes the line by value, so the req that calloutLineText may raise stays out of the caller's
// record.
std::string calloutLineTextRedo(BarlineRecord line, int cellCount, const CalloutTextOptions& options, bool noRqPrefix,
                                int qtyWidth, Units units, const Shop& shop) {
    std::vector<std::string> cells = calloutLineText(line, cellCount, options, noRqPrefix, qtyWidth, units, shop);
    if (lineIsAcc(line)) {
        std::ranges::fill(cells, std::string{});
        std::string text =
            replaceAll(escapeCommas(accessoryLineText(line, !options.convert, true, units, shop)), "Accessories: ", "");
        if (options.includeTimesField && line.times > 1) text = wholeText(line.times) + "x" + text;
        // Req goes in front of times: req 3 and times 2 give "3x2x" before the accessory text.
        if (line.req > 1) text = wholeText(line.req) + "x" + text;
        if (options.includeNotes && !isBlank(line.comment.raw())) text += " " + rTrimNulls(line.comment.raw());
        cells.front() = padRight(text, 50);
    }
    std::string joined;
    // Every cell but the last is followed by fifty blanks, even an empty one, so the text in the
    // last of three cells starts after at least a hundred.
    for (const std::string& cell : cells) joined += rTrimNulls(cell) + fiftyBlanks;
    // Every backquote becomes a comma here, so the result is for reading and can no longer be
    // split into cells.
    return replaceAll(rTrimNulls(joined), "`", ",");
}

} // namespace torvik
