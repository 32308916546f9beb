/*
 * Edits, searches and prints one of two sets of preferences, chosen at construction. The
 * constructor loads the file and copies its values into `values_`; `setValue` changes that copy
 * alone, and `saveAndRefresh` writes it back to the file's lines, stores and applies them, and
 * takes a new copy. Searching and listing read the file's lines rather than the copy, so a search
 * does not see unsaved typing, while `writeListing` saves first.
 */
#include "jobs/preference_editing.h"

#include "core/doors/prompter.h"
#include "core/files/text_file.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/text/pieces.h"
#include "core/text/text.h"
#include "core/workstation.h"

namespace torvik {
namespace {

constexpr int linesPerPage = 50;
constexpr int listingWidth = 75;
constexpr int numberColumn = 70;

// The second title is padded to `numberColumn`, so that "Line" stands above the bracketed numbers
// that `listingLine` puts there.
void addHeading(std::vector<std::string>& listing, PreferenceSet set) {
    const std::string indent(30, ' ');
    const std::string titles =
        padRight("Setup Parameters Prompt", PreferenceFile::promptWidth) + "Setup Parameters Setting";
    listing.insert(listing.end(), {indent + (set == PreferenceSet::Suite ? "SETUP FILE PRINTOUT" : "TORVIK SETUP FILE"),
                                   indent + "*******************", "",
                                   padRight(padRight(titles, numberColumn) + "Line", listingWidth), ""});
}

/// A value that reaches the column of the line numbers takes the number's place.
std::string listingLine(const PreferenceFile& file, int number) {
    const std::string text = fitWidth(file.line(number), listingWidth);
    // The text is measured without its padding. With 70 characters or more it would run into the
    // number; below that, cutting at 70 loses nothing but padding, and the 5 columns left just
    // hold a number such as "[123]".
    if (countOf(rTrimNulls(text)) >= numberColumn) return text;
    return safeLeft(text, numberColumn) + "[" + std::to_string(number) + "]";
}

bool askToGoOn(const std::string& text, Prompter& prompter) {
    return prompter.ask({"Parameters Search", text, Icon::None, Buttons::OkCancel}) == Answer::Ok;
}

} // namespace

std::vector<std::string> preferenceListing(const PreferenceFile& file, PreferenceSet set, int first, int last) {
    std::vector<std::string> listing;
    addHeading(listing, set);
    for (int number = first; number <= last; ++number) {
        if (number > first && (number - first) % linesPerPage == 0) {
            listing.push_back("\f");
            addHeading(listing, set);
        }
        listing.push_back(listingLine(file, number));
    }
    listing.push_back(std::string(listingWidth, '*'));
    return listing;
}

PreferenceEditing::PreferenceEditing(PreferenceSet set, Workstation& workstation)
    : set_(set), workstation_(workstation) {
    if (set == PreferenceSet::Suite)
        loadPreferences(workstation);
    else
        loadCadPreferences(workstation);
    takeValues();
}

PreferenceFile& PreferenceEditing::file() const {
    return set_ == PreferenceSet::Suite ? workstation_.shop.preferences : workstation_.shop.cadPreferences;
}

// Has to run after each load or reload, since `value` and `setValue` index `values_` by the line
// numbers of the file as it was at the last copy.
void PreferenceEditing::takeValues() {
    values_.clear();
    for (int line = 1; line <= lineCount(); ++line) values_.push_back(file().typedValue(line));
}

int PreferenceEditing::lineCount() const {
    return file().lineCount();
}

std::string PreferenceEditing::prompt(int line) const {
    return file().prompt(line);
}

// Lines count from 1; a number outside the copied lines throws `std::out_of_range`.
const std::string& PreferenceEditing::value(int line) const {
    return values_.at(static_cast<std::size_t>(line - 1));
}

void PreferenceEditing::setValue(int line, std::string_view typed) {
    values_.at(static_cast<std::size_t>(line - 1)) = typed;
}

void PreferenceEditing::saveAndRefresh() {
    for (int line = 1; line <= lineCount(); ++line) file().setValue(line, yesNoText(value(line)));
    if (set_ == PreferenceSet::Suite) {
        savePreferences(workstation_);
        reapplyPreferences(workstation_);
    } else {
        saveCadPreferences(workstation_);
        loadCadPreferences(workstation_);
    }
    // What was loaded or reapplied may differ from what was typed, so the editor goes on with the
    // file's own values.
    takeValues();
}

void PreferenceEditing::find(int cursorLine, const ShowMatch& showMatch) {
    Prompter& prompter = workstation_.prompter;
    const std::string text = trimUpper(
        prompter.inputOrEmpty({"Search the Parameters", "Enter search string", lastSearchText_, Asked::ByCommand}));
    // An empty answer leaves `lastSearchText_` as it was, to be proposed again next time.
    if (text.empty()) return prompter.playErrorSound();
    lastSearchText_ = text;

    const bool fromTop = cursorLine < 2;
    if (!searchLines(fromTop ? 1 : cursorLine + 1, lineCount(), showMatch) || fromTop) return;
    if (askToGoOn("Continue Searching for " + text + " on LINE 1", prompter)) searchLines(1, cursorLine, showMatch);
}

/// False when the user stopped at a match.
bool PreferenceEditing::searchLines(int first, int last, const ShowMatch& showMatch) const {
    Prompter& prompter = workstation_.prompter;
    const std::string& text = lastSearchText_;
    for (int line = first; line <= last; ++line) {
        // The search text was put in capitals by `find`, so the line must be too for a match in
        // any case.
        if (!contains(upperCase(file().line(line)), text)) continue;
        prompter.playNoticeSound();
        showMatch(line, text);
        const std::string found = text + " found on Line" + signedNumberText(line);
        if (!askToGoOn(found + "\n\nContinue Searching for : " + text, prompter)) return false;
    }
    // Reached also when `first` is past `last`, as with the cursor on the last line: the user is
    // then told at once that there are no more occurrences.
    prompter.playErrorSound();
    const std::string start = first > 1 ? "\n\n(search started on line" + signedNumberText(first) + ")" : "";
    prompter.tell({"", text + ": No more occurrences found" + start});
    return true;
}

int PreferenceEditing::askLineNumber(std::string_view question, const std::string& proposal, int otherwise) const {
    const std::string typed =
        workstation_.prompter.inputOrEmpty({"", std::string(question), proposal, Asked::ByCommand});
    const int line = integerFromValue(leadingNumber(typed));
    // Text that is no number, or a number outside the file, falls back to `otherwise` without a
    // message.
    return line >= 1 && line <= lineCount() ? line : otherwise;
}

void PreferenceEditing::writeListing() {
    // The listing is made from the file's lines, so what was typed must be stored before the
    // questions are asked.
    saveAndRefresh();
    const int first = askLineNumber("Starting Line Number", "1", 1);
    const int last = askLineNumber("Ending Line Number", signedNumberText(file().lastUsedLine()), lineCount());
    writeLines(workstation_.shop.settings.reportFile, preferenceListing(file(), set_, first, last), workstation_.disk);
}

} // namespace torvik
