#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// How often `find` occurs in the text, overlapping occurrences included.
int countOccurrences(std::string_view text, std::string_view find);

/// The text without the pair of double quotes around it. Two quotes alone stay.
std::string stripQuotes(std::string_view text);

/// Where the first comma stands, when there is text on both sides of it; otherwise 0.
std::size_t innerComma(std::string_view text);

/// The note of a span/spacing entry: "20-00,12" gives "spac 12".
std::string spacingNote(std::string_view entry);

/// "Y" for y or yes, "N" for n or no; any other answer as it was typed.
std::string yesNoText(std::string_view answer);

/// "s" for every count but 1.
std::string pluralSuffix(long long count);

/// The first 20 parts of a list, untrimmed. An empty field ends the list: "a,,b" holds only "a".
std::vector<std::string> splitList(char separator, std::string_view text);

/// As splitList() at commas, without the parts that are blank.
std::vector<std::string> splitCommaList(std::string_view text);

/// Field n (from 1) of a comma-separated text, without apostrophes; empty when there is none.
std::string nthCommaField(std::string_view text, int n);

/// The keys that the detailing screen treats apart: ( & - . ! " # $ and Enter.
bool isSpecialChar(int code);

} // namespace torvik
