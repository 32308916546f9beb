#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lengths/units.h"
#include "core/records/barline_record.h"

namespace torvik {

struct Shop;

/// What the text of a callout row depends on besides its line.
struct CalloutTextOptions {
    bool includeNotes = true;
    bool includeCommentLines = true;
    bool includeTimesField = false;
    /// Lengths and notes in the other unit system than the job's.
    bool convert = false;
    /// The release was switched between imperial and metric, and its callouts keep the sizes they had.
    bool reverseSizeMode = false;
};

/// The callout file is comma-separated, so a comma inside a cell travels as "`".
std::string escapeCommas(std::string_view text);

/// A size with the letter of its coating: "#5" and "EP" give "#5E". An unknown coating adds nothing.
std::string coatedSizeText(std::string_view coating, std::string_view size);
/// A rebar size in the other size mode when the callouts keep the sizes of before a switch.
std::string calloutBarSizeText(std::string_view size, Units units, const Shop& shop, bool reverseSizeMode);
/// The size without its "#", with its coating letter.
std::string calloutSizeMarkText(std::string_view coating, std::string_view size, Units units, const Shop& shop,
                                bool reverseSizeMode);
/// "#5", "15m", or an alternate name with its diameter mark; mesh and accessories as they are.
std::string calloutSizeText(std::string_view size, Units units, const Shop& shop);

/// A feet-inches length that ends in a quarter digit gets the drawing's fraction mark in its place.
std::string lengthFractionCodes(std::string_view text, const Shop& shop);
/// 20-06 as 20' 6", when the preferences ask for feet and inch marks. Only the lengths in a cell change: a note or a
/// mark beside them stays as it is.
std::string feetInchesText(std::string_view text, const Shop& shop);

/// The cells of a callout row for one bar line: the text in the last, or a comment line's text in the first. An Rq
/// below 1 becomes 1 when the row shows the Rq.
std::vector<std::string> calloutLineText(BarlineRecord& line, int cellCount, const CalloutTextOptions& options,
                                         bool noRqPrefix, int qtyWidth, Units units, const Shop& shop);
/// The same as one text, for rewriting a drawn row in place.
std::string calloutLineTextRedo(BarlineRecord line, int cellCount, const CalloutTextOptions& options, bool noRqPrefix,
                                int qtyWidth, Units units, const Shop& shop);

} // namespace torvik
