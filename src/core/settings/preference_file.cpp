/*
 * Holds a preference file in two forms: lines fitted to 100 columns for reading and editing, and
 * the lines as found for writing back. Edits go through overwrite(), which flags the lines that
 * really differ, and text() uses those flags to choose which form to write.
 */
#include "core/settings/preference_file.h"

#include "core/numbers/rounding.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"

#include <algorithm>

namespace torvik {
namespace {

std::size_t indexOf(int number) {
    // Number 0 wraps round to a huge index, so at() throws for it as it does for a number past the
    // end.
    return static_cast<std::size_t>(number - 1);
}

} // namespace

// The flags are sized from lines_, which works because lines_ is declared before changed_.
PreferenceFile::PreferenceFile(int lineCount, std::string_view text)
    : lines_(static_cast<std::size_t>(lineCount)), found_(textLines(text)), changed_(lines_.size()) {
    for (std::size_t index = 0; index < lines_.size(); ++index)
        lines_[index] = fitWidth(index < found_.size() ? std::string_view(found_[index]) : "", lineWidth);
}

int PreferenceFile::lineCount() const {
    return countOf(lines_);
}

int PreferenceFile::lastUsedLine() const {
    int number = lineCount();
    while (number > 0 && isBlank(line(number))) --number;
    return number;
}

const std::string& PreferenceFile::line(int number) const {
    return lines_.at(indexOf(number));
}

std::string PreferenceFile::prompt(int number) const {
    return rTrimNulls(safeLeft(line(number), promptWidth));
}

std::string PreferenceFile::typedValue(int number) const {
    return rTrimNulls(safeMid(line(number), promptWidth + 1));
}

std::string PreferenceFile::value(int number) const {
    return trimNulls(typedValue(number));
}

void PreferenceFile::setPrompt(int number, std::string_view prompt) {
    overwrite(number, 0, promptWidth, prompt);
}

void PreferenceFile::setValue(int number, std::string_view value) {
    overwrite(number, promptWidth, lineWidth - promptWidth, value);
}

bool PreferenceFile::mergeQueue(std::string_view queue) {
    const int lastInUse = lastUsedLine();
    const std::vector<std::string> queued = textLines(queue);
    for (int number = 1; number <= std::min(countOf(queued), lineCount()); ++number)
        overwrite(number, 0, number <= lastInUse ? promptWidth : lineWidth, queued[indexOf(number)]);
    return lastUsedLine() > lastInUse;
}

std::string PreferenceFile::text() const {
    std::vector<std::string> written = found_;
    // Found lines beyond the line count are kept: of 805 lines in an 800-line file, the last five
    // are written back untouched.
    written.resize(std::max(found_.size(), lines_.size()));
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        if (index >= found_.size())
            written[index] = lines_[index];
        else if (changed_[index])
            written[index] = lines_[index] + safeMid(found_[index], lineWidth + 1);
    }
    return textFromLines(written);
}

void PreferenceFile::overwrite(int number, int column, int width, std::string_view text) {
    std::string field = fitWidth(text, width);
    // A pasted line break would move every later setting to another line.
    std::ranges::replace_if(
        field, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::string& line = lines_.at(indexOf(number));
    const std::string before = line;
    line.replace(static_cast<std::size_t>(column), field.size(), field);
    // Setting a value that is already there leaves the flag alone, so the line is still written
    // exactly as found.
    if (line != before) changed_[indexOf(number)] = true;
}

} // namespace torvik
