/*
 * Sorts the release list by making a text key for each used line and handing the keys to
 * finishSort, which applies the resulting order to the list. A key's position stands for its line,
 * so the list must not change between making the keys and reordering. Keys for release numbers are
 * padded to fixed widths so that they follow numeric order. One scheme is chosen for the whole
 * list, since keys of different schemes cannot be compared with each other. The sorts that ask
 * questions return false on Cancel, before they touch the list.
 */
#include "jobs/releases/release_sort.h"

#include "core/dates/date_text.h"
#include "core/doors/prompter.h"
#include "core/files/release_names.h"
#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/text/digits.h"
#include "jobs/releases/release_list.h"

#include <algorithm>

namespace torvik {
namespace {

using Keys = std::vector<std::string>;

template <class KeyOf>
Keys keysOf(const ReleaseList& list, KeyOf keyOf) {
    Keys keys;
    for (int line = 1, last = list.lastUsedLine(); line <= last; ++line) keys.push_back(keyOf(list.at(line)));
    return keys;
}

// Both cases of a letter share a code, so a and A give 65. The cast keeps characters beyond 127
// from turning negative.
std::string characterCode(char c) {
    return std::to_string(static_cast<unsigned char>(upperCase(c)));
}

/// For numbers such as 12, 12A and 12A5. It is spelled in character codes, so that it never reads as a number itself.
std::string releaseNumberKey(const std::string& number) {
    // 12A5 splits into 12, A and 5. The two numbers are padded to 12 characters, so that 9 comes
    // before 10, and the 25 characters become three digits each. Without a letter a space takes
    // its place, and its 032 puts 10 before the 065 of 10A.
    const auto letter = std::ranges::find_if_not(number, isDigit);
    const std::string rest(letter, number.end());
    std::string key;
    for (const char c :
         padLeft(std::string(number.begin(), letter), 12) + fitWidth(rest, 1) + padLeft(safeMid(rest, 2), 12))
        key += zeroPadded(characterCode(c), 3);
    return key;
}

/// What tells a release from the others of its job. `someLackDash` says that the shop joins the two without a dash.
std::string distinguishingPart(std::string number, const std::string& job, bool someLackDash,
                               const Settings& settings) {
    // For job 1234, both 123412 and 1234-12 give 12. A number that is the job number itself is
    // kept whole, as nothing would be left of it.
    if (someLackDash && sameText(safeLeft(number, std::ssize(job)), job)) {
        if (number.size() == job.size()) return number;
        number.erase(0, job.size());
        return trimNulls(number.size() > 1 && number.front() == '-' ? number.substr(1) : number);
    }
    // With two dashes or more, whatever follows the last digit is dropped: 1234-5-A becomes
    // 1234-5.
    if (std::ranges::count(number, '-') > 1)
        while (number.size() >= 2 && !isDigit(number.back())) number.pop_back();
    return trimUpper(shortReleaseNumber(number, job, settings));
}

// Dashes aside, at most the last character may be something other than a digit: 12, 12A and 1-2A
// pass, 12AB does not.
bool isDigitsAndSuffix(const std::string& part) {
    const std::string undashed = replaceAll(part, "-", "");
    return isAllDigits(safeLeft(undashed, std::ssize(undashed) - 1));
}

// With suffixes, 12 ends in 00 and 12A in 65, so the plain number comes first. The part must then
// not be empty, because its last character is read.
std::string valueKey(const std::string& part, bool withSuffix) {
    std::string key = zeroPadded(numberText(leadingNumber(part)), 12);
    if (!withSuffix) return key;
    return key + (isDigit(part.back()) ? "00" : zeroPadded(characterCode(part.back()), 2));
}

/// Names sort as text, behind everything that is ranked by its first character, its number and the letter after that.
std::string mixedKey(const std::string& part) {
    // An empty part becomes twelve times A and so takes its place among the names.
    if (part.empty() || (part.front() >= 'A' && part.front() <= 'Z')) return safeLeft(part + "AAAAAAAAAAAA", 12);
    const auto letter = std::find_if_not(std::ranges::find_if(part, isDigit), part.end(), isDigit);
    // 5A gives 53 for its first character, 00000005 for its number and 65 for the letter. The
    // fixed width of the number keeps the letter from running into it.
    const std::string number = std::to_string(leadingWholeNumber(fromFirstDigit(part)));
    return zeroPadded(
        characterCode(part.front()) + zeroPadded(number, 8) + characterCode(letter == part.end() ? ' ' : *letter), 24);
}

Keys generalKeys(Keys keys, const std::string& job, const Shop& shop) {
    const bool someLackDash = std::ranges::any_of(keys, [](const std::string& key) { return !contains(key, '-'); });
    for (std::string& key : keys) key = distinguishingPart(key, job, someLackDash, shop.settings);

    // Both tests look at all parts before any key is made. A single part that neither starts with
    // a number above zero nor is an estimate moves the whole list to mixedKey.
    const bool allNumeric = std::ranges::all_of(
        keys, [&](const std::string& key) { return leadingNumber(key) > 0 || isEstimateRelease(key, shop); });
    const bool withSuffix = std::ranges::all_of(keys, isDigitsAndSuffix);
    for (std::string& key : keys) key = allNumeric ? valueKey(key, withSuffix) : mixedKey(key);
    return keys;
}

Keys numberKeys(const ReleaseList& list, const Shop& shop) {
    const std::string job = list.job().jobNumber.trimmed();
    const Keys numbers = keysOf(list, [](const ReleaseRecord& release) { return release.releaseNumber.trimmed(); });
    Keys keys;
    for (const std::string& number : numbers) {
        const std::string part = trimUpper(shortReleaseNumber(number, job, shop.settings));
        // 12A has one character that is not a digit and fits the simple key; 12AB has two. The
        // first that does not fit discards the keys made so far, and all lines are keyed anew from
        // their full numbers.
        if (shop.variants.customerStyleTrimDecimals || part.size() > stripNonDigits(part).size() + 1)
            return generalKeys(numbers, job, shop);
        keys.push_back(releaseNumberKey(part));
    }
    return keys;
}

TextOrder orderOf(bool ascending) {
    return ascending ? TextOrder::AscendingBlanksLast : TextOrder::Descending;
}

Answer askSort(std::string title, std::string text, Prompter& prompter) {
    return prompter.ask({std::move(title), std::move(text), Icon::None, Buttons::YesNoCancel, {}, Asked::Always});
}

// The question is whether the newest comes first, so Yes sorts descending and No ascending. The
// member pointer selects which of the release's dates is read.
bool sortByDate(ReleaseList& list, FixedText<8> ReleaseRecord::*date, const std::string& title, Prompter& prompter) {
    const Answer newestFirst = askSort(title, "Sort Tag Dates Most Recent FIRST (not LAST)", prompter);
    if (newestFirst == Answer::Cancel) return false;
    return finishSort(list, keysOf(list, [&](const ReleaseRecord& release) { return dateSortKey(release.*date); }),
                      orderOf(newestFirst == Answer::No));
}

} // namespace

bool finishSort(ReleaseList& list, Keys keys, TextOrder order) {
    if (keys.size() < 2) return false;
    list.reorder(shellSortStrings(keys, order));
    return true;
}

bool sortReleasesByNumber(ReleaseList& list, const Shop& shop) {
    const int used = list.lastUsedLine();
    // Goes from the bottom up, so that erasing a line does not shift those still to be looked at.
    for (int line = used; line >= 1; --line)
        if (list.at(line).releaseNumber.blank()) list.erase(line);
    finishSort(list, numberKeys(list, shop), orderOf(!shop.settings.releaseSortDescending));
    // Uses the count from before the removal: if two of three lines had no number, one is left and
    // nothing is sorted, yet the list has changed and the result is true.
    return used >= 2;
}

bool sortReleasesByUsage(ReleaseList& list) {
    return finishSort(list, keysOf(list, [](const ReleaseRecord& release) { return trimUpper(release.materialUsage); }),
                      TextOrder::AscendingBlanksLast);
}

bool sortReleasesByFirstNote(ReleaseList& list) {
    return finishSort(list, keysOf(list, [](const ReleaseRecord& release) { return trimUpper(release.note[0]); }),
                      TextOrder::AscendingBlanksLast);
}

bool sortReleasesByOrder(ReleaseList& list, Prompter& prompter) {
    const Answer byNumber =
        askSort("Sort Releases by Order # or Order Date", "Sort By Order Number Rather than by Order Date", prompter);
    if (byNumber == Answer::Cancel) return false;
    if (byNumber == Answer::No)
        return sortByDate(list, &ReleaseRecord::dateOrdered, "Sort Releases by Order Date", prompter);

    const Answer smallestFirst = askSort("Sort Releases by Order #", "Sort Order Numbers Smallest FIRST", prompter);
    if (smallestFirst == Answer::Cancel) return false;
    return finishSort(list, keysOf(list, [](const ReleaseRecord& release) { return release.orderNo.trimmed(); }),
                      orderOf(smallestFirst == Answer::Yes));
}

bool sortReleasesByTagDate(ReleaseList& list, Prompter& prompter) {
    return sortByDate(list, &ReleaseRecord::dateTagged, "Sort Releases by Tag Date", prompter);
}

} // namespace torvik
