#pragma once

#include "core/dates/date_time.h"
#include "core/lengths/units.h"
#include "core/records/dimensions.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace torvik {

struct BarlineRecord;
struct Shop;

/// " (TH)"; empty without a labour code.
std::string labourCodeLabel(const BarlineRecord& line);

/// "THREADING/LABOR:  TH = THREADED END,  WE = WELDED"; empty when no line has a labour code.
std::string threadingLaborText(std::span<const BarlineRecord> lines, Units units, const Shop& shop);

/// The note from its first dash to the next comma: "#5 TOP" of "2-#5 TOP, EW".
std::string commentAfterDash(const BarlineRecord& line);

/// "Printed 12/31/26 08:05 PM".
std::string printedStamp(const DateTime& now);

/// The text of a dimension with "FB" (field bend) or "CR" (critical) when a line's `holdDims` names it.
/// With `shortMark`, a text of more than four characters gets only the first letter.
std::string appendDimMark(std::string_view text, Dim dim, int holdDims, bool shortMark);

/// "12/31/26  8:05 PM (Thursday)".
std::string dateWithWeekday(const DateTime& moment, bool withWeekday);

/// The dimensions as bend pictures take them: A B C D E F G H K O J R. Unless `rInSlot12`, an R takes J's place.
std::array<Length, 12> lineDimsToArray(const BarlineRecord& line, bool rInSlot12);

} // namespace torvik
