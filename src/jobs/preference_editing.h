#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class PreferenceFile;
struct Workstation;

enum class PreferenceSet {
    Suite,     ///< PARMS.TXT
    Detailing, ///< PARMSCAD.TXT
};

/// One sitting at a preference editor. What is typed reaches the shop's lines only when it is saved.
class PreferenceEditing {
public:
    static constexpr int maxValueLength = 40;

    /// Loads the file anew, so that the editor shows what other workstations have saved.
    PreferenceEditing(PreferenceSet set, Workstation& workstation);

    int lineCount() const;
    std::string prompt(int line) const;
    const std::string& value(int line) const;
    void setValue(int line, std::string_view typed);

    /// Writes every line, changed or not, and applies them.
    void saveAndRefresh();

    /// Asks for a text and goes through the saved lines that hold it, from below the cursor and then from the top.
    /// `showMatch` is given each line, and the text, before the user is asked whether to go on.
    using ShowMatch = std::function<void(int line, const std::string& text)>;
    void find(int cursorLine, const ShowMatch& showMatch);

    /// Saves, asks for a range of lines, and writes their listing to the report file.
    void writeListing();

private:
    PreferenceFile& file() const;
    void takeValues();
    bool searchLines(int first, int last, const ShowMatch& showMatch) const;
    int askLineNumber(std::string_view question, const std::string& proposal, int otherwise) const;

    PreferenceSet set_;
    Workstation& workstation_;
    std::vector<std::string> values_;
    std::string lastSearchText_;
};

/// The printout of a range of lines, 50 to the page.
std::vector<std::string> preferenceListing(const PreferenceFile& file, PreferenceSet set, int first, int last);

} // namespace torvik
