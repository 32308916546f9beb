#pragma once

#include "core/lengths/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

struct Shop;

/// A size as it is shown: "#5", "16mm", "15m".
std::string barSizeText(std::string_view size, Units units, const Shop& shop);

/// As barSizeText(), but with `convert` both designations: "5/16mm".
std::string barSizeTextLong(std::string_view size, bool convert, Units units, const Shop& shop);

/// barSizeTextLong(), converting when the shop shows soft-metric sizes.
std::string barSizeTextDefault(std::string_view size, Units units, const Shop& shop);

/// The text without "mm" and without a final "m".
std::string stripMetricSuffix(std::string_view text);

/// A size that carries letters, by its imperial number: "16W" gives "#5W". Nothing for any other text.
std::optional<std::string> sizeTextWithHash(std::string_view size, Units units);

/// With `convert`, a hard-metric size by its soft-metric designation: "15W" gives "16W".
std::string softMetricSizeText(std::string_view size, bool convert = true);

/// What stands before the grade: "5" of "5GR60".
std::string sizeFromSizeGrade(std::string_view text);

/// What stands after the size digits: "GR60" of "5GR60".
std::string gradeFromSizeGrade(std::string_view text, Units units);

/// The number after the size digits and any letters: 60 of "5GR60", and 3 of the mark "503".
int gradeNumber(std::string_view text, Units units);

/// The grade that a material's name holds: "60" of "A615 GR60". Empty when it names none.
std::string gradeOfText(std::string_view text);

/// The text with " Gr" and the grade, unless the grade is blank or already there.
std::string appendGradeText(std::string_view text, std::string_view grade);

} // namespace torvik
